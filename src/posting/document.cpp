#include "posting/document.h"

#include "frame/kh.h"
#include "platform/base/picture.h"
#include "platform/xbase/transaction.h"

namespace vorn {
namespace {

constexpr auto ID = fields::text("ID", 11);

/// Texts that the collation holds equal may still be spelt differently, and that is a change too.
bool differ(const Value& a, const Value& b) {
    return a.is_text() ? a.to_text() != b.to_text() : a != b;
}

void copy_differences(const Row& before, const Row& after, Row& target) {
    for (const Column& column : after.schema()->columns())
        if (target.has_field(column.name) && differ(after.value(column.name), before.value(column.name)))
            target.set_value(column.name, after.value(column.name));
}

}

Document::Document(Kh& kh, Row blank) : row(std::move(blank)), doklad(kh), kh_(kh) {}

QString Document::id() const {
    return row[ID];
}

void Document::prazdna() {
    row = Row(row.schema());
    pdp.clear();
    kontrola_chyba.clear();
    detach();
}

void Document::attach() {
    loaded_ = std::make_shared<Row>(row);
    EditState read;
    read.lists = lists(true);
    edit_.read(std::move(read));
}

void Document::load(const Row& stored) {
    prazdna();
    row.copy_from(stored);
    attach();
}

bool Document::store_merged(const StoredSave& how) {
    const auto refused = [&] { return how.refused ? how.refused() : kh_.refuse(kh_.tx("Oprava nebyla uložena.")); };
    if (!loaded_)
        return refused();
    Table& table = kh_.table(home());
    const QString key = (*loaded_)[ID];
    // The fields count as read as they were loaded, posted or saved; the lists as they were read with them.
    const auto derived = [this](Row fields) {
        derive(fields);
        return fields;
    };
    EditState read = edit_.as_read();
    read.fields.clear();
    edit_.read(std::move(read.add_fields(derived(*loaded_))));

    const auto wanted = [&] { return how.wanted ? how.wanted() : row; };
    // The row as the merge last read it, which what is kept as stored comes from.
    std::optional<Row> last;
    const bool saved = edit_.save(kh_, {.window =
                                            [&] {
                                                EditState state;
                                                state.add_fields(wanted());
                                                state.lists = lists(false);
                                                return state;
                                            },
                                        .stored = [&]() -> std::optional<EditState> {
                                            last = table.find(ID, key);
                                            if (!last)
                                                return std::nullopt;
                                            EditState state;
                                            state.add_fields(derived(*last));
                                            state.lists = lists(true);
                                            return state;
                                        },
                                        .take_stored =
                                            [&](const EditMerge& merge) {
                                                merge.take_stored_fields(row, derived(*last));
                                                take_stored_lists(merge);
                                                *loaded_ = *last;
                                            },
                                        .write =
                                            [&](const EditMerge& merge, Transaction& transaction) {
                                                const Lock lock = last ? table.lock_record(last->number()) : Lock();
                                                if (!lock)
                                                    return refused();
                                                const Row before = table.read(last->number());
                                                Row after = before;
                                                merge.write_fields(wanted(), after);
                                                if (how.follow && !how.follow(merge, before, after))
                                                    return false;
                                                table.update(after);
                                                write_lists(merge);
                                                announce_after(kh_, transaction, id());
                                                return true;
                                            },
                                        .captions = captions});
    return saved;
}

void Document::derive(Row&) const {}

std::map<QString, EditState::Entries> Document::lists(bool) const {
    return {};
}

void Document::take_stored_lists(const EditMerge&) {}

void Document::write_lists(const EditMerge&) {}

EditState::Entries Document::reverse_charge_entries(const ReverseChargeLines& lines) {
    EditState::Entries entries;
    std::map<int, int> seen;
    for (const ReverseChargeLine& line : lines) {
        const int repeated = ++seen[line.id_pln];
        const QString key = QString::number(line.id_pln) + (repeated > 1 ? "/" + QString::number(repeated) : "");
        const auto shown = [](const Decimal& amount) { return format(amount, "999 999 999 999.99").trimmed(); };
        entries.push_back({key, "základ " + shown(line.zaklad) + ", rozsah " + shown(line.mnozst)});
    }
    return entries;
}

ReverseChargeLines Document::merged_reverse_charge(const EditMerge& merge, const QString& caption,
                                                   const ReverseChargeLines& ours, const ReverseChargeLines& stored) {
    const EditState::Entries our_keys = reverse_charge_entries(ours);
    const EditState::Entries stored_keys = reverse_charge_entries(stored);
    const auto line_of = [](const EditState::Entries& keys, const ReverseChargeLines& lines, const QString& key) {
        const auto found = std::ranges::find(keys, key, &EditState::Entry::key);
        return lines[size_t(found - keys.begin())];
    };
    ReverseChargeLines merged;
    for (const EditMerge::Entry& entry : merge.list(caption))
        merged.push_back(entry.stored ? line_of(stored_keys, stored, entry.key) : line_of(our_keys, ours, entry.key));
    return merged;
}

void Document::take_changes(const Row& before, const Row& after) {
    copy_differences(before, after, row);
    if (loaded_)
        copy_differences(before, after, *loaded_);
}

void Document::commit(Transaction& transaction) const {
    announce_after(kh_, transaction, id());
    transaction.commit();
}

bool Document::fail_check(const QString& message) {
    kontrola_chyba = message;
    return false;
}

void announce_after(Kh& kh, Transaction& transaction, const QString& document_id) {
    transaction.after_commit([&kh, document_id] { kh.row_changed(document_id); });
}

}
