/*
 * Describes the columns of a row set and finds them by name. Names become 64-bit keys, which the
 * constructor enters into a hash table that every lookup then goes through. A schema does not
 * change once made, so rows can share it, and extending one makes another.
 */
#include "platform/xbase/schema.h"

#include "platform/base/error.h"
#include "platform/xbase/storage/record_format.h"

#include <bit>

namespace vorn {
namespace {

// Capitals come before the hash, so "Name" and "NAME" give one key. The lookup compares keys
// alone, never the names.
std::uint64_t key_of(const QString& name) {
    const QByteArray bytes = name.toUpper().toUtf8();
    return field_key({bytes.constData(), size_t(bytes.size())});
}

}

Column::Column(QString name, FieldType type, int width, int decimals)
    : name(std::move(name).toUpper()), type(type), width(width), decimals(decimals) {}

Column::Column(const AnyField& field) : Column(field.name, field.type, field.width, field.decimals) {}

Value::Type value_type(FieldType type) {
    switch (type) {
    case FieldType::Text:
    case FieldType::Memo:
        return Value::Type::Text;
    case FieldType::Logical:
        return Value::Type::Logical;
    case FieldType::Date:
        return Value::Type::Date;
    case FieldType::DateTime:
        return Value::Type::DateTime;
    default:
        return Value::Type::Number;
    }
}

// The table has at least four slots for each column, rounded up to a power of two so that a mask
// can replace a division: 3 columns give 13, hence 16 slots and a mask of 15. A free slot is
// therefore sure to remain, and the search in slot_of() relies on it to end. Without columns there
// is one free slot.
Schema::Schema(std::vector<Column> columns, std::shared_ptr<const RecordFormat> format)
    : columns_(std::move(columns)), format_(std::move(format)), slots_(std::bit_ceil(4 * columns_.size() + 1)),
      slot_mask_(slots_.size() - 1) {
    for (int i = 0; i < int(columns_.size()); ++i) {
        const Column& column = columns_[i];
        const std::uint64_t key = key_of(column.name);
        if (Slot& slot = slots_[slot_of(key)]; slot.column < 0) // Of two columns with one name the first is found.
            slot = {key, i};
        // Blank values are kept in column order, and only for rows computed in memory.
        if (!format_)
            blank_values_.append(blank_value(column));
    }
}

SchemaPointer Schema::make(std::vector<Column> columns) {
    return std::make_shared<Schema>(std::move(columns), nullptr);
}

SchemaPointer Schema::make(std::span<const AnyField> columns) {
    return make(std::vector<Column>(columns.begin(), columns.end()));
}

// The result is a schema in memory even when this one belongs to a table, as make() passes no
// format.
SchemaPointer Schema::extended(std::vector<Column> further) const {
    further.insert(further.begin(), columns_.begin(), columns_.end());
    return make(std::move(further));
}

int Schema::index_of(const QString& name) const {
    return index_of_key(key_of(name));
}

int Schema::require(const AnyField& field) const {
    const int column = index_of(field);
    if (column < 0)
        throw_missing(field.name);
    return column;
}

int Schema::require(const QString& name) const {
    const int column = index_of(name);
    if (column < 0)
        throw_missing(name);
    return column;
}

void Schema::throw_missing(const QString& name) const {
    if (format_)
        throw FileError(format_->path, "nemá pole " + name.toUpper() + ".");
    throw Error("Pole " + name.toUpper() + " neexistuje.");
}

}
