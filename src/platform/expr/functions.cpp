/*
 * Holds the built-in functions and the operators in two constant tables and turns them into
 * Expressions for Binder. built_in_function and binary_operation search the tables once, at
 * compile time; what they return computes its operands for each row and hands the Values to the
 * entry found. The entries take Values of any type and rely on Value's lenient conversions.
 */
#include "platform/expr/functions.h"

#include "platform/base/picture.h"
#include "platform/base/text.h"

namespace vorn {
namespace {

using Values = const std::vector<Value>&;

// built_in_function checks fewest and most before compute can run, so an entry may index its
// required arguments without a test.
struct Function {
    const char* name;
    std::size_t fewest;
    std::size_t most;
    Value (*compute)(Values);
};

constexpr std::size_t any_number = 100;
constexpr int quotient_decimals = 10;

Value joined(Values v) {
    QStringList parts;
    // v[0] is the separator. Zero and false are blank too: JOIN(", ", "a", 0, "b") gives "a, b".
    for (const Value& part : std::span(v).subspan(1))
        if (!part.is_blank())
            parts << part.to_text();
    return join_filled(parts, v[0].to_text());
}

Value chosen(Values v) {
    const qint64 index = v[0].to_int64();
    // v[0] is the index itself, so 1 picks v[1]: CHOOSE(2, "a", "b") gives "b", and an index of 0
    // or 3 the empty text.
    return index >= 1 && index < qint64(v.size()) ? v[index] : Value("");
}

Value part_of(Values v) {
    // A start below 1 is raised to 1; without a third argument the length is cut's own default.
    return cut(v[0].to_text(), std::max(1, v[1].to_int()), v.size() > 2 ? v[2].to_int() : -1);
}

// Names stand in capitals, as Binder passes them. BETWEEN includes both ends. INLIST, MAX and MIN
// compare by Value::compare, so the text "1" is not found in a list that holds the number 1.
constexpr Function functions[] = {
    {"ABS", 1, 1, [](Values v) -> Value { return v[0].to_decimal().abs(); }},
    {"BETWEEN", 3, 3, [](Values v) -> Value { return v[1] <= v[0] && v[0] <= v[2]; }},
    {"CHOOSE", 2, any_number, chosen},
    {"DATE", 3, 3, [](Values v) -> Value { return Date(v[0].to_int(), v[1].to_int(), v[2].to_int()); }},
    {"DAY", 1, 1, [](Values v) -> Value { return v[0].to_date().day(); }},
    {"EMPTY", 1, 1, [](Values v) -> Value { return v[0].is_blank(); }},
    {"FORMAT", 2, 2, [](Values v) -> Value { return format(v[0], v[1].to_text()).trimmed(); }},
    {"INLIST", 2, any_number, [](Values v) -> Value { return std::find(v.begin() + 1, v.end(), v[0]) != v.end(); }},
    {"INT", 1, 1, [](Values v) -> Value { return v[0].to_decimal().truncated(); }},
    {"JOIN", 2, any_number, joined},
    {"LEFT", 2, 2, [](Values v) -> Value { return v[0].to_text().left(std::max(0, v[1].to_int())); }},
    {"LEN", 1, 1, [](Values v) -> Value { return v[0].to_text().size(); }},
    {"LOWER", 1, 1, [](Values v) -> Value { return v[0].to_text().toLower(); }},
    {"MAX", 2, any_number, [](Values v) { return *std::max_element(v.begin(), v.end()); }},
    {"MIN", 2, any_number, [](Values v) { return *std::min_element(v.begin(), v.end()); }},
    {"MONTH", 1, 1, [](Values v) -> Value { return v[0].to_date().month(); }},
    {"RIGHT", 2, 2, [](Values v) -> Value { return v[0].to_text().right(std::max(0, v[1].to_int())); }},
    {"ROUND", 1, 2, [](Values v) -> Value { return v[0].to_decimal().rounded(v.size() > 1 ? v[1].to_int() : 0); }},
    {"STR", 1, 1, [](Values v) -> Value { return v[0].to_text(); }},
    {"SUBSTR", 2, 3, part_of},
    {"TRIM", 1, 1, [](Values v) -> Value { return v[0].to_text().trimmed(); }},
    {"UPPER", 1, 1, [](Values v) -> Value { return v[0].to_text().toUpper(); }},
    {"VAL", 1, 1, [](Values v) -> Value { return number_from_text(v[0].to_text()); }},
    {"YEAR", 1, 1, [](Values v) -> Value { return v[0].to_date().year(); }},
};

using Operand = const Value&;

Value added(Operand a, Operand b) {
    // Text is tested first, so a text + 5 joins. A date moves by days only from the left side;
    // elsewhere to_decimal reads it as 0.
    if (a.is_text() || b.is_text())
        return a.to_text() + b.to_text();
    return a.is_date() ? Value(a.to_date() + b.to_int()) : Value(a.to_decimal() + b.to_decimal());
}

Value subtracted(Operand a, Operand b) {
    if (!a.is_date())
        return a.to_decimal() - b.to_decimal();
    // Two dates give the number of days between them; a date less a number gives a date.
    return b.is_date() ? Value(a.to_date() - b.to_date()) : Value(a.to_date() - b.to_int());
}

/// Cut off, not rounded: whatever rounds it later then rounds only once.
Value divided(Operand a, Operand b) {
    const Decimal divisor = b.to_decimal();
    // A zero divisor gives 0 and not an error, also when it is an empty value or a text without a
    // number, which to_decimal turns into 0.
    if (divisor.is_zero())
        return Decimal().rounded(quotient_decimals);
    // Computed to 14 places and then cut to 10: 2 / 3 gives 0.6666666666.
    return divide(a.to_decimal(), divisor, quotient_decimals + 4).truncated(quotient_decimals);
}

Value left_over(Operand a, Operand b) {
    return b.to_decimal().is_zero() ? Decimal() : modulo(a.to_decimal(), b.to_decimal());
}

Value contained(Operand part, Operand whole) {
    // QString::contains finds the empty text everywhere, so an empty part is ruled out first. Case
    // matters.
    return !part.to_text().isEmpty() && whole.to_text().contains(part.to_text());
}

constexpr std::pair<const char*, Value (*)(Operand, Operand)> operations[] = {
    {"+", added},
    {"-", subtracted},
    {"*", [](Operand a, Operand b) -> Value { return a.to_decimal() * b.to_decimal(); }},
    {"/", divided},
    {"%", left_over},
    {"$", contained},
    {"=", [](Operand a, Operand b) -> Value { return a == b; }},
    {"<>", [](Operand a, Operand b) -> Value { return a != b; }},
    {"<", [](Operand a, Operand b) -> Value { return a < b; }},
    {"<=", [](Operand a, Operand b) -> Value { return a <= b; }},
    {">", [](Operand a, Operand b) -> Value { return a > b; }},
    {">=", [](Operand a, Operand b) -> Value { return a >= b; }},
};

}

Expression call_expression(std::function<Value(const std::vector<Value>&)> compute, std::vector<Expression> arguments) {
    return [compute = std::move(compute), arguments = std::move(arguments)](const Row& row, Evaluation* evaluation) {
        return compute(evaluate_all(arguments, row, evaluation));
    };
}

std::vector<Value> evaluate_all(const std::vector<Expression>& expressions, const Row& row, Evaluation* evaluation) {
    std::vector<Value> values;
    values.reserve(expressions.size());
    for (const Expression& expression : expressions)
        values.push_back(expression(row, evaluation));
    return values;
}

Expression built_in_function(const QString& name, const std::vector<Expression>& arguments) {
    // IIF is not in the table because call_expression would compute both branches. Here a blank
    // condition picks argument 2, any other argument 1, and only that one is run.
    if (name == "IIF" && arguments.size() == 3)
        return [arguments](const Row& row, Evaluation* e) {
            return arguments[arguments[0](row, e).is_blank() ? 2 : 1](row, e);
        };
    for (const Function& function : functions)
        if (name == function.name && arguments.size() >= function.fewest && arguments.size() <= function.most)
            return call_expression(function.compute, arguments);
    // Stands for a wrong number of arguments as well as an unknown name; Binder then asks its
    // scope.
    return {};
}

Expression binary_operation(const QString& symbol, Expression left, Expression right) {
    // The search result is used without a test, so each symbol that Reader accepts must have an
    // entry in operations.
    const auto compute =
        std::ranges::find_if(operations, [&](const auto& entry) { return symbol == entry.first; })->second;
    return [compute, left = std::move(left), right = std::move(right)](const Row& row, Evaluation* e) {
        return compute(left(row, e), right(row, e));
    };
}

}
