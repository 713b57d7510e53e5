/*
 * Compiles the text of an expression into a callable that is run against rows. Reader knows only
 * the grammar and turns the text into a tree of Nodes; Binder walks that tree, asks the built-in
 * functions and a Scope what the names mean, and nests one Expression inside another.
 * ReadExpression keeps the tree, so that binding can be repeated with other scopes. Both halves
 * report their errors as ExpressionError, before a row is read.
 */
#include "platform/expr/expression.h"

#include "platform/expr/functions.h"

namespace vorn {
namespace {

[[noreturn]] void fail_in(const QString& text, const QString& problem) {
    throw ExpressionError(problem + " ve výrazu „" + text + "“.");
}

/// What an expression was read into: one node for each operator, value, name and call.
struct Node {
    enum class Kind { Or, And, Not, Negate, Binary, Constant, Name, Call };
    Kind kind;
    QString word; ///< The operator, or the name as it was typed.
    Value constant;
    std::vector<Node> operands;
};

/// Reads by recursive descent: one method for each strength of operator.
class Reader {
public:
    explicit Reader(const QString& text) : text_(text) {}

    std::vector<Node> whole_list() {
        std::vector<Node> nodes = list();
        // What list leaves behind is an error: in "a b" the name a is read and b is unexpected.
        if (!next().isNull())
            fail("nečekaný text „" + text_.mid(position_) + "“");
        return nodes;
    }

private:
    [[noreturn]] void fail(const QString& problem) const { fail_in(text_, problem); }

    std::vector<Node> list() {
        std::vector<Node> nodes;
        do
            nodes.push_back(disjunction());
        while (take(","));
        return nodes;
    }

    static Node joined(Node::Kind kind, Node left, Node right, QString word = {}) {
        return {kind, std::move(word), {}, {std::move(left), std::move(right)}};
    }

    Node disjunction() {
        Node left = conjunction();
        // The loop groups to the left, and each side is a full conjunction, so "a or b and c" is a
        // or (b and c).
        while (take_word("or"))
            left = joined(Node::Kind::Or, std::move(left), conjunction());
        return left;
    }

    Node conjunction() {
        Node left = negation();
        while (take_word("and"))
            left = joined(Node::Kind::And, std::move(left), negation());
        return left;
    }

    Node negation() {
        count_step();
        // Weaker than a comparison: "not a = b" negates the whole of a = b. The step is counted
        // above because "not not a" recurses here without reaching factor.
        if (take_word("not"))
            return {Node::Kind::Not, {}, {}, {negation()}};
        // The longer symbols come first, as take accepts the first that fits: with "<" ahead of
        // "<=", "a <= b" would leave "=" where an operand is due.
        return operations({"<=", ">=", "<>", "=", "<", ">", "$"}, &Reader::sum);
    }

    Node sum() { return operations({"+", "-"}, &Reader::product); }
    Node product() { return operations({"*", "/", "%"}, &Reader::factor); }

    Node operations(std::initializer_list<const char*> symbols, Node (Reader::*operand)()) {
        Node left = (this->*operand)();
        for (;;) {
            const auto symbol = std::ranges::find_if(symbols, [this](const char* symbol) { return take(symbol); });
            if (symbol == symbols.end())
                return left;
            // The result so far becomes the left operand: 10 - 4 - 3 is (10 - 4) - 3 = 3.
            left = joined(Node::Kind::Binary, std::move(left), (this->*operand)(), *symbol);
        }
    }

    Node factor() {
        count_step();
        // This also skips the blanks, so that position_ is on the quote when quoted begins, which
        // skips none itself.
        const QChar first = next();
        // The sign takes one factor only: "-a * b" is (-a) * b.
        if (take("-"))
            return {Node::Kind::Negate, {}, {}, {factor()}};
        if (take("(")) {
            Node inner = disjunction();
            close_bracket();
            return inner;
        }
        if (first == '"' || first == '\'')
            return {Node::Kind::Constant, {}, quoted(), {}};
        const QString word = take_run();
        if (word.isEmpty())
            fail("chybí hodnota");
        // The first character decides between number and name. The point counts as a word letter,
        // so "1.5" and "SYUCTY.SNAZEV" each arrive as one run.
        if (!first.isDigit()) {
            if (take("(")) {
                // list needs at least one expression, so empty brackets are caught here.
                std::vector<Node> arguments = next() == ')' ? std::vector<Node>() : list();
                close_bracket();
                return {Node::Kind::Call, word, {}, std::move(arguments)};
            }
            const QString name = word.toUpper();
            if (name == "TRUE" || name == "FALSE")
                return {Node::Kind::Constant, {}, name == "TRUE", {}};
            return {Node::Kind::Name, word, {}, {}};
        }
        const auto number = Decimal::parse(word.toStdString());
        if (!number)
            fail("chybné číslo " + word);
        return {Node::Kind::Constant, {}, *number, {}};
    }

    // Expects position_ on the opening quote. Inside, a doubled quote stands for one, and the
    // other kind needs no doubling: "a""b" gives a"b.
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

    /// Bounds the depth of the recursion, here, when it is bound and when it is evaluated.
    void count_step() {
        // Steps add up over the whole text and are not given back. So a flat chain such as a + b +
        // c counts too: its tree grows deep on the left, and binding and evaluation recurse
        // through it. A plain value costs two steps, one in negation and one in factor.
        constexpr int most_steps = 600;
        if (++steps_ > most_steps)
            fail("příliš mnoho členů");
    }

    void close_bracket() {
        if (!take(")"))
            fail("chybí závorka");
    }

    static bool is_word_letter(QChar letter) { return letter.isLetterOrNumber() || letter == '_' || letter == '.'; }
    // Past the end this is the null character, neither blank nor word letter, so the loops in next
    // and take_run stop there.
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
        // The whole run is compared, so the name "order" is not taken for "or". After a mismatch
        // the run is still there to be read as something else.
        if (take_run().compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return true;
        position_ = start;
        return false;
    }

    const QString& text_;
    qsizetype position_ = 0;
    int steps_ = 0;
};

/// Gives the nodes what the scope's names mean.
class Binder {
public:
    Binder(const QString& text, Scope& scope) : text_(text), scope_(scope) {}

    Expression bind(const Node& node) {
        using Kind = Node::Kind;
        switch (node.kind) {
        case Kind::Or:
            return [a = bind(node.operands[0]), b = bind(node.operands[1])](const Row& row, Evaluation* e) -> Value {
                // b is not computed when a already decides, and the result is a logical value, not
                // the operand.
                return !a(row, e).is_blank() || !b(row, e).is_blank();
            };
        case Kind::And:
            return [a = bind(node.operands[0]), b = bind(node.operands[1])](const Row& row, Evaluation* e) -> Value {
                return !a(row, e).is_blank() && !b(row, e).is_blank();
            };
        case Kind::Not:
            return [operand = bind(node.operands[0])](const Row& row, Evaluation* e) -> Value {
                return operand(row, e).is_blank();
            };
        case Kind::Negate:
            return [operand = bind(node.operands[0])](const Row& row, Evaluation* e) -> Value {
                return -operand(row, e).to_decimal();
            };
        case Kind::Binary: {
            // Bound in its own statement, so an unknown name on the left is reported before one on
            // the right.
            Expression left = bind(node.operands[0]);
            return binary_operation(node.word, std::move(left), bind(node.operands[1]));
        }
        case Kind::Constant:
            return constant_expression(node.constant);
        case Kind::Name: {
            Expression found = scope_.name(node.word.toUpper());
            if (!found)
                fail_in(text_, "neznámé jméno " + node.word);
            return found;
        }
        case Kind::Call: {
            const std::vector<Expression> arguments = bind_all(node.operands);
            const QString name = node.word.toUpper();
            // Built-in functions come first, so a scope cannot replace one; it is asked when the
            // name or the number of arguments does not fit.
            Expression found = built_in_function(name, arguments);
            if (!found)
                found = scope_.function(name, arguments);
            if (!found)
                fail_in(text_, "neznámá funkce " + node.word + " nebo chybný počet jejích hodnot");
            return found;
        }
        }
        return {};
    }

    std::vector<Expression> bind_all(const std::vector<Node>& nodes) {
        std::vector<Expression> expressions;
        expressions.reserve(nodes.size());
        for (const Node& node : nodes)
            expressions.push_back(bind(node));
        return expressions;
    }

private:
    const QString& text_;
    Scope& scope_;
};

}

struct ReadExpression::Nodes {
    std::vector<Node> list;
};

ReadExpression::ReadExpression(const QString& text)
    : text_(text), nodes_(std::make_shared<const Nodes>(Nodes{Reader(text).whole_list()})) {}

std::vector<Expression> ReadExpression::compile_all(Scope& scope) const {
    return Binder(text_, scope).bind_all(nodes_->list);
}

Expression ReadExpression::compile(Scope& scope) const {
    // list reads an expression before it looks for a comma, so front always exists.
    if (nodes_->list.size() > 1)
        fail_in(text_, "nečekaná čárka");
    return Binder(text_, scope).bind(nodes_->list.front());
}

Expression FieldScope::name(const QString& name) {
    return field_expression(schema_, name);
}

std::vector<Expression> compile_expressions(const QString& text, Scope& scope) {
    return ReadExpression(text).compile_all(scope);
}

Expression compile_expression(const QString& text, Scope& scope) {
    return ReadExpression(text).compile(scope);
}

Expression compile_expression(const QString& text, const Schema& schema) {
    // The scope may end with this call: field_expression keeps the column's number and decimals,
    // not a reference to scope or schema.
    FieldScope scope(schema);
    return compile_expression(text, scope);
}

Expression constant_expression(Value value) {
    return [value = std::move(value)](const Row&, Evaluation*) { return value; };
}

Expression field_expression(const Schema& schema, const QString& name) {
    const int column = schema.index_of(name);
    if (column < 0)
        return {};
    // An amount computed in memory may lack its column's decimals, and would then print as a count.
    return [column, decimals = schema.columns()[column].decimals](const Row& row, Evaluation*) -> Value {
        Value value = row.value(column);
        // With two decimals in the column, 5 becomes 5.00, while 1.234 has enough and stays.
        if (decimals > 0 && value.is_number() && value.to_decimal().decimals() < decimals)
            return value.to_decimal().rounded(decimals);
        return value;
    };
}

QString expression_literal(const Value& value) {
    if (value.is_logical())
        return value.to_bool() ? "true" : "false";
    // to_text would write a decimal comma, which the reader takes as the end of an expression.
    if (value.is_number())
        return value.to_decimal().to_string();
    if (value.is_date() || value.is_date_time()) {
        const Date date = value.to_date();
        return QString("date(%1, %2, %3)").arg(date.year()).arg(date.month()).arg(date.day());
    }
    // Reader::quoted undoes the doubling: a"b is written as "a""b".
    return '"' + value.to_text().replace('"', "\"\"") + '"';
}

}
