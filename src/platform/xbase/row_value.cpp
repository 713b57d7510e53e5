/*
 * Turns a stored field or a computed value into one thing that can be read from a row: a function
 * that answers the value, and a column that describes it. Whether that column has a name decides
 * how the value is sorted.
 */
#include "platform/xbase/row_value.h"

namespace vorn {

RowValue::RowValue(const AnyField& field)
    : read_([field](const Row& row) { return row.value(field); }), shape_(field) {}

RowValue::RowValue(const Column& field)
    : read_([name = field.name](const Row& row) { return row.value(name); }), shape_(field) {}

// Types not listed here are numbers and share the 0.
Value RowValue::blank() const {
    switch (shape_.type) {
    case FieldType::Text:
    case FieldType::Memo:
        return QString();
    case FieldType::Logical:
        return false;
    case FieldType::Date:
        return Date();
    case FieldType::DateTime:
        return DateTime();
    default:
        return 0;
    }
}

// A field is sorted by its name, a computed value by calling its function.
SortKey RowValue::sort_key() const {
    return is_field() ? SortKey(shape_.name) : SortKey(read_);
}

Column RowValue::shape_of_type(Value::Type type) {
    switch (type) {
    case Value::Type::Logical:
        return fields::logical("");
    case Value::Type::Number:
        return fields::long_number("", 10);
    case Value::Type::Date:
        return fields::date("");
    case Value::Type::DateTime:
        return fields::date_time("");
    default:
        return fields::text("", 20);
    }
}

}
