/*
 * Keeps a position in a filtered and ordered list of record numbers, and holds edits in a buffer
 * until they are saved. The list is lazy: a new order, filter or deleted setting only drops it,
 * and the next call that needs it has take_list build it and find the current record again.
 * Without buffering, values go straight to the rows; outside the table modes, leaving a row saves
 * it, while the table modes wait for a save. Rows appended in the buffer bear negative numbers
 * until a save gives them their stored ones.
 */
#include "platform/xbase/cursor.h"

#include "platform/xbase/errors.h"
#include "platform/xbase/storage/edit_buffer.h"
#include "platform/xbase/transaction.h"

namespace vorn {

// The pointer made here owns nothing, so the row set must outlive the cursor.
Cursor::Cursor(RowSet& rows) : Cursor(std::shared_ptr<RowSet>(std::shared_ptr<void>(), &rows)) {}

Cursor::Cursor(std::shared_ptr<RowSet> rows) : rows_(std::move(rows)), buffer_(std::make_unique<EditBuffer>(*rows_)) {}

Cursor::Cursor(Cursor&& other) noexcept = default;
Cursor& Cursor::operator=(Cursor&& other) noexcept = default;
Cursor::~Cursor() = default;

RowSet& Cursor::rows() const {
    return *rows_;
}

void Cursor::set_order(Order order) {
    order_ = std::move(order);
    requery();
}

void Cursor::set_filter(RowFilter filter) {
    filter_ = std::move(filter);
    requery();
}

void Cursor::set_deleted(Deleted deleted) {
    deleted_ = deleted;
    requery();
}

void Cursor::requery() {
    // The record number is kept, not the position, so that the same record is found wherever the
    // new list puts it. When the list is already dropped, the number kept earlier stands, so
    // several settings changed in a row do not lose it.
    if (list_)
        kept_ = position_ >= 0 ? (*list_)[position_] : 0;
    list_.reset();
    notify(Change::List);
}

const Order& Cursor::order() const {
    return order_;
}

const RowFilter& Cursor::filter() const {
    return filter_;
}

const std::vector<RecordNumber>& Cursor::list() const {
    // After a renumbering the old numbers may name other rows, so the list is taken anew.
    if (!list_ || numbering_ != rows_->numbering())
        take_list();
    return *list_;
}

void Cursor::take_list() const {
    std::vector<RecordNumber> numbers = rows_->record_numbers(filter_, order_, deleted_);
    if (std::exchange(numbering_, rows_->numbering()) != numbering_) {
        // Edits must not land on the rows that now have those numbers.
        buffer_->clear();
        kept_ = 0;
    }
    // The row set knows nothing of the buffer: rows removed there are taken out here, and rows
    // appended there go to the end, whatever the order.
    if (buffer_->is_changed()) {
        std::erase_if(numbers, [&](RecordNumber number) { return buffer_->is_removed(number); });
        // A row that another station deleted while it is edited here stays listed with its edits, so that its save
        // tells that it is gone rather than the edits going untold.
        for (const PendingEdit& edit : buffer_->edits())
            if (edit.number <= rows_->record_count() && std::ranges::find(numbers, edit.number) == numbers.end() &&
                !buffer_->is_removed(edit.number) && rows_->read(edit.number).is_deleted())
                numbers.push_back(edit.number);
        std::ranges::copy(buffer_->appended(), std::back_inserter(numbers));
    }
    // When the kept record is not listed, the position stays, held within the list: 7 in a list of
    // 5 rows becomes 4, and an empty list gives -1.
    const auto kept = std::ranges::find(numbers, kept_);
    position_ =
        kept != numbers.end() ? int(kept - numbers.begin()) : std::min(std::max(position_, 0), int(numbers.size()) - 1);
    list_ = std::move(numbers);
}

int Cursor::size() const {
    return int(list().size());
}

Row Cursor::at(int position) const {
    const auto& numbers = list();
    return position >= 0 && position < int(numbers.size()) ? listed_row(numbers[position]) : rows_->blank();
}

Row Cursor::listed_row(RecordNumber number) const {
    try {
        return buffer_->row(number);
    } catch (const Error&) {
        // A record that the row set still counts failed for another reason, which a blank row
        // would hide.
        if (number <= rows_->record_count())
            throw;
        return rows_->blank(); // The transaction that appended it was rolled back.
    }
}

int Cursor::position() const {
    // Taking the list may move the position, so it comes first.
    list();
    return position_;
}

RecordNumber Cursor::current() const {
    if (!has_row())
        throw Error("Není vybrán žádný záznam.");
    return (*list_)[position_];
}

Row Cursor::row() const {
    const int listed = position();
    return listed >= 0 ? listed_row((*list_)[listed]) : rows_->blank();
}

void Cursor::move_to(int position) {
    position = std::clamp(position, -1, size() - 1);
    // Moving to the current row is no departure, so its edits stay unsaved.
    if (position == position_)
        return;
    // The save works on the row being left, so it precedes the change of position; if it throws,
    // the move is not made.
    leave_row();
    position_ = position;
    notify(Change::Position);
}

bool Cursor::move_to_record(RecordNumber number) {
    const auto& numbers = list();
    const auto found = std::ranges::find(numbers, number);
    if (found == numbers.end())
        return false;
    move_to(int(found - numbers.begin()));
    return true;
}

bool Cursor::seek(const AnyField& field, const Value& key) {
    const Value sought = key.converted(value_type(rows_->schema()->columns()[rows_->schema()->require(field)].type));
    if (is_changed()) // The tags know nothing of the buffer.
        return locate([&](const Row& row) { return row.value(field) == sought; });

    std::vector<RecordNumber> matches; // In record order.
    // Deleted rows are asked for too, since the list below settles which rows are shown.
    for (const Row& row : rows_->find_all(field, sought, Deleted::Shown))
        matches.push_back(row.number());
    // The list is walked, not the matches, so the first in the cursor's order wins and those
    // filtered out are passed over: matches 3 and 8 in the list 8, 5, 3 give 8.
    const auto& numbers = list();
    const auto found =
        std::ranges::find_if(numbers, [&](RecordNumber number) { return std::ranges::binary_search(matches, number); });
    return found != numbers.end() && move_to_record(*found);
}

bool Cursor::locate(const RowFilter& matches, int from) {
    const std::vector<RecordNumber> numbers = list(); // A copy, because `matches` may use this cursor.
    for (int position = std::max(from, 0); position < int(numbers.size()); ++position) {
        if (matches(listed_row(numbers[position]))) {
            move_to(position);
            return true;
        }
    }
    return false;
}

bool Cursor::seek_near(const Value& key) {
    if (order_.empty())
        return false;
    const SortKey& first = order_.front();
    const auto& numbers = list();
    // Finds the first row that does not come before the key. For 15, the order 10, 20, 30 gives
    // 20, and the descending 30, 20, 10 gives 10. When every row comes before the key, the cursor
    // stays and the result is false.
    const auto found = std::ranges::partition_point(numbers, [&](RecordNumber number) {
        const Row row = listed_row(number);
        const Value value = first.compute ? first.compute(row) : row.value(first.name);
        const int order = value.compare(key.converted(value.type()));
        return first.descending ? order > 0 : order < 0;
    });
    return found != numbers.end() && move_to_record(*found);
}

// Edits made under the old mode are saved before the new one applies.
void Cursor::set_buffering(Buffering buffering) {
    if (buffering != buffering_)
        (void)save(true);
    buffering_ = buffering;
}

bool Cursor::buffers_one_row() const {
    return buffering_ != Buffering::OptimisticTable && buffering_ != Buffering::PessimisticTable;
}

void Cursor::leave_row() {
    if (buffers_one_row())
        (void)save(true);
}

RecordNumber Cursor::begin_edit() {
    const RecordNumber number = current();
    // The pessimistic modes lock the row before its value changes, not at the save.
    if (buffering_ == Buffering::PessimisticRow || buffering_ == Buffering::PessimisticTable)
        buffer_->lock(number);
    return number;
}

void Cursor::set_value(const QString& name, const Value& value) {
    const RecordNumber number = begin_edit();
    if (buffering_ == Buffering::None)
        rows_->update(rows_->read(number).set_value(name, value));
    else
        buffer_->set(number, name, value);
    notify(Change::Values);
}

void Cursor::set_value(const QString& name, const Value& value, const Value& seen) {
    // With no buffer there is nothing to hold the seen value until a save, so it is dropped.
    if (buffering_ == Buffering::None)
        return set_value(name, value);
    buffer_->set(begin_edit(), name, value, &seen);
    notify(Change::Values);
}

void Cursor::append(const Row& row) {
    leave_row();
    // The list must be there before the append; one taken afterwards would already hold the new
    // row, and the line below would list it twice.
    list();
    const RecordNumber number = buffering_ == Buffering::None ? rows_->append(row).number() : buffer_->append(row);
    list_->push_back(number);
    position_ = int(list_->size()) - 1;
    notify(Change::List);
}

void Cursor::remove() {
    const RecordNumber number = begin_edit();
    if (buffers_one_row()) {
        // A negative number is a row that exists only in the buffer, so clearing the buffer is all
        // it takes.
        if (number > 0)
            rows_->set_deleted(number, true);
        buffer_->clear();
    } else {
        buffer_->remove(number);
    }
    list_->erase(list_->begin() + position_);
    // The following row moves up into the position. Removing the last of three steps back from 2
    // to 1, and removing the only row leaves -1.
    position_ = std::min(position_, int(list_->size()) - 1);
    notify(Change::List);
}

bool Cursor::is_changed() const {
    return buffer_->is_changed();
}

SaveResult Cursor::save(bool force) {
    if (!is_changed()) {
        buffer_->clear();
        return SaveResult::Saved;
    }
    // Must precede list(), which would quietly take up the new numbering, and the loss of the
    // edits would go untold.
    require_same_numbering();
    list();
    const auto stored_as = buffer_->write(force);
    if (!stored_as)
        return SaveResult::Conflict;
    finish_save(*stored_as);
    return SaveResult::Saved;
}

bool Cursor::save_in(Transaction& transaction, bool force) {
    if (!is_changed())
        return true;
    require_same_numbering();
    list();
    const auto stored_as = buffer_->write(force);
    if (!stored_as)
        return false;
    // The buffer is cleared only after the commit, so a rollback leaves the edits for another
    // save. The callback holds this cursor, which must therefore stay alive and unmoved until
    // then.
    transaction.after_commit([this, stored_as = *stored_as] { finish_save(stored_as); });
    return true;
}

std::vector<PendingEdit> Cursor::edits() const {
    return buffer_->edits();
}

std::vector<EditConflict> Cursor::conflicts() const {
    return buffer_->conflicts();
}

void Cursor::drop_edits(const std::vector<EditConflict>& conflicts) {
    buffer_->drop(conflicts);
    notify(Change::Values);
}

void Cursor::require_same_numbering() {
    if (numbering_ == rows_->numbering())
        return;
    take_list();
    notify(Change::List);
    throw Error("Tabulka byla mezitím přeuspořádána, změny nelze uložit.");
}

// Needs the list taken. Each negative number is replaced in place, say -1 by 57, so the new rows
// keep their places and the position still fits until the next requery.
void Cursor::finish_save(const std::map<RecordNumber, RecordNumber>& stored_as) {
    buffer_->clear();
    for (RecordNumber& number : *list_)
        if (number < 0)
            number = stored_as.at(number);
    notify(Change::Values);
}

void Cursor::revert() {
    // Asked before the clearing, after which the buffer no longer knows whether it had added or
    // removed rows.
    const bool same_rows = !buffer_->changes_list();
    buffer_->clear();
    if (same_rows)
        notify(Change::Values);
    else
        requery();
}

// The cursor holds the listener only weakly: it is called for as long as the caller keeps the
// token, and letting the token go ends it. Dead entries are swept out at the next call here.
std::shared_ptr<void> Cursor::listen(std::function<void(Change)> listener) {
    auto token = std::make_shared<std::function<void(Change)>>(std::move(listener));
    std::erase_if(listeners_, [](const auto& weak) { return weak.expired(); });
    listeners_.push_back(token);
    return token;
}

void Cursor::notify(Change change) {
    for (const auto& weak : std::vector(listeners_)) // A listener may add another.
        if (const auto listener = weak.lock())
            (*listener)(change);
}

}
