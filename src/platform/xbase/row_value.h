#pragma once

#include "platform/xbase/row_set.h"

namespace vorn {

/// Something that can be read from every row of a list: one of its fields, or a value computed from it.
class RowValue {
public:
    RowValue(const AnyField& field);
    RowValue(const Column& field);
    /// The function answers a QString, a number, a Date or a bool.
    template <std::invocable<const Row&> Compute>
    RowValue(Compute compute)
        : read_([compute](const Row& row) { return Value(compute(row)); }),
          shape_(shape_of(std::decay_t<std::invoke_result_t<Compute, const Row&>>{})) {}

    Value operator()(const Row& row) const { return read_(row); }
    /// Its type and size. A computed value has no name.
    const Column& shape() const { return shape_; }
    bool is_field() const { return !shape_.name.isEmpty(); }
    /// The empty value of its type.
    Value blank() const;
    SortKey sort_key() const;

private:
    static Column shape_of(const Decimal&) { return fields::decimal(""); }
    template <class T>
    static Column shape_of(const T& sample) {
        return shape_of_type(Value(sample).type());
    }
    static Column shape_of_type(Value::Type type);

    std::function<Value(const Row&)> read_;
    Column shape_;
};

}
