#pragma once

#include "platform/xbase/cursor.h"

namespace vorn {

/// What a control shows and edits: a field of a row, a variable, or something computed.
///
///     STR::SNAZ              a field of the form's own record (see Form::bind_to)
///     {cursor, STR::SNAZ}    a field of a cursor's current row
///     {row, STR::SNAZ}       a field of a Row
///     &name_                 a variable
///     [this] { ... }         a computed value, which cannot be edited
///     {getter, setter}
///
/// The cursor, row or variable must live as long as the form.
class Binding {
public:
    Binding(const AnyField& field);
    Binding(Cursor& cursor, const AnyField& field);
    Binding(Cursor& cursor, const QString& field);
    Binding(Row& row, const AnyField& field);
    Binding(Row& row, const QString& field);
    Binding(std::function<Value()> getter, std::function<void(const Value&)> setter);

    template <class T>
    requires(!std::is_const_v<T>) Binding(T* variable)
        : Binding([variable] { return to_value(*variable); },
                  [variable](const Value& value) { *variable = from_value<T>(value); }) {}

    template <std::invocable Compute>
    Binding(Compute compute) : Binding([compute] { return to_value(compute()); }, {}) {}

    Value get() const;
    void set(const Value& value) const;
    /// Writes a value that the user typed over `shown`, which a record's field keeps to tell another station's change.
    void set(const Value& value, const Value& shown) const;
    bool is_writable() const { return bool(setter_); }
    /// The field's name, type and size; nothing for a variable.
    const std::optional<Column>& column() const { return column_; }
    /// True for a bare field until the form has found its record.
    bool needs_record() const { return !getter_; }

    template <class T>
    static Value to_value(const T& value) {
        if constexpr (std::is_enum_v<T>)
            return Value(static_cast<int>(value));
        else
            return Value(value);
    }

    template <class T>
    static T from_value(const Value& value) {
        if constexpr (std::is_enum_v<T>)
            return static_cast<T>(value.to<int>());
        else if constexpr (std::is_same_v<T, Value>)
            return value;
        else
            return value.to<T>();
    }

private:
    std::function<Value()> getter_;
    std::function<void(const Value&)> setter_;
    std::function<void(const Value&, const Value&)> typed_setter_;
    std::optional<Column> column_;
};

}
