#include "posting/document.h"

#include "frame/kh.h"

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

void Document::load(const Row& stored) {
    prazdna();
    row.copy_from(stored);
    attach();
}

bool Document::settle_conflicts(const std::vector<EditConflict>& listed) {
    question_.forget();
    if (!loaded_)
        return true;
    const auto stored = kh_.table(home()).find(ID, (*loaded_)[ID]);
    // A document that is gone is told by its save.
    if (!stored)
        return true;
    Row copy = edited(row);
    const std::vector<EditConflict> conflicts = copy.conflicts_with(*stored);
    std::vector<EditConflict> asked = conflicts;
    asked.insert(asked.end(), listed.begin(), listed.end());
    if (question_.ask(kh_, asked, captions) == EditChoice::Write)
        return true;
    keep_theirs(copy, *stored, conflicts);
    loaded_->copy_from(*stored);
    row.copy_from(copy);
    return false;
}

Row Document::edited(const Row& wanted) const {
    return with_changes(*loaded_, wanted);
}

void Document::store_fields(const Row& wanted, Row& stored) {
    question_.check(edited(wanted).conflicts_with(stored));
    // The answer holds for this save only; a later one asks again.
    question_.forget();
    copy_differences(*loaded_, wanted, stored);
}

std::optional<Row> Document::store_changes(Transaction& transaction, Table& table) {
    auto stored = table.find(ID, (*loaded_)[ID]);
    if (stored) {
        store_fields(row, *stored);
        table.update(stored->set(ID, (*loaded_)[ID]));
        // A rollback must leave the changes pending, so they count as stored only after the outermost commit.
        transaction.after_commit([saved = row, loaded = std::weak_ptr(loaded_)] {
            if (const auto still_loaded = loaded.lock())
                *still_loaded = saved;
        });
    }
    return stored;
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
