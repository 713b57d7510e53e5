#include "frame/edit_conflicts.h"

#include "frame/kh.h"
#include "frame/line_records.h"
#include "platform/base/error.h"
#include "platform/xbase/transaction.h"

#include <limits>

namespace vorn {
namespace {

QString shown(const Value& value) {
    const QString text = value.to_text().trimmed();
    return text.isEmpty() ? "(prázdné)" : "„" + text + "“";
}

EditChoice ask_about_conflicts(Kh& kh, const EditMerge& merge, const FieldCaption& caption) {
    const std::vector<EditConflict>& conflicts = merge.conflicts();
    std::vector<std::pair<QString, const EditConflict*>> named;
    // A window's own caption names a field, or an entry where it names it otherwise than by its key.
    for (const EditConflict& conflict : conflicts) {
        const QString own = caption ? caption(conflict.field) : conflict.field;
        const QString label = merge.label(conflict);
        if (const QString name = label != conflict.field && own == conflict.field ? label : own; !name.isEmpty())
            named.emplace_back(name, &conflict);
    }
    if (named.empty())
        for (const EditConflict& conflict : conflicts)
            named.emplace_back(merge.label(conflict), &conflict);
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

/// Texts that the collation holds equal may still be spelt differently, and that is a change too.
bool same_value(const Value& a, const Value& b) {
    return a.is_text() || b.is_text() ? a.to_text() == b.to_text() : a == b;
}

template <class T>
bool same_optional(const std::optional<T>& a, const std::optional<T>& b, const auto& equal) {
    return a.has_value() == b.has_value() && (!a || equal(*a, *b));
}

/// The three-way rule for one field or entry; absent is a value too.
template <class T>
MergeSide merged(const std::optional<T>& read, const std::optional<T>& ours, const std::optional<T>& theirs,
                 const auto& equal) {
    if (same_optional(ours, theirs, equal))
        return MergeSide::Same;
    if (same_optional(ours, read, equal))
        return MergeSide::Theirs;
    if (same_optional(theirs, read, equal))
        return MergeSide::Ours;
    return MergeSide::Conflict;
}

std::optional<Value> field_of(const EditState& state, const QString& name) {
    const Value* value = state.field(name);
    return value ? std::optional(*value) : std::nullopt;
}

std::optional<QString> entry_of(const EditState::Entries& entries, const QString& key) {
    const auto found = std::ranges::find(entries, key, &EditState::Entry::key);
    return found == entries.end() ? std::nullopt : std::optional(found->text);
}

const EditState::Entries& entries_of(const EditState& state, const QString& caption) {
    static const EditState::Entries none;
    const auto found = state.lists.find(caption);
    return found == state.lists.end() ? none : found->second;
}

QString shown_entry(const std::optional<QString>& text) {
    return text ? *text : QString();
}

using Known = std::map<QString, QString>;

bool has_key(const EditState::Entries& entries, const QString& key) {
    return std::ranges::find(entries, key, &EditState::Entry::key) != entries.end();
}

using Lines = std::vector<const EditState::Entry*>;

/// Lines of one stretch that the merge could not tell apart: it cannot know which of the stored lines is which read
/// line that moved, and which another station put between or removed.
struct Unsure {
    std::vector<QString> read;
    std::vector<QString> stored;
};

/// What a read line and a stored line share: the fields that hold something and hold it alike on both.
qint64 shared_parts(const EditState::Entry& read, const EditState::Entry& stored) {
    if (read.parts.isEmpty() || read.parts.size() != stored.parts.size())
        return 0;
    qint64 shared = 0;
    for (qsizetype part = 0; part < read.parts.size(); ++part)
        shared += !read.parts[part].trimmed().isEmpty() && read.parts[part] == stored.parts[part];
    return shared;
}

/// Pairs the read lines of one stretch with the stored lines of the same stretch, none of which the other side holds
/// by its key, in the order of both, as a merge of text aligns two versions: as many lines of the same text as can
/// be, and then as many of their fields alike as can be; a line paired with one of another text is there both moved
/// and changed.
///
/// A pair is sure where every pairing that shares as much holds it. Between two sure pairs, one line left on each
/// side is one line that changed, or a line removed and another put in its place, and either way stays one line.
/// Lines left otherwise are unsure: nothing tells which stored line is which read line that moved, and which another
/// station put between or removed. They are paired as the best pairing found pairs them, or from the end where they
/// share nothing, the read lines with the later stored lines where it may, since a line put between comes before
/// those it moved; and the merge asks about them as a whole rather than keep a line twice.
void pair_stretch(const Lines& read, const Lines& stored, Known& known, std::vector<Unsure>& unsure) {
    const size_t rows = read.size();
    const size_t columns = stored.size();
    if (rows == 0 || columns == 0)
        return;
    qsizetype most_parts = 0;
    for (const Lines* lines : {&read, &stored})
        for (const EditState::Entry* line : *lines)
            most_parts = std::max(most_parts, line->parts.size());
    // One line of the same text outweighs any fields alike.
    const qint64 same_text = 1 + qint64(most_parts) * qint64(std::min(rows, columns));
    std::vector<std::vector<qint64>> weight(rows, std::vector<qint64>(columns, 0));
    for (size_t r = 0; r < rows; ++r)
        for (size_t c = 0; c < columns; ++c)
            weight[r][c] = read[r]->text == stored[c]->text ? same_text : shared_parts(*read[r], *stored[c]);
    // The most that the lines before (`before`) and after (`after`) a place can share.
    std::vector<std::vector<qint64>> before(rows + 1, std::vector<qint64>(columns + 1, 0));
    std::vector<std::vector<qint64>> after(rows + 1, std::vector<qint64>(columns + 1, 0));
    for (size_t r = 1; r <= rows; ++r)
        for (size_t c = 1; c <= columns; ++c)
            before[r][c] = std::max({before[r - 1][c], before[r][c - 1],
                                     weight[r - 1][c - 1] > 0 ? weight[r - 1][c - 1] + before[r - 1][c - 1] : 0});
    for (size_t r = rows; r-- > 0;)
        for (size_t c = columns; c-- > 0;)
            after[r][c] =
                std::max({after[r + 1][c], after[r][c + 1], weight[r][c] > 0 ? weight[r][c] + after[r + 1][c + 1] : 0});
    const qint64 best = after[0][0];
    std::vector<std::pair<size_t, size_t>> pairs;
    constexpr size_t unpaired = std::numeric_limits<size_t>::max();
    std::vector<size_t> paired_with(rows, unpaired);
    for (size_t r = 0, c = 0; r < rows && c < columns;) {
        if (after[r][c + 1] == after[r][c]) {
            ++c;
        } else if (weight[r][c] > 0 && after[r][c] == weight[r][c] + after[r + 1][c + 1]) {
            paired_with[r] = c;
            pairs.emplace_back(r++, c++);
        } else {
            ++r;
        }
    }
    // A pair that another best pairing leaves out meets a pair of that pairing which this one lacks: in its line, in
    // its stored line, or across it.
    std::vector<long> doubt(pairs.size() + 1, 0);
    for (size_t r = 0; r < rows; ++r)
        for (size_t c = 0; c < columns; ++c) {
            if (weight[r][c] == 0 || before[r][c] + weight[r][c] + after[r + 1][c + 1] != best || paired_with[r] == c)
                continue;
            const auto first = std::ranges::partition_point(
                pairs, [&](const std::pair<size_t, size_t>& pair) { return pair.first < r && pair.second < c; });
            const auto last = std::ranges::partition_point(
                pairs, [&](const std::pair<size_t, size_t>& pair) { return !(pair.first > r && pair.second > c); });
            ++doubt[size_t(first - pairs.begin())];
            --doubt[size_t(last - pairs.begin())];
        }
    std::vector<bool> sure(pairs.size());
    long doubted = 0;
    for (size_t pair = 0; pair < pairs.size(); ++pair)
        sure[pair] = (doubted += doubt[pair]) == 0;

    size_t left_r = 0;
    size_t left_c = 0;
    size_t first_pair = 0;
    const auto left_over = [&](size_t to_r, size_t to_c, size_t to_pair) {
        const bool paired = first_pair < to_pair;
        if (to_r > left_r && to_c > left_c) {
            if (!paired && to_r - left_r == 1 && to_c - left_c == 1) {
                known[read[left_r]->key] = stored[left_c]->key;
            } else {
                Unsure lines;
                for (size_t r = left_r; r < to_r; ++r)
                    lines.read.push_back(read[r]->key);
                for (size_t c = left_c; c < to_c; ++c)
                    lines.stored.push_back(stored[c]->key);
                unsure.push_back(std::move(lines));
                for (size_t pair = first_pair; pair < to_pair; ++pair)
                    known[read[pairs[pair].first]->key] = stored[pairs[pair].second]->key;
                for (size_t from_end = 1; !paired && from_end <= std::min(to_r - left_r, to_c - left_c); ++from_end)
                    known[read[to_r - from_end]->key] = stored[to_c - from_end]->key;
            }
        }
    };
    for (size_t pair = 0; pair < pairs.size(); ++pair) {
        if (!sure[pair])
            continue;
        const auto [r, c] = pairs[pair];
        left_over(r, c, pair);
        known[read[r]->key] = stored[c]->key;
        left_r = r + 1;
        left_c = c + 1;
        first_pair = pair + 1;
    }
    left_over(rows, columns, pairs.size());
}

/// Pairs the lines past the last line whose record stayed, where the lines that moved lie. The write that moved them
/// put a line before them, which is the first line stored anew (`line_records`), even where it reads as a line of the
/// read did, as a copy of the line does. A later write may have removed that line again: where the lines are known
/// better without the rule, as they may then be, they are known so.
void pair_past_the_kept(const Lines& read, const Lines& stored, Known& known, std::vector<Unsure>& unsure) {
    const std::span<const EditState::Entry* const> movable = line_records::may_have_moved(std::span(stored));
    Known as_written;
    std::vector<Unsure> unsure_as_written;
    pair_stretch(read, Lines(movable.begin(), movable.end()), as_written, unsure_as_written);
    Known without_rule;
    std::vector<Unsure> unsure_without_rule;
    pair_stretch(read, stored, without_rule, unsure_without_rule);
    const bool as_the_rule = as_written.size() >= without_rule.size();
    known.merge(as_the_rule ? as_written : without_rule);
    for (Unsure& lines : as_the_rule ? unsure_as_written : unsure_without_rule)
        unsure.push_back(std::move(lines));
}

/// Where the file's record order is the lines' order, a line put between others moves those after it to new records:
/// what was read is aligned with what is stored. A line whose record is still stored is that line; between two such,
/// the read lines whose records are gone are known again among the stored lines whose records are new.
Known realign(const EditState::Entries& read, const EditState::Entries& stored, std::vector<Unsure>& unsure) {
    Known known;
    Lines read_stretch;
    Lines stored_stretch;
    size_t next = 0;
    const auto close_stretch = [&](bool past_the_kept = false) {
        (past_the_kept ? pair_past_the_kept : pair_stretch)(read_stretch, stored_stretch, known, unsure);
        read_stretch.clear();
        stored_stretch.clear();
    };
    for (const EditState::Entry& line : read) {
        const auto kept = std::ranges::find(stored, line.key, &EditState::Entry::key);
        if (kept == stored.end() || size_t(kept - stored.begin()) < next) {
            if (kept == stored.end())
                read_stretch.push_back(&line);
            continue;
        }
        for (; next < size_t(kept - stored.begin()); ++next)
            if (!has_key(read, stored[next].key))
                stored_stretch.push_back(&stored[next]);
        ++next;
        close_stretch();
    }
    for (; next < stored.size(); ++next)
        if (!has_key(read, stored[next].key))
            stored_stretch.push_back(&stored[next]);
    close_stretch(true);
    return known;
}

/// The merged keys of the unsure lines that the window changed or removed: each of them is one side or the other,
/// so that "Ano" keeps the window's lines there and "Ne" the stored ones, and none is kept twice.
std::set<QString> unsure_and_touched(const std::vector<Unsure>& unsure, const EditState::Entries& read,
                                     const EditState::Entries& window, const Known& known) {
    std::set<QString> keys;
    for (const Unsure& lines : unsure) {
        const bool touched = std::ranges::any_of(lines.read, [&](const QString& key) {
            const auto here = entry_of(window, key);
            return !here || here != entry_of(read, key);
        });
        if (!touched)
            continue;
        for (const QString& key : lines.read)
            keys.insert(known.contains(key) ? known.at(key) : key);
        keys.insert(lines.stored.begin(), lines.stored.end());
    }
    return keys;
}

/// A line typed here since the read and one that another station added meanwhile, alike, are one.
void pair_alike(const EditState::Entries& read, const EditState::Entries& ours, const EditState::Entries& theirs,
                Known& known) {
    std::set<QString> taken;
    for (const EditState::Entry& typed : ours) {
        if (typed.alike.isEmpty() || has_key(read, typed.key) || has_key(theirs, typed.key) ||
            known.contains(typed.key))
            continue;
        for (const EditState::Entry& added : theirs)
            if (added.alike == typed.alike && !taken.contains(added.key) && !has_key(read, added.key) &&
                !has_key(ours, added.key)) {
                taken.insert(added.key);
                known[typed.key] = added.key;
                break;
            }
    }
}

EditState::Entries renamed(EditState::Entries entries, const Known& known) {
    for (EditState::Entry& entry : entries)
        if (const auto found = known.find(entry.key); found != known.end())
            entry.key = found->second;
    return entries;
}

/// A rename that would give a list a key twice is dropped.
void keep_unique(Known& known, const EditState::Entries& read, const EditState::Entries& ours) {
    for (const EditState::Entries* entries : {&read, &ours})
        std::erase_if(known, [&](const auto& rename) {
            return has_key(*entries, rename.second) && !known.contains(rename.second);
        });
}

}

std::vector<QString> record_keys(const std::vector<qint64>& records) {
    std::vector<QString> keys;
    std::set<qint64> taken;
    for (const qint64 record : records)
        keys.push_back(record > 0 && taken.insert(record).second ? QString::number(record)
                                                                 : "+" + QString::number(keys.size() + 1));
    return keys;
}

EditState& EditState::add_fields(const Row& row, const QString& prefix) {
    for (const Column& column : row.schema()->columns())
        fields.emplace_back(prefix.isEmpty() ? column.name : prefix + "." + column.name, row.value(column.name));
    return *this;
}

EditState& EditState::add_fields(const Row& row, const QStringList& names) {
    for (const QString& name : names)
        fields.emplace_back(name, row.value(name));
    return *this;
}

EditState& EditState::add_list(const QString& caption, Entries entries, bool moves) {
    if (moves)
        moving.insert(caption);
    std::set<QString> keys;
    for (const Entry& entry : entries)
        invariant(!entry.key.isEmpty() && keys.insert(entry.key).second,
                  "Každý řádek seznamu má klíč, který nemá žádný jiný řádek.");
    lists[caption] = std::move(entries);
    return *this;
}

const Value* EditState::field(const QString& name) const {
    for (const auto& [field_name, value] : fields)
        if (field_name.compare(name, Qt::CaseInsensitive) == 0)
            return &value;
    return nullptr;
}

EditMerge::EditMerge(const EditState& read, const EditState& window, const EditState& stored) {
    // Fields, in the window's order, so that the question lists them as the record does.
    std::vector<QString> names;
    for (const EditState* state : {&window, &stored, &read})
        for (const auto& [name, value] : state->fields)
            if (std::ranges::none_of(
                    names, [&](const QString& known) { return known.compare(name, Qt::CaseInsensitive) == 0; }))
                names.push_back(name);
    for (const QString& name : names) {
        const auto ours = field_of(window, name);
        const auto theirs = field_of(stored, name);
        const MergeSide side = merged(field_of(read, name), ours, theirs, same_value);
        fields_[name.toUpper()] = side;
        if (side == MergeSide::Conflict)
            conflicts_.push_back({0, name, theirs.value_or(Value()), ours.value_or(Value())});
    }

    std::set<QString> captions;
    for (const EditState* state : {&window, &stored, &read})
        for (const auto& [caption, entries] : state->lists)
            captions.insert(caption);
    for (const QString& caption : captions) {
        const EditState::Entries& theirs = entries_of(stored, caption);
        // The read's and the window's lines are known by the keys of the stored lines that they are known again as.
        Known& known = known_[caption];
        std::vector<Unsure> unsure;
        if (read.moving.contains(caption) || window.moving.contains(caption) || stored.moving.contains(caption))
            known = realign(entries_of(read, caption), theirs, unsure);
        pair_alike(entries_of(read, caption), entries_of(window, caption), theirs, known);
        keep_unique(known, entries_of(read, caption), entries_of(window, caption));
        const std::set<QString> asked_whole =
            unsure_and_touched(unsure, entries_of(read, caption), entries_of(window, caption), known);
        const EditState::Entries before = renamed(entries_of(read, caption), known);
        const EditState::Entries ours = renamed(entries_of(window, caption), known);
        std::map<QString, MergeSide>& sides = entries_[caption];
        std::vector<EditConflict> unsure_conflicts;
        for (const EditState::Entries* entries : {&ours, &theirs, &before})
            for (const EditState::Entry& entry : *entries) {
                if (sides.contains(entry.key))
                    continue;
                const auto here = entry_of(ours, entry.key);
                const auto there = entry_of(theirs, entry.key);
                // An unsure line that the window changed or removed has no read version to go by: it is the same
                // where both hold it alike, and otherwise asked about.
                const MergeSide side = !asked_whole.contains(entry.key)
                                           ? merged(entry_of(before, entry.key), here, there, std::equal_to<QString>())
                                       : here == there ? MergeSide::Same
                                                       : MergeSide::Conflict;
                sides[entry.key] = side;
                if (side == MergeSide::Conflict)
                    (asked_whole.contains(entry.key) ? unsure_conflicts : conflicts_)
                        .push_back({0, caption + " " + entry.key, Value(shown_entry(there)), Value(shown_entry(here))});
            }
        // The unsure lines are asked about in their stored order, and those that only the window holds after them.
        std::ranges::stable_sort(unsure_conflicts, {}, [&](const EditConflict& conflict) {
            return std::ranges::find(theirs, conflict.field.mid(caption.size() + 1), &EditState::Entry::key) -
                   theirs.begin();
        });
        conflicts_.insert(conflicts_.end(), unsure_conflicts.begin(), unsure_conflicts.end());
        // The question names a line by its place in the window, or where the window no longer holds it, as stored; a
        // name that two lines share, such as the symbol of two rows of one invoice, with the line's place.
        for (const EditState::Entries* entries : {&theirs, &before, &ours})
            for (size_t place = 0; place < entries->size(); ++place) {
                const EditState::Entry& entry = (*entries)[place];
                const QString at = QString::number(place + 1);
                const bool shared =
                    !entry.name.isEmpty() && std::ranges::count(*entries, entry.name, &EditState::Entry::name) > 1;
                labels_[caption + " " + entry.key] = caption + " " +
                                                     (entry.name.isEmpty() ? at
                                                      : shared             ? entry.name + " (" + at + ". řádek)"
                                                                           : entry.name);
            }
        // Unsure lines, some of which the window does not hold, are all named by their stored places.
        for (size_t place = 0; place < theirs.size(); ++place)
            if (asked_whole.contains(theirs[place].key) && theirs[place].name.isEmpty())
                labels_[caption + " " + theirs[place].key] = caption + " " + QString::number(place + 1);
        // The order of the merged list: what is stored, with what only the window holds after its predecessor there.
        std::vector<Placed>& order = order_[caption];
        for (const EditState::Entry& entry : ours)
            for (const auto& [from, to] : known)
                if (to == entry.key && has_key(entries_of(window, caption), from))
                    here_[caption][to] = from;
        for (const EditState::Entry& entry : theirs)
            order.push_back({entry.key, entry_of(ours, entry.key).has_value(), true});
        QString previous;
        for (const EditState::Entry& entry : ours) {
            if (std::ranges::find(order, entry.key, &Placed::key) == order.end()) {
                const auto after =
                    previous.isEmpty() ? order.begin() : std::next(std::ranges::find(order, previous, &Placed::key));
                order.insert(after, {entry.key, true, false});
            }
            previous = entry.key;
        }
    }
}

QString EditMerge::label(const EditConflict& conflict) const {
    const auto found = labels_.find(conflict.field);
    return found == labels_.end() ? conflict.field : found->second;
}

void EditMerge::resolve(EditChoice choice, const std::vector<EditConflict>& asked) {
    const MergeSide side = choice == EditChoice::Write ? MergeSide::Ours : MergeSide::Theirs;
    // The user answered about the field or the line, whatever the other station stored there since.
    const auto was_asked = [&](const EditConflict& conflict) {
        return std::ranges::any_of(asked, [&](const EditConflict& answer) {
            return answer.number == conflict.number && answer.field.compare(conflict.field, Qt::CaseInsensitive) == 0;
        });
    };
    std::vector<EditConflict> left;
    for (const EditConflict& conflict : conflicts_) {
        if (!was_asked(conflict)) {
            left.push_back(conflict);
            continue;
        }
        if (const auto field = fields_.find(conflict.field.toUpper()); field != fields_.end())
            field->second = side;
        for (auto& [caption, entries] : entries_)
            if (conflict.field.startsWith(caption + " "))
                if (const auto entry = entries.find(conflict.field.mid(caption.size() + 1)); entry != entries.end())
                    entry->second = side;
    }
    conflicts_ = std::move(left);
}

EditState EditMerge::read_after(const EditState& read_before, const EditState& stored) const {
    EditState read = read_before;
    for (auto& [caption, entries] : read.lists)
        if (const auto known = known_.find(caption); known != known_.end())
            entries = renamed(entries, known->second);
    EditState after = stored;
    for (auto& [name, value] : after.fields)
        if (field(name) == MergeSide::Conflict)
            value = field_of(read, name).value_or(Value());
    for (const auto& [caption, sides] : entries_) {
        EditState::Entries& entries = after.lists[caption];
        for (const auto& [key, side] : sides) {
            if (side != MergeSide::Conflict)
                continue;
            const auto before = entry_of(entries_of(read, caption), key);
            const auto found = std::ranges::find(entries, key, &EditState::Entry::key);
            if (found != entries.end() && before)
                found->text = *before;
            else if (found != entries.end())
                entries.erase(found);
            else if (before)
                entries.push_back({key, *before});
        }
    }
    return after;
}

void EditMerge::resolve(EditChoice choice) {
    const MergeSide side = choice == EditChoice::Write ? MergeSide::Ours : MergeSide::Theirs;
    for (auto& [name, field] : fields_)
        if (field == MergeSide::Conflict)
            field = side;
    for (auto& [caption, entries] : entries_)
        for (auto& [key, entry] : entries)
            if (entry == MergeSide::Conflict)
                entry = side;
    conflicts_.clear();
}

MergeSide EditMerge::field(const QString& name) const {
    const auto found = fields_.find(name.toUpper());
    return found == fields_.end() ? MergeSide::Same : found->second;
}

MergeSide EditMerge::entry(const QString& list, const QString& key) const {
    const auto entries = entries_.find(list);
    if (entries == entries_.end())
        return MergeSide::Same;
    auto found = entries->second.find(key);
    if (found == entries->second.end())
        found = entries->second.find(known_as(list, key));
    return found == entries->second.end() ? MergeSide::Same : found->second;
}

QString EditMerge::known_as(const QString& list, const QString& key) const {
    const auto known = known_.find(list);
    if (known == known_.end())
        return key;
    const auto found = known->second.find(key);
    return found == known->second.end() ? key : found->second;
}

std::vector<EditMerge::Entry> EditMerge::list(const QString& caption) const {
    const auto order = order_.find(caption);
    if (order == order_.end())
        return {};
    std::vector<Entry> merged_list;
    for (const Placed& placed : order->second) {
        // The window's version stands unless only the other station changed the entry or the user kept its change;
        // a conflict not yet settled keeps the window's too. Either side may hold no such entry: it is removed.
        const bool theirs = entry(caption, placed.key) == MergeSide::Theirs;
        QString here = placed.key;
        if (const auto renames = here_.find(caption); renames != here_.end())
            if (const auto found = renames->second.find(placed.key); found != renames->second.end())
                here = found->second;
        if (theirs ? placed.in_stored : placed.in_window)
            merged_list.push_back({placed.key, theirs, here});
    }
    return merged_list;
}

bool EditMerge::changes_nothing() const {
    const auto unchanged = [](const auto& sides) {
        return std::ranges::all_of(sides, [](const auto& side) { return side.second == MergeSide::Same; });
    };
    return unchanged(fields_) &&
           std::ranges::all_of(entries_, [&](const auto& entries) { return unchanged(entries.second); });
}

void EditMerge::take_stored_fields(Row& window, const Row& stored, const QString& prefix) const {
    for (const Column& column : window.schema()->columns()) {
        const QString name = prefix.isEmpty() ? column.name : prefix + "." + column.name;
        if (takes_stored(name) && stored.has_field(column.name))
            window.set_value(column.name, stored.value(column.name));
    }
}

void EditMerge::write_fields(const Row& window, Row& stored, const QString& prefix) const {
    for (const Column& column : window.schema()->columns()) {
        const QString name = prefix.isEmpty() ? column.name : prefix + "." + column.name;
        if (writes(name) && stored.has_field(column.name))
            stored.set_value(column.name, window.value(column.name));
    }
}

Row EditMerge::read_after(const Row& read, const Row& stored, const QString& prefix) const {
    Row row = stored;
    for (const Column& column : row.schema()->columns())
        if (field(prefix.isEmpty() ? column.name : prefix + "." + column.name) == MergeSide::Conflict &&
            read.has_field(column.name))
            row.set_value(column.name, read.value(column.name));
    return row;
}

Row EditMerge::rebased(const Row& window, const Row& stored, const QString& prefix) const {
    Row row = read_after(window.original(), stored, prefix);
    row.take_as_read();
    write_fields(window, row, prefix);
    for (const Column& column : row.schema()->columns())
        if (field(prefix.isEmpty() ? column.name : prefix + "." + column.name) == MergeSide::Conflict &&
            window.has_field(column.name))
            row.set_value(column.name, window.value(column.name));
    return row;
}

namespace {

/// The conflicts found under the lock are those the user answered, with the same values of the other station.
bool answered(const std::vector<EditConflict>& now, const std::vector<EditConflict>& asked) {
    return std::ranges::all_of(now, [&](const EditConflict& conflict) {
        return std::ranges::any_of(asked, [&](const EditConflict& answer) { return same(answer, conflict); });
    });
}

}

Verdict removed_meanwhile(const Kh& kh, const QString& record) {
    return Verdict::refuses((record.isEmpty() ? kh.tx("Záznam") : record) + " " +
                                kh.tx("mezitím odstranila jiná stanice.") + "\n" +
                                kh.tx("Nic nebylo uloženo; vaše úpravy zůstaly v okně."),
                            kh.tx("Uložení dat"));
}

bool refuse_removed(Kh& kh, const QString& record) {
    return removed_meanwhile(kh, record).tell(kh);
}

bool ThreeWayEdit::removed(Kh& kh, const MergedSave& how) {
    found_removed_ = true;
    return refuse_removed(kh, how.record);
}

std::optional<Verdict> ThreeWayEdit::write_round(Kh& kh, const MergedSave& how, const std::vector<EditConflict>& asked,
                                                 EditState& window) {
    bool ask_again = false;
    Verdict verdict = decide_and_commit(kh, [&](Transaction& transaction) {
        const std::optional<EditState> now = how.stored();
        if (!now) {
            found_removed_ = true;
            return removed_meanwhile(kh, how.record);
        }
        window = how.window();
        EditMerge under_lock(read_, window, *now);
        // Changed during the question: rolled back, and asked again about what is stored now.
        ask_again = !answered(under_lock.conflicts(), asked);
        if (ask_again)
            return Verdict::refuses({});
        under_lock.resolve(EditChoice::Write);
        return how.write(under_lock, transaction);
    });
    if (ask_again)
        return std::nullopt;
    return verdict;
}

Verdict ThreeWayEdit::write_within(Kh& kh, const MergedSave& how, Transaction& transaction) {
    editor_->count_save(kh.station());
    kept_theirs_ = false;
    found_removed_ = false;
    const std::optional<EditState> now = how.stored();
    if (!now) {
        found_removed_ = true;
        return removed_meanwhile(kh, how.record);
    }
    EditMerge merge(read_, how.window(), *now);
    if (merge.has_conflicts())
        return Verdict::refuses(kh.tx("Záznam právě mění jiná stanice. Zkuste uložit za chvíli."),
                                kh.tx("Uložení dat"));
    merge.resolve(EditChoice::Write);
    return how.write(merge, transaction);
}

bool ThreeWayEdit::save(Kh& kh, const MergedSave& how) {
    // It asks, and tells a refusal, so it is never entered inside another save.
    enter_telling_save(kh, "ThreeWayEdit::save");
    editor_->count_save(kh.station());
    kept_theirs_ = false;
    found_removed_ = false;
    constexpr int rounds = 3;
    for (int round = 0; round < rounds; ++round) {
        std::optional<EditState> stored = how.stored();
        if (!stored)
            return removed(kh, how);
        std::vector<EditConflict> asked;
        EditMerge merge(read_, how.window(), *stored);
        if (merge.has_conflicts()) {
            asked = merge.conflicts();
            if (ask_about_conflicts(kh, merge, how.captions) == EditChoice::KeepTheirs) {
                // Another station may have stored more during the question: the window takes what is stored after
                // the answer. Only what the question named goes to the other station's side; a conflict that arose
                // during the question stays in the window as the user made it, and is asked about at the next save.
                stored = how.stored();
                if (!stored)
                    return removed(kh, how);
                EditMerge after(read_, how.window(), *stored);
                after.resolve(EditChoice::KeepTheirs, asked);
                how.take_stored(after);
                read_ = after.read_after(read_, *stored);
                kept_theirs_ = true;
                return false;
            }
        }
        // The round decides inside its transaction and is told once the transaction has ended.
        EditState window;
        const std::optional<Verdict> verdict = write_round(kh, how, asked, window);
        if (!verdict)
            continue;
        if (!verdict->is_stored())
            return verdict->tell(kh);
        // What only the other station changed comes into the window; what is stored now counts as read. The window
        // is taken as it stands after the commit, which gave it the records of the lines that were written.
        if (const std::optional<EditState> after = how.stored()) {
            const EditState now = how.window();
            EditMerge taken(now, now, *after);
            how.take_stored(taken);
            read_ = *after;
        }
        return true;
    }
    return kh.refuse(kh.tx("Záznam právě mění jiná stanice. Zkuste uložit za chvíli."), kh.tx("Uložení dat"));
}

}
