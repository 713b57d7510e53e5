#include "frame/edit_conflicts.h"

#include "frame/kh.h"
#include "platform/base/error.h"

namespace vorn {
namespace {

QString shown(const Value& value) {
    const QString text = value.to_text().trimmed();
    return text.isEmpty() ? "(prázdné)" : "„" + text + "“";
}

EditChoice ask_about_conflicts(Kh& kh, const std::vector<EditConflict>& conflicts, const FieldCaption& caption) {
    std::vector<std::pair<QString, const EditConflict*>> named;
    for (const EditConflict& conflict : conflicts)
        if (const QString name = caption ? caption(conflict.field) : conflict.field; !name.isEmpty())
            named.emplace_back(name, &conflict);
    if (named.empty())
        for (const EditConflict& conflict : conflicts)
            named.emplace_back(conflict.field, &conflict);
    QString text = kh.tx("Záznam mezitím změnila jiná stanice:") + "\n";
    for (const auto& [name, conflict] : named)
        text +=
            "\n" + name + ": " + kh.tx("uloženo ") + shown(conflict->theirs) + kh.tx(", zde ") + shown(conflict->ours);
    text += "\n\n" + kh.tx("Přepsat změny jiné stanice vašimi ?") + "\n" +
            kh.tx("Ne ponechá změny jiné stanice; vaše ostatní úpravy zůstanou v okně neuložené.");
    const Answer answer = kh.prompts().show({text, kh.tx("Uložení dat"), Icon::Warning, Buttons::YesNo, Answer::No});
    return answer == Answer::Yes ? EditChoice::Write : EditChoice::KeepTheirs;
}

/// The same value of another station in the same place: what the user answered about.
bool same(const EditConflict& a, const EditConflict& b) {
    return a.number == b.number && a.field.compare(b.field, Qt::CaseInsensitive) == 0 &&
           a.theirs.to_text() == b.theirs.to_text();
}

}

ChangedMeanwhile::ChangedMeanwhile() : Error("Záznam právě mění jiná stanice. Zkuste uložit za chvíli.") {}

EditChoice ConflictQuestion::ask(Kh& kh, const std::vector<EditConflict>& conflicts, const FieldCaption& caption) {
    written_over_.clear();
    if (conflicts.empty())
        return EditChoice::Write;
    const EditChoice choice = ask_about_conflicts(kh, conflicts, caption);
    if (choice == EditChoice::Write)
        written_over_ = conflicts;
    return choice;
}

void ConflictQuestion::check(const std::vector<EditConflict>& now) const {
    for (const EditConflict& conflict : now)
        if (std::ranges::none_of(written_over_, [&](const EditConflict& answered) { return same(answered, conflict); }))
            throw ChangedMeanwhile();
}

bool save_asking(Kh& kh, const std::function<bool()>& save) {
    constexpr int rounds = 3;
    for (int round = 0; round < rounds; ++round) {
        try {
            return save();
        } catch (const ChangedMeanwhile&) {
            // The transaction is rolled back and its locks released; the question is asked again.
        }
    }
    return kh.refuse(kh.tx("Záznam právě mění jiná stanice. Zkuste uložit za chvíli."), kh.tx("Uložení dat"));
}

EditChoice settle_conflicts(Kh& kh, ConflictQuestion& question, Row& edited, const Row& stored,
                            const FieldCaption& caption) {
    const std::vector<EditConflict> conflicts = edited.conflicts_with(stored);
    const EditChoice choice = question.ask(kh, conflicts, caption);
    if (choice == EditChoice::KeepTheirs)
        keep_theirs(edited, stored, conflicts);
    return choice;
}

Row with_changes(const Row& read, const Row& wanted) {
    Row copy(read.schema(), read);
    for (const Column& column : read.schema()->columns()) {
        if (!wanted.has_field(column.name))
            continue;
        const Value value = wanted.value(column.name);
        const Value before = read.value(column.name);
        // Texts that the collation holds equal may still be spelt differently, and that is a change too.
        if (value.is_text() ? value.to_text() != before.to_text() : value != before)
            copy.set_value(column.name, value);
    }
    return copy;
}

void keep_theirs(Row& edited, const Row& stored, const std::vector<EditConflict>& conflicts) {
    // The user's changes go over the row as stored, but where both changed a field the stored value stands.
    Row rebased = stored;
    rebased.copy_changes_from(edited);
    for (const EditConflict& conflict : conflicts)
        if (rebased.has_field(conflict.field))
            rebased.set_value(conflict.field, stored.value(conflict.field));
    edited = rebased;
}

std::vector<EditConflict> list_conflicts(const QString& caption, const ListedEntries& read, const ListedEntries& ours,
                                         const ListedEntries& theirs) {
    const auto entry = [](const ListedEntries& entries, const QString& key) {
        const auto found = entries.find(key);
        return found == entries.end() ? QString() : found->second;
    };
    ListedEntries keys = read;
    keys.insert(ours.begin(), ours.end());
    keys.insert(theirs.begin(), theirs.end());
    std::vector<EditConflict> conflicts;
    for (const auto& [key, ignored] : keys) {
        const QString stored = entry(theirs, key);
        const QString here = entry(ours, key);
        if (stored != entry(read, key) && stored != here)
            conflicts.push_back({0, caption + " " + key, Value(stored), Value(here)});
    }
    return conflicts;
}

int conflict_place(const EditConflict& conflict, const QString& caption) {
    return conflict.field.startsWith(caption + " ") ? conflict.field.mid(caption.size() + 1).toInt() : 0;
}

std::set<QString> conflicting_keys(const QString& caption, const std::vector<EditConflict>& conflicts) {
    std::set<QString> keys;
    for (const EditConflict& conflict : conflicts)
        if (conflict.field.startsWith(caption + " "))
            keys.insert(conflict.field.mid(caption.size() + 1));
    return keys;
}

std::vector<KeptLine> kept_lines(const QString& caption, const std::vector<EditConflict>& conflicts, size_t typed,
                                 size_t stored) {
    const std::set<QString> theirs = conflicting_keys(caption, conflicts);
    std::vector<KeptLine> kept;
    for (size_t place = 1; place <= std::max(typed, stored); ++place) {
        if (!theirs.contains(QString::number(place))) {
            if (place <= typed)
                kept.push_back({false, place - 1});
        } else if (place <= stored) {
            kept.push_back({true, place - 1});
        }
    }
    return kept;
}

}
