/*
 * Keeps unsaved edits apart from the stored rows and lays them over a fresh read whenever a row is
 * asked for. Stored rows are edited field by field under their own number, while appended rows are
 * held whole under negative numbers. Saving checks for conflicts and then writes everything within
 * one all-or-nothing call on the row set. It leaves the buffer as it was, so the caller clears it
 * afterwards.
 */
#include "platform/xbase/storage/edit_buffer.h"

#include "platform/xbase/errors.h"

namespace vorn {

Row EditBuffer::row(RecordNumber number) const {
    if (number < 0)
        return appended_.at(number);
    Row row = rows_.read(number);
    if (const auto edit = edits_.find(number); edit != edits_.end())
        for (const auto& [name, field] : edit->second.fields)
            row.set_value(name, field.wanted);
    return row;
}

bool EditBuffer::is_changed() const {
    // An entry alone proves no edit: locking a row, or setting a field back to its stored value,
    // leaves one without fields.
    return changes_list() || std::ranges::any_of(edits_, [](const auto& edit) { return !edit.second.fields.empty(); });
}

bool EditBuffer::changes_list() const {
    return !appended_.empty() || std::ranges::any_of(edits_, [](const auto& edit) { return edit.second.removed; });
}

bool EditBuffer::is_removed(RecordNumber number) const {
    const auto edit = edits_.find(number);
    return edit != edits_.end() && edit->second.removed;
}

std::vector<RecordNumber> EditBuffer::appended() const {
    std::vector<RecordNumber> numbers;
    // The map sorts in descending order, so -1 comes before -2 and the numbers follow the order of
    // appending.
    for (const auto& [number, row] : appended_)
        numbers.push_back(number);
    return numbers;
}

void EditBuffer::lock(RecordNumber number) {
    auto* table = dynamic_cast<Table*>(&rows_);
    if (!table || number < 0)
        return;
    // The lock lives in the row's entry, so whatever erases the entry gives it up too. A second
    // call finds it held and takes no other.
    if (Lock& lock = edits_[number].lock; !lock && !(lock = table->lock_record(number)))
        throw_record_locked(table->path());
}

void EditBuffer::set(RecordNumber number, const QString& name, const Value& value, const Value* seen) {
    if (number < 0) {
        appended_.at(number).set_value(name, value);
        return;
    }
    Row row = rows_.read(number);
    const Value stored = row.value(name);
    row.set_value(name, value);
    auto& fields = edits_[number].fields;
    // The first edit of a field fixes `seen`; later ones replace only `wanted`. A value that
    // leaves the freshly read row unchanged withdraws the edit.
    if (row.is_changed())
        fields.try_emplace(name.toUpper(), seen ? *seen : stored).first->second.wanted = row.value(name);
    else
        fields.erase(name.toUpper());
}

RecordNumber EditBuffer::append(const Row& row) {
    Row added = rows_.blank().copy_from(row);
    appended_.emplace(--last_appended_, std::move(added));
    return last_appended_;
}

void EditBuffer::remove(RecordNumber number) {
    if (number < 0)
        appended_.erase(number);
    else
        edits_[number].removed = true;
}

std::vector<PendingEdit> EditBuffer::edits() const {
    std::vector<PendingEdit> pending;
    for (const auto& [number, edit] : edits_)
        for (const auto& [name, field] : edit.fields)
            pending.push_back({number, name, field.seen, field.wanted});
    return pending;
}

std::vector<EditConflict> EditBuffer::conflicts() const {
    std::vector<EditConflict> conflicts;
    for (const auto& [number, edit] : edits_) {
        if (edit.fields.empty())
            continue;
        const Row stored = rows_.read(number);
        // With 5 seen and 7 wanted, a stored 9 is a conflict, while a stored 5 or 7 is none.
        for (const auto& [name, field] : edit.fields)
            if (const Value now = stored.value(name); now != field.seen && now != field.wanted)
                conflicts.push_back({number, name, now, field.wanted});
    }
    return conflicts;
}

void EditBuffer::drop(const std::vector<EditConflict>& conflicts) {
    for (const EditConflict& conflict : conflicts) {
        const auto edit = edits_.find(conflict.number);
        if (edit == edits_.end())
            continue;
        edit->second.fields.erase(conflict.field.toUpper());
        // A row with nothing left to write is no longer kept locked.
        if (edit->second.fields.empty() && !edit->second.removed)
            edits_.erase(edit);
    }
}

std::optional<std::map<RecordNumber, RecordNumber>> EditBuffer::write(bool force) const {
    std::optional<std::map<RecordNumber, RecordNumber>> numbers;
    rows_.all_or_nothing([&] {
        if (!force && !conflicts().empty())
            return;
        for (const auto& [number, edit] : edits_) {
            // The row is read anew here, so fields not edited keep what is stored now.
            rows_.update(row(number));
            if (edit.removed)
                rows_.set_deleted(number, true);
        }
        numbers.emplace();
        for (const auto& [number, row] : appended_)
            (*numbers)[number] = rows_.append(row).number();
    });
    return numbers;
}

void EditBuffer::clear() {
    // The locks go with the entries. The counter runs on, so numbers given before are not used
    // again.
    edits_.clear();
    appended_.clear();
}

}
