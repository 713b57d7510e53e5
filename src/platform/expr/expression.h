#pragma once

#include "platform/base/error.h"
#include "platform/xbase/row.h"

#include <functional>
#include <memory>
#include <type_traits>

namespace vorn {

/// An expression cannot be read, or uses a name that means nothing. The message quotes the expression.
struct ExpressionError : Error {
    using Error::Error;
};

/// What an expression reads beside its row, handed in when it is evaluated: a print's named values, where the print
/// stands, its sums. So one compilation serves many prints of the same kind. Expressions of rows alone need none.
class Evaluation {
public:
    virtual ~Evaluation() = default;
};

/// A compiled expression. It only reads: nothing in the language can change a value, a row or a file.
class Expression {
public:
    using Compute = std::function<Value(const Row&, Evaluation*)>;

    Expression() = default;
    template <class Function>
    requires std::is_invocable_r_v<Value, Function, const Row&, Evaluation*> Expression(Function compute)
        : compute_(std::move(compute)) {}

    Value operator()(const Row& row, Evaluation* evaluation = nullptr) const { return compute_(row, evaluation); }
    explicit operator bool() const { return bool(compute_); }

private:
    Compute compute_;
};

/// What the names of an expression mean. They are resolved once, when it is compiled, and arrive in capitals.
/// A name may hold dots: "SYUCTY.SNAZEV".
class Scope {
public:
    virtual ~Scope() = default;
    /// Both answer an empty Expression for a name they do not know.
    virtual Expression name(const QString& name) = 0;
    virtual Expression function(const QString& /*name*/, const std::vector<Expression>& /*arguments*/) { return {}; }
};

/// The fields of rows with one schema, which must outlive the scope.
class FieldScope final : public Scope {
public:
    explicit FieldScope(const Schema& schema) : schema_(schema) {}
    Expression name(const QString& name) override;

private:
    const Schema& schema_;
};

/// An expression read but not yet told what its names mean. Reading is the costlier half of compiling, so a text
/// that is compiled again and again, as a layout's are for every document printed with it, is read once. Copies
/// share what was read.
class ReadExpression {
public:
    /// Throws ExpressionError when the grammar is broken.
    explicit ReadExpression(const QString& text);

    /// These throw ExpressionError for a name or a function the scope does not know.
    std::vector<Expression> compile_all(Scope& scope) const;
    /// Also throws when there is more than one expression.
    Expression compile(Scope& scope) const;

private:
    struct Nodes;
    QString text_;
    std::shared_ptr<const Nodes> nodes_;
};

/// Compiles `text`; docs/reports.md lists the operators and functions.
Expression compile_expression(const QString& text, Scope& scope);
/// Several expressions with commas between them, as the parts of a key.
std::vector<Expression> compile_expressions(const QString& text, Scope& scope);
/// Compiles an expression that names only fields of rows with this schema.
Expression compile_expression(const QString& text, const Schema& schema);

Expression constant_expression(Value value);
/// Calls `compute` with the values of the arguments.
Expression call_expression(std::function<Value(const std::vector<Value>&)> compute, std::vector<Expression> arguments);
std::vector<Value> evaluate_all(const std::vector<Expression>& expressions, const Row& row,
                                Evaluation* evaluation = nullptr);
/// Reads a field of rows with this schema; empty when there is no such field.
Expression field_expression(const Schema& schema, const QString& name);

/// The literal that stands for exactly this value, whatever quotes or operators a text contains.
QString expression_literal(const Value& value);

}
