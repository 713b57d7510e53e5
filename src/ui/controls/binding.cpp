/*
 * Hides behind a getter and setters where a control's value lives. A missing getter marks a field
 * still waiting for its record, and a missing setter marks a value that cannot be edited.
 */
#include "ui/controls/binding.h"

#include "platform/base/error.h"

namespace vorn {
namespace {

Column column_named(const Schema& schema, const QString& name) {
    const int index = schema.index_of(name);
    // Throwing here reveals a wrong field name as soon as the binding is made, not at the first
    // read or write.
    if (index < 0)
        throw Bug("Položka " + name + " neexistuje.");
    return schema.columns()[index];
}

}

// There is no getter yet, so get() must wait until a record is found: calling an empty
// std::function throws.
Binding::Binding(const AnyField& field) : column_(field) {}

Binding::Binding(Cursor& cursor, const AnyField& field) : Binding(cursor, QString(field.name)) {}

Binding::Binding(Cursor& cursor, const QString& field)
    : getter_([&cursor, field] { return cursor.row().value(field); }), setter_([&cursor, field](const Value& value) {
          // With no current row there is nothing to write to, and the value is dropped.
          if (cursor.has_row())
              cursor.set_value(field, value);
      }),
      typed_setter_([&cursor, field](const Value& value, const Value& shown) {
          if (cursor.has_row())
              cursor.set_value(field, value, shown);
      }),
      column_(column_named(*cursor.rows().schema(), field)) {}

// A Row gets no typed setter, so a typed value falls back to the plain one and `shown` is ignored.
Binding::Binding(Row& row, const AnyField& field)
    : getter_([&row, field] { return row.value(field); }),
      setter_([&row, field](const Value& value) { row.set_value(field, value); }), column_(field) {}

Binding::Binding(Row& row, const QString& field)
    : getter_([&row, field] { return row.value(field); }),
      setter_([&row, field](const Value& value) { row.set_value(field, value); }),
      column_(column_named(*row.schema(), field)) {}

Binding::Binding(std::function<Value()> getter, std::function<void(const Value&)> setter)
    : getter_(std::move(getter)), setter_(std::move(setter)) {}

Value Binding::get() const {
    return getter_();
}

void Binding::set(const Value& value) const {
    // Computed values come with an empty setter; writing to them does nothing.
    if (setter_)
        setter_(value);
}

void Binding::set(const Value& value, const Value& shown) const {
    if (typed_setter_)
        typed_setter_(value, shown);
    else
        set(value);
}

}
