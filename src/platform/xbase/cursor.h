#pragma once

#include "platform/xbase/row_set.h"

namespace vorn {

/// When the edits made through a Cursor reach its row set.
enum class Buffering {
    None,           ///< At once.
    OptimisticRow,  ///< On `save`, or when the cursor leaves the row.
    PessimisticRow, ///< Likewise, and the record is locked from its first change.
    OptimisticTable,
    PessimisticTable,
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

    void set_buffering(Buffering buffering);
    template <class T>
    void set(const Field<T>& field, const std::type_identity_t<T>& value) {
        set_value(field.name, Value(value));
    }
    void set_value(const QString& name, const Value& value);
    /// Adds a row and makes it current.
    void append(const Row& row);
    /// Deletes the current row and moves to its neighbour.
    void remove();

    bool is_changed() const;
    /// Writes the changed fields of all buffered rows, all or nothing. `force` writes over another session's change.
    [[nodiscard]] SaveResult save(bool force = false);
    void revert();

    enum class Change { Position, Values, List };
    /// Calls `listener` after each change made through this cursor, for as long as the returned token is kept.
    [[nodiscard]] std::shared_ptr<void> listen(std::function<void(Change)> listener);
};

}
