#pragma once

#include "platform/xbase/row_set.h"

#include <map>

namespace vorn {

class EditBuffer;
class Transaction;

/// When the edits made through a Cursor reach its row set.
enum class Buffering {
    None,           ///< At once.
    OptimisticRow,  ///< On `save`, or when the cursor leaves the row.
    PessimisticRow, ///< Likewise, and the record is locked from its first change.
    OptimisticTable,
    PessimisticTable,
};

/// A field edited in a Cursor's buffer and not saved yet: what the window showed when the user began to change it, and
/// what the user made of it.
struct PendingEdit {
    RecordNumber number = 0;
    QString field;
    Value seen;
    Value wanted;
};

enum class SaveResult {
    Saved,
    Conflict, ///< Another session changed one of the same fields meanwhile. Nothing was written.
};

/// A window's view of a row set: an order, a filter, a current row and the edits not yet saved.
/// The list of rows is taken when first needed and stays until `requery`; their values are always read afresh.
class Cursor {
public:
    /// The row set must outlive the cursor.
    explicit Cursor(RowSet& rows);
    explicit Cursor(std::shared_ptr<RowSet> rows);
    Cursor(Cursor&& other) noexcept;
    Cursor& operator=(Cursor&& other) noexcept;
    ~Cursor();

    RowSet& rows() const;

    // These three keep the current row where it is still listed.
    void set_order(Order order);
    void set_filter(RowFilter filter);
    void requery();
    const Order& order() const;
    const RowFilter& filter() const;
    void set_deleted(Deleted deleted);

    int size() const;
    /// The row listed at a position counted from 0, with its buffered edits.
    Row at(int position) const;

    /// -1 when there is no current row.
    int position() const;
    bool has_row() const { return position() >= 0; }
    /// The current row with its buffered edits; blank when there is none.
    Row row() const;
    template <class T>
    T operator[](const Field<T>& field) const {
        return row()[field];
    }

    void move_to(int position);
    /// These move to the first listed row that matches; without one they answer false and stay.
    bool move_to_record(RecordNumber number);
    bool seek(const AnyField& field, const Value& key);
    bool locate(const RowFilter& matches, int from = 0);
    /// Moves to the first row whose key in the current order is not before `key`.
    bool seek_near(const Value& key);

    /// Edits still in the buffer are saved first. Leaving a row saves as with `force`, since nobody can be asked then.
    void set_buffering(Buffering buffering);
    Buffering buffering() const { return buffering_; }
    template <class T>
    void set(const Field<T>& field, const std::type_identity_t<T>& value) {
        set_value(field.name, Value(value));
    }
    void set_value(const QString& name, const Value& value);
    /// The same, from a window that knows what it showed before the user typed `value`, so that a change that another
    /// session stored meanwhile is not taken for what the user saw.
    void set_value(const QString& name, const Value& value, const Value& seen);
    /// Adds a row and makes it current.
    void append(const Row& row);
    /// Deletes the current row and moves to its neighbour.
    void remove();

    bool is_changed() const;
    /// Writes the changed fields of all buffered rows, all or nothing. `force` writes over another session's change.
    /// The buffer is empty afterwards, also if a Transaction around the call is then rolled back.
    [[nodiscard]] SaveResult save(bool force = false);
    /// A save inside a larger one: the buffer is kept until the transaction commits. Unless forced, false when another
    /// session changed one of the same fields meanwhile, and then nothing is written.
    [[nodiscard]] bool save_in(Transaction& transaction, bool force);
    void revert();

    /// The fields edited in stored rows and not saved yet, with what the window showed before each was changed.
    std::vector<PendingEdit> edits() const;
    /// The edited fields that another session has changed since the user began to change them, with both values.
    std::vector<EditConflict> conflicts() const;
    /// Drops the edits of those fields, so that the other session's values show.
    void drop_edits(const std::vector<EditConflict>& conflicts);

    enum class Change { Position, Values, List };
    /// Calls `listener` after each change made through this cursor, for as long as the returned token is kept.
    [[nodiscard]] std::shared_ptr<void> listen(std::function<void(Change)> listener);

private:
    const std::vector<RecordNumber>& list() const;
    void take_list() const;
    Row listed_row(RecordNumber number) const;
    RecordNumber current() const;
    bool buffers_one_row() const;
    void leave_row();
    void require_same_numbering();
    void finish_save(const std::map<RecordNumber, RecordNumber>& stored_as);
    RecordNumber begin_edit();
    void notify(Change change);

    std::shared_ptr<RowSet> rows_;
    std::unique_ptr<EditBuffer> buffer_;
    Order order_;
    RowFilter filter_;
    Deleted deleted_ = Deleted::Hidden;
    Buffering buffering_ = Buffering::None;
    mutable std::optional<std::vector<RecordNumber>> list_; ///< Rows appended in the buffer have negative numbers.
    mutable std::uint64_t numbering_ = 0;
    mutable int position_ = -1;
    mutable RecordNumber kept_ = 0; ///< The row to make current when the list is taken again.
    std::vector<std::weak_ptr<std::function<void(Change)>>> listeners_;
};

}
