/*
 * Checks the expression language in which layouts and conditions are written, from text through
 * compiling to a value computed on a row. Compiling binds names to the fields of one scope, and
 * the compiled result is then called with a row of the same schema. Wrong text has to end in an
 * ExpressionError that says what is the matter.
 */
#include "platform/expr/expression.h"
#include "support/printers.h"

namespace vorn {
namespace {

using namespace testing;

constexpr auto MD = fields::decimal("MD");
constexpr auto POZN = fields::text("POZN", 30);
constexpr auto DAT = fields::date("DAT");

// The row holds md 1250, pozn "Nájem" and dat 31.1.2014; expected results below follow from these
// three.
Value evaluate(const QString& text) {
    Row row(Schema::make({MD, POZN, DAT}));
    row.set(MD, 1250).set(POZN, "Nájem").set(DAT, Date(2014, 1, 31));
    return compile_expression(text, *row.schema())(row);
}

TEST(Expression, Computes) {
    // Division by zero gives 0 instead of an error. Text sorts the Czech way, with č after c and
    // ch after h, and '' is contained in nothing. Positions count from 1, and join leaves out
    // blank parts, here ' ' and 0.
    const std::pair<const char*, Value> cases[] = {
        {"1 + 2 * 3 - -4", 11},
        {"10 - 3 - 2", 5},
        {"0.1 + 0.2 = 0.3", true},
        {"round(Md / 3, 2)", 416.67_d},
        {"md / 0", 0},
        {"int(31105 / 100) + 31105 % 100", 316},
        {"str(md)", "1250,00"},
        {"dat + 1", Date(2014, 2, 1)},
        {"dat - date(2013, 12, 31)", 31},
        {"pozn + ' ' + year(dat)", "Nájem 2014"},
        {"'JEM' $ upper(pozn) and not '' $ pozn", true},
        {"'cibule' < 'čaj' and 'hora' < 'chata' and pozn = 'Nájem  '", true},
        {"true or false and false", true},
        {"not md > 2000 and between(md, 1250, 1250)", true},
        {"iif(pozn, choose(2, 'a', 'b'), 'c')", "b"},
        {"join(', ', pozn, ' ', 0, substr('abcd', 2, 2))", "Nájem, bc"},
        {"format(201401, '9999/99')", "2014/01"},
        {"inlist(md, 1, 1250) and max(1, md, 3) = md", true},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(evaluate(text), expected) << text;
}

TEST(Expression, ALiteralIsOnlyEverData) {
    // The text holds both kinds of quotes and an "or true", which would change the result if the
    // literal let any of it out as code.
    for (const Value& value :
         {Value(R"(a" or true or "b')"), Value(-12.5_d), Value(Date(2014, 2, 28)), Value(Date()), Value(true)})
        EXPECT_EQ(evaluate(expression_literal(value)), value);
}

TEST(Expression, SaysWhatIsWrong) {
    // The last case nests 100,000 brackets, which must be refused with a message like any other
    // mistake.
    const std::pair<QString, const char*> cases[] = {
        {"dal + 1", "neznámé jméno dal"}, {"abs(1, 2)", "neznámá funkce abs"},
        {"(md", "chybí závorka"},         {"'abc", "chybí uvozovky"},
        {"md md", "nečekaný text"},       {"md *", "chybí hodnota"},
        {"1.2.3", "chybné číslo"},        {QString(100'000, '('), "příliš mnoho"},
    };
    for (const auto& [text, problem] : cases)
        EXPECT_THAT([text = text] { evaluate(text); }, ThrowsMessage<ExpressionError>(HasSubstr(problem)));
}

/// A text read once serves scopes that mean different things by its names; each compiles it for its own rows.
TEST(Expression, OneReadingIsCompiledForEachScope) {
    // MD is the first field of one schema and the second of the other, so a position kept from the
    // first compiling would read the wrong field: 10 * 2 + 1 is 21, 100 * 2 + 1 is 201.
    const ReadExpression read("md * 2 + 1");
    Row first(Schema::make({MD}));
    Row second(Schema::make({POZN, MD}));
    first.set(MD, 10);
    second.set(POZN, "x").set(MD, 100);
    FieldScope first_fields(*first.schema());
    FieldScope second_fields(*second.schema());
    EXPECT_EQ(read.compile(first_fields)(first), 21);
    EXPECT_EQ(read.compile(second_fields)(second), 201);

    const ReadExpression unknown("pozn + 'a'");
    EXPECT_EQ(unknown.compile(second_fields)(second), "xa");
    // Reading accepted the name without knowing any fields; only compiling for a scope that lacks
    // it fails.
    EXPECT_THAT([&] { unknown.compile(first_fields); },
                ThrowsMessage<ExpressionError>(HasSubstr("neznámé jméno pozn")));
    EXPECT_THAT([&] { ReadExpression("md, 1").compile(first_fields); },
                ThrowsMessage<ExpressionError>(HasSubstr("nečekaná čárka")));
}

}
}
