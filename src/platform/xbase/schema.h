#pragma once

#include "platform/xbase/field.h"

#include <QList>
#include <memory>
#include <span>
#include <vector>

namespace vorn {

/// One column of a row set, as found in a table's header or made at run time.
struct Column {
    Column(QString name, FieldType type, int width, int decimals = 0);
    Column(const AnyField& field);
    bool operator==(const Column&) const = default;

    QString name; ///< In capitals.
    FieldType type;
    int width;
    int decimals;
};

Value::Type value_type(FieldType type);

class Schema;
struct RecordFormat;
using SchemaPointer = std::shared_ptr<const Schema>;

/// The ordered columns that the rows of one row set share. Names compare without case.
class Schema {
public:
    static SchemaPointer make(std::vector<Column> columns);
    static SchemaPointer make(std::span<const AnyField> columns);

    /// These columns followed by further ones: the usual shape of a table's rows with computed values beside them.
    SchemaPointer extended(std::vector<Column> further) const;

    const std::vector<Column>& columns() const { return columns_; }
    /// The column's position, or -1.
    int index_of(const AnyField& field) const { return index_of_key(field.key); }
    int index_of(const QString& name) const;
    bool has_field(const AnyField& field) const { return index_of(field) >= 0; }
    bool has_field(const QString& name) const { return index_of(name) >= 0; }
    /// Like `index_of`, but a missing column throws.
    int require(const AnyField& field) const;
    int require(const QString& name) const;

    /// How a table keeps these columns in its records; null for rows computed in memory.
    const RecordFormat* format() const { return format_.get(); }
    Schema(std::vector<Column> columns, std::shared_ptr<const RecordFormat> format);

private:
    friend class Row;

    struct Slot {
        std::uint64_t key = 0;
        int column = -1;
    };

    int index_of_key(std::uint64_t key) const { return slots_[slot_of(key)].column; }
    size_t slot_of(std::uint64_t key) const {
        size_t slot = key & slot_mask_;
        while (slots_[slot].key != key && slots_[slot].column >= 0)
            slot = (slot + 1) & slot_mask_;
        return slot;
    }
    [[noreturn]] void throw_missing(const QString& name) const;

    std::vector<Column> columns_;
    std::shared_ptr<const RecordFormat> format_;
    std::vector<Slot> slots_; ///< An open hash table, because every read of a field comes through it.
    size_t slot_mask_;
    QList<Value> blank_values_;
};

}
