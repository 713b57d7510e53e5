#pragma once

#include "platform/xbase/cursor.h"
#include "platform/xbase/table.h"

#include <map>

namespace vorn {

/// The edits of a Cursor that are not saved yet. A row appended here goes by a negative number until it is.
class EditBuffer {
public:
    explicit EditBuffer(RowSet& rows) : rows_(rows) {}

    /// The row as it is stored now, with the edits laid over it.
    Row row(RecordNumber number) const;
    bool is_changed() const;
    /// Whether rows were appended or removed.
    bool changes_list() const;
    bool is_removed(RecordNumber number) const;
    /// In the order in which they were appended.
    std::vector<RecordNumber> appended() const;

    /// Keeps a table's record locked until the buffer is saved or cleared. Throws LockError.
    void lock(RecordNumber number);
    /// `seen` is what the window showed when the user began to type, if it knows; otherwise the value stored now.
    void set(RecordNumber number, const QString& name, const Value& value, const Value* seen = nullptr);
    RecordNumber append(const Row& row);
    void remove(RecordNumber number);

    /// The record numbers that the appended rows got; nothing on a conflict. The edits stay until `clear`.
    std::optional<std::map<RecordNumber, RecordNumber>> write(bool force) const;
    void clear();

    /// The fields edited in stored rows, in the order of their records.
    std::vector<PendingEdit> edits() const;
    /// The edited fields that another session has stored a third value in since the user began to change them.
    std::vector<EditConflict> conflicts() const;
    /// Forgets the edits of those fields, so that what the other session stored shows.
    void drop(const std::vector<EditConflict>& conflicts);

private:
    struct FieldEdit {
        Value seen; ///< What the window had read when the user began to change it.
        Value wanted;
    };
    struct RowEdit {
        std::map<QString, FieldEdit> fields;
        bool removed = false;
        Lock lock;
    };

    RowSet& rows_;
    std::map<RecordNumber, RowEdit> edits_;
    std::map<RecordNumber, Row, std::greater<>> appended_;
    RecordNumber last_appended_ = 0;
};

}
