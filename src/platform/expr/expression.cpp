#include "platform/expr/expression.h"

#include "platform/expr/functions.h"

namespace vorn {
namespace {

/// Compiles by recursive descent: one method for each strength of operator.
class Compiler {
public:
    Compiler(const QString& text, Scope& scope) : text_(text), scope_(scope) {}

    std::vector<Expression> whole_list() {
        std::vector<Expression> expressions = list();
        if (!next().isNull())
            fail("nečekaný text „" + text_.mid(position_) + "“");
        return expressions;
    }

    [[noreturn]] void fail(const QString& problem) const {
        throw ExpressionError(problem + " ve výrazu „" + text_ + "“.");
    }

private:
    std::vector<Expression> list() {
        std::vector<Expression> expressions;
        do
            expressions.push_back(disjunction());
        while (take(","));
        return expressions;
    }

    Expression disjunction() {
        Expression left = conjunction();
        while (take_word("or"))
            left = [a = std::move(left), b = conjunction()](const Row& row) -> Value {
                return !a(row).is_blank() || !b(row).is_blank();
            };
        return left;
    }

    Expression conjunction() {
        Expression left = negation();
        while (take_word("and"))
            left = [a = std::move(left), b = negation()](const Row& row) -> Value {
                return !a(row).is_blank() && !b(row).is_blank();
            };
        return left;
    }

    Expression negation() {
        count_step();
        if (take_word("not"))
            return [operand = negation()](const Row& row) -> Value { return operand(row).is_blank(); };
        return operations({"<=", ">=", "<>", "=", "<", ">", "$"}, &Compiler::sum);
    }

    Expression sum() { return operations({"+", "-"}, &Compiler::product); }
    Expression product() { return operations({"*", "/", "%"}, &Compiler::factor); }

    Expression operations(std::initializer_list<const char*> symbols, Expression (Compiler::*operand)()) {
        Expression left = (this->*operand)();
        for (;;) {
            const auto symbol = std::ranges::find_if(symbols, [this](const char* symbol) { return take(symbol); });
            if (symbol == symbols.end())
                return left;
            left = binary_operation(*symbol, std::move(left), (this->*operand)());
        }
    }

    Expression factor() {
        count_step();
        const QChar first = next();
        if (take("-"))
            return [operand = factor()](const Row& row) -> Value { return -operand(row).to_decimal(); };
        if (take("(")) {
            Expression inner = disjunction();
            close_bracket();
            return inner;
        }
        if (first == '"' || first == '\'')
            return constant_expression(quoted());
        const QString word = take_run();
        if (word.isEmpty())
            fail("chybí hodnota");
        if (!first.isDigit())
            return take("(") ? call(word) : named(word);
        const auto number = Decimal::parse(word.toStdString());
        if (!number)
            fail("chybné číslo " + word);
        return constant_expression(*number);
    }

    Expression named(const QString& word) {
        const QString name = word.toUpper();
        if (name == "TRUE" || name == "FALSE")
            return constant_expression(name == "TRUE");
        Expression found = scope_.name(name);
        if (!found)
            fail("neznámé jméno " + word);
        return found;
    }

    Expression call(const QString& word) {
        const std::vector<Expression> arguments = next() == ')' ? std::vector<Expression>() : list();
        close_bracket();
        Expression found = built_in_function(word.toUpper(), arguments);
        if (!found)
            found = scope_.function(word.toUpper(), arguments);
        if (!found)
            fail("neznámá funkce " + word + " nebo chybný počet jejích hodnot");
        return found;
    }

    QString quoted() {
        const QChar quote = text_[position_++];
        QString text;
        while (position_ < text_.size()) {
            const QChar letter = text_[position_++];
            if (letter == quote && at(position_) != quote)
                return text;
            position_ += letter == quote;
            text += letter;
        }
        fail("chybí uvozovky");
    }

    /// Bounds the depth of the recursion, here and when the expression is evaluated.
    void count_step() {
        constexpr int most_steps = 600;
        if (++steps_ > most_steps)
            fail("příliš mnoho členů");
    }

    void close_bracket() {
        if (!take(")"))
            fail("chybí závorka");
    }

    static bool is_word_letter(QChar letter) { return letter.isLetterOrNumber() || letter == '_' || letter == '.'; }
    QChar at(qsizetype position) const { return position < text_.size() ? text_[position] : QChar(); }

    QChar next() {
        while (at(position_).isSpace())
            ++position_;
        return at(position_);
    }

    bool take(const char* symbol) {
        next();
        const QLatin1String wanted(symbol);
        const bool found = QStringView(text_).mid(position_).startsWith(wanted);
        position_ += found ? wanted.size() : 0;
        return found;
    }

    QString take_run() {
        next();
        const qsizetype start = position_;
        while (is_word_letter(at(position_)))
            ++position_;
        return text_.mid(start, position_ - start);
    }

    bool take_word(const char* word) {
        const qsizetype start = position_;
        if (take_run().compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return true;
        position_ = start;
        return false;
    }

    const QString& text_;
    Scope& scope_;
    qsizetype position_ = 0;
    int steps_ = 0;
};

}

Expression FieldScope::name(const QString& name) {
    return field_expression(schema_, name);
}

std::vector<Expression> compile_expressions(const QString& text, Scope& scope) {
    return Compiler(text, scope).whole_list();
}

Expression compile_expression(const QString& text, Scope& scope) {
    Compiler compiler(text, scope);
    std::vector<Expression> expressions = compiler.whole_list();
    if (expressions.size() > 1)
        compiler.fail("nečekaná čárka");
    return std::move(expressions.front());
}

Expression compile_expression(const QString& text, const Schema& schema) {
    FieldScope scope(schema);
    return compile_expression(text, scope);
}

Expression constant_expression(Value value) {
    return [value = std::move(value)](const Row&) { return value; };
}

Expression field_expression(const Schema& schema, const QString& name) {
    const int column = schema.index_of(name);
    if (column < 0)
        return {};
    // An amount computed in memory may lack its column's decimals, and would then print as a count.
    return [column, decimals = schema.columns()[column].decimals](const Row& row) -> Value {
        Value value = row.value(column);
        if (decimals > 0 && value.is_number() && value.to_decimal().decimals() < decimals)
            return value.to_decimal().rounded(decimals);
        return value;
    };
}

QString expression_literal(const Value& value) {
    if (value.is_logical())
        return value.to_bool() ? "true" : "false";
    if (value.is_number())
        return value.to_decimal().to_string();
    if (value.is_date() || value.is_date_time()) {
        const Date date = value.to_date();
        return QString("date(%1, %2, %3)").arg(date.year()).arg(date.month()).arg(date.day());
    }
    return '"' + value.to_text().replace('"', "\"\"") + '"';
}

}
