/*
 * Holds a document's fields, posting lines and reverse-charge lines in memory, and saves a stored
 * one through a three-way merge. `loaded_` is the state that counts as read, `row` is what the
 * document holds now, and merged_save gives the editor callbacks that read the stored row, take
 * over its changes and write the result. A null `loaded_` marks a new document, which the merging
 * saves refuse. Derived classes add their own fields and lists through derive, lists,
 * take_stored_lists and write_lists, whose defaults add nothing.
 */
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

// A field that is equal in `before` and `after` is left as the target has it, so an unsaved edit
// there survives. Fields that the target lacks are passed over.
void copy_differences(const Row& before, const Row& after, Row& target) {
    for (const Column& column : after.schema()->columns())
        if (target.has_field(column.name) && differ(after.value(column.name), before.value(column.name)))
            target.set_value(column.name, after.value(column.name));
}

}

Document::Document(Kh& kh, Row blank, const SharedEditor& editor)
    : row(std::move(blank)), doklad(kh), kh_(kh), edit_(editor) {}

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
    // A new object is made instead of writing into the old one, so the pointer that
    // keep_until_commit has copied still stands for the earlier state.
    loaded_ = std::make_shared<Row>(row);
    // Only the lists are recorded here. merged_save adds the fields from `loaded_`, which
    // take_changes may have moved on by then.
    EditState read;
    read.lists = lists(true);
    edit_.read(std::move(read));
}

void Document::load(const Row& stored) {
    // Clearing comes first so that nothing of the previous document stays in `pdp` or
    // `kontrola_chyba`, and attach comes last because it copies the filled row.
    prazdna();
    row.copy_from(stored);
    attach();
}

Verdict Document::refusal(const StoredSave& how) const {
    return how.refused ? how.refused() : Verdict::refuses(kh_.tx("Oprava nebyla uložena."));
}

MergedSave Document::merged_save(const StoredSave& how, std::optional<Row>& last) {
    Table* table = &kh_.table(home());
    // The key is that of the loaded row, so `loaded_` must not be null, and a changed ID in `row`
    // cannot lead the save to another record.
    const QString key = (*loaded_)[ID];
    // The fields count as read as they were loaded, posted or saved; the lists as they were read with them.
    const auto derived = [this](Row fields) {
        // Works on a copy, so neither `*loaded_` nor the row just read is altered by deriving.
        derive(fields);
        return fields;
    };
    EditState read = edit_.as_read();
    read.fields.clear();
    edit_.read(std::move(read.add_fields(derived(*loaded_))));

    // What the save is given lives as long as the save, which the merge runs within.
    const StoredSave* given = &how;
    // `stored` fills this, and `take_stored` and `write` use what it read last, so it has to run
    // before them.
    std::optional<Row>* read_last = &last;
    const auto wanted = [this, given] { return given->wanted ? given->wanted() : row; };
    return {.window =
                [this, wanted] {
                    EditState state;
                    state.add_fields(wanted());
                    state.lists = lists(false);
                    return state;
                },
            .stored = [this, table, key, derived, read_last]() -> std::optional<EditState> {
                *read_last = table->find(ID, key);
                if (!*read_last)
                    return std::nullopt;
                EditState state;
                state.add_fields(derived(**read_last));
                state.lists = lists(true);
                return state;
            },
            .take_stored =
                [this, derived, read_last](const EditMerge& merge) {
                    // The document takes the stored values first; then `*loaded_` moves on to what
                    // now counts as read, so that the next save compares from there.
                    merge.take_stored_fields(row, derived(**read_last));
                    take_stored_lists(merge);
                    *loaded_ = merge.read_after(*loaded_, **read_last);
                },
            .write =
                [this, table, wanted, given, read_last](const EditMerge& merge, Transaction& transaction) {
                    const std::optional<Row>& stored = *read_last;
                    // A row that is gone gives an empty lock, and so takes the same refusal as a
                    // row locked elsewhere.
                    const Lock lock = stored ? table->lock_record(stored->number()) : Lock();
                    if (!lock)
                        return refusal(*given);
                    // Read again under the lock, so that fields which the merge does not write
                    // keep their current stored values.
                    const Row before = table->read(stored->number());
                    Row after = before;
                    merge.write_fields(wanted(), after);
                    if (given->follow)
                        if (Verdict followed = given->follow(merge, before, after); !followed)
                            return followed;
                    table->update(after);
                    write_lists(merge);
                    // Only registered here; the commit is made by whoever runs the save.
                    announce_after(kh_, transaction, id());
                    return Verdict::stores();
                },
            .captions = captions,
            .record = kh_.tx(record_name())};
}

bool Document::store_merged(const StoredSave& how) {
    enter_telling_save(kh_, "Document::store_merged");
    if (!loaded_)
        return refusal(how).tell(kh_);
    // The row as the merge last read it, which what is kept as stored comes from.
    std::optional<Row> last;
    return edit_.save(kh_, merged_save(how, last));
}

Verdict Document::write_merged(Transaction& transaction, const StoredSave& how) {
    if (!loaded_)
        return refusal(how);
    std::optional<Row> last;
    return edit_.write_within(kh_, merged_save(how, last), transaction);
}

void Document::derive(Row&) const {}

std::map<QString, EditState::Entries> Document::lists(bool) const {
    return {};
}

void Document::take_stored_lists(const EditMerge&) {}

void Document::write_lists(const EditMerge&) {}

namespace {

/// A stored line by its record; a line typed since the read by its place among the window's lines, which no stored
/// line can take.
struct KeyedReverseCharge {
    ReverseChargeLine line;
    QString key;
};

std::vector<KeyedReverseCharge> keyed(const ReverseChargeLines& lines) {
    std::vector<qint64> records;
    for (const ReverseChargeLine& line : lines)
        records.push_back(line.record);
    // Keys are matched to lines by place, so there must be one for each record, in the same order.
    const std::vector<QString> keys = record_keys(records);
    std::vector<KeyedReverseCharge> keyed;
    for (size_t place = 0; place < lines.size(); ++place)
        keyed.push_back({lines[place], keys[place]});
    return keyed;
}

KeyedList<KeyedReverseCharge> reverse_charge_list(const QString& caption) {
    return {caption, &KeyedReverseCharge::key, [](const KeyedReverseCharge& keyed) {
                const auto shown = [](const Decimal& amount) { return format(amount, "999 999 999 999.99").trimmed(); };
                return QString::number(keyed.line.id_pln) + ": základ " + shown(keyed.line.zaklad) + ", rozsah " +
                       shown(keyed.line.mnozst);
            }};
}

}

EditState::Entries Document::reverse_charge_entries(const QString& caption, const ReverseChargeLines& lines) {
    return reverse_charge_list(caption).entries(keyed(lines));
}

// `caption` has to be the one under which the list was given to the merge. The keys serve only the
// merging and are dropped from the result.
ReverseChargeLines Document::merged_reverse_charge(const EditMerge& merge, const QString& caption,
                                                   const ReverseChargeLines& ours, const ReverseChargeLines& stored) {
    ReverseChargeLines merged;
    for (const KeyedReverseCharge& line : reverse_charge_list(caption).merged(merge, keyed(ours), keyed(stored)))
        merged.push_back(line.line);
    return merged;
}

void Document::take_changes(const Row& before, const Row& after) {
    copy_differences(before, after, row);
    // The loaded state takes the same changes, so that the next save does not see them as edits.
    // If a posting lowers a balance from 100 to 40, both rows then hold 40.
    if (loaded_)
        copy_differences(before, after, *loaded_);
}

void Document::commit(Transaction& transaction) const {
    announce_after(kh_, transaction, id());
    transaction.commit();
}

void Document::keep_until_commit(Transaction& transaction) {
    // The captures copy the state as it is at this call, so a number drawn later is not among
    // them. Of `doklad` only the lines are laid back.
    kept_.keep(transaction,
               [this, row = row, pdp = pdp, lines = doklad.lines, loaded = loaded_, check = kontrola_chyba]() mutable {
                   this->row = std::move(row);
                   this->pdp = std::move(pdp);
                   doklad.lines = std::move(lines);
                   loaded_ = std::move(loaded);
                   kontrola_chyba = std::move(check);
               });
}

bool Document::fail_check(const QString& message) {
    kontrola_chyba = message;
    return false;
}

void announce_after(Kh& kh, Transaction& transaction, const QString& document_id) {
    // The id is captured by value because the callback runs after this call has returned.
    transaction.after_commit([&kh, document_id] { kh.row_changed(document_id); });
}

}
