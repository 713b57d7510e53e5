#pragma once

#include "platform/xbase/schema.h"

#include <QByteArray>
#include <QMap>
#include <span>
#include <type_traits>

namespace vorn {

/// A row's place in its row set, counted from 1 and stable until a pack. 0 means that the row is not stored.
using RecordNumber = int;

/// A field that a window changed while another session stored a third value in it since the window read it.
struct EditConflict {
    RecordNumber number = 0;
    QString field;
    Value theirs;
    Value ours;
};

/// The values of one record: a copy that its holder owns. Changing it changes nothing stored until it is handed to
/// RowSet::update, which writes only the fields that were set to a different value.
///
/// Text is read without its trailing blanks. A row shaped like a table holds what the table would: text is cut and
/// numbers are rounded as they are set. Naming a field that the row lacks throws; older layouts need `has_field`.
class Row {
public:
    Row();
    /// A blank row.
    explicit Row(SchemaPointer schema);
    /// A row of these columns with the values of the fields that it shares with `source` and then the values of
    /// `more`, as if read so: none of them counts as changed.
    Row(SchemaPointer schema, const Row& source, std::span<const std::pair<AnyField, Value>> more = {});
    /// A row of columns computed in memory with these values, one for each column as `value` reads them back: how rows
    /// that were kept elsewhere are made again. Throws when the schema is a table's or the count differs.
    Row(SchemaPointer schema, QList<Value> values);

    /// Instantiated for the seven types of Field.
    template <class T>
    T operator[](const Field<T>& field) const;

    template <class T>
    Row& set(const Field<T>& field, const std::type_identity_t<T>& value) {
        return set_value(field, Value(value));
    }
    template <class T>
    Row& add(const Field<T>& field, const std::type_identity_t<T>& amount) {
        return set(field, (*this)[field] + amount);
    }

    // Access for generic code. A value of another type is converted.
    Value value(int column) const;
    Value value(const AnyField& field) const;
    Value value(const QString& name) const;
    Row& set_value(int column, const Value& value);
    Row& set_value(const AnyField& field, const Value& value);
    Row& set_value(const QString& name, const Value& value);

    /// Takes the values of all fields that both rows have.
    Row& copy_from(const Row& source);
    /// Takes only the fields changed in `edited`: how a window's edits are laid over the row as it is stored now.
    Row& copy_changes_from(const Row& edited);

    const SchemaPointer& schema() const { return schema_; }
    bool has_field(const AnyField& field) const;
    bool has_field(const QString& name) const;

    RecordNumber number() const { return number_; }
    bool is_deleted() const { return deleted_; }

    bool is_changed() const;
    bool is_changed(int column) const;
    bool is_changed(const AnyField& field) const;
    /// The row as it was read, before any change.
    Row original() const;
    /// Takes the values it holds now for those read: none of them counts as changed any more.
    Row& take_as_read();
    /// The fields changed here that `stored`, this record as it is now, holds with a third value.
    std::vector<EditConflict> conflicts_with(const Row& stored) const;

private:
    friend class RowStorage;

    SchemaPointer schema_;
    QByteArray record_;        ///< A table's row keeps its record and decodes a field only when it is asked for.
    QMap<int, QString> memos_; ///< Its memos that are not in the memo file yet, by column.
    QList<Value> values_;      ///< A row computed in memory keeps values instead.
    std::shared_ptr<const Row> original_;
    RecordNumber number_ = 0;
    bool deleted_ = false;
};

}
