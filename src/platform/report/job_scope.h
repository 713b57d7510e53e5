#pragma once

#include "platform/expr/expression.h"
#include "platform/report/layout.h"
#include "platform/report/print_job.h"

#include <set>

namespace vorn::reports {

/// The text read once for all documents of all layouts that hold it. Throws ExpressionError.
ReadExpression read_expression(const QString& text);

/// Where the print stands while a band is evaluated.
struct Position {
    int row = 0;
    int level = 0; ///< The group that sums cover, counted from 1; 0 is all rows.
    int page = 1;
    int pages = 0;
    int copy = 1;
    int first_row_of_page = 0;
};

/// What a layout's names mean for jobs of one kind: those with the same row fields, the same names of values,
/// records, lookups and functions, and that translate and picture alike. A name is resolved once, to a field, to a
/// slot that each job fills, or to the print's state; the job itself is handed in when the expression is evaluated,
/// as a JobScope. Without an example job it serves a draft: conditions hold, and a name shows as itself.
class LayoutScope final : public Scope {
public:
    /// The layout must outlive the scope, the example only its construction and the compiling that follows it.
    LayoutScope(const Layout& layout, const PrintJob* example);
    LayoutScope(const LayoutScope&) = delete;
    ~LayoutScope() override;

    /// These throw a LayoutError that names `place`. An empty text gives an empty Expression.
    Expression compile(const QString& text, const QString& place);
    Expression compile_condition(const QString& text, const QString& place);

    bool is_draft() const { return draft_; }
    /// How many times the expressions compiled so far read the page, the pages or the copy being printed.
    int print_state_reads() const { return print_state_reads_; }
    const Layout& layout() const { return layout_; }
    /// Whether the expressions compiled so far mean the same for this job as for the example.
    bool fits(const PrintJob* job) const;
    /// Ends the compiling: the example may go.
    void seal() { example_ = nullptr; }

    /// For the compiling of texts: a run of words in the example's language, and a value that names a picture.
    QString translated(const QString& words);
    std::optional<Value> handed_value(const QString& name);
    /// Whether the jobs bring a function of this name, which takes the place of the layout's own.
    bool has_function(const QString& name) const { return example().functions.contains(name); }

    Expression name(const QString& name) override;
    Expression function(const QString& name, const std::vector<Expression>& arguments) override;

private:
    friend class JobScope;
    struct Shape;
    struct Lookup {
        QString owner;
        std::vector<Expression> key;
        Expression read;
        std::vector<Expression> by;
    };
    struct GroupKey {
        std::vector<Expression> key;
        Expression when;
    };

    const PrintJob& example() const { return *example_; }
    Expression defined(const QString& name);
    Expression engine_name(const QString& name);
    Expression slot(const QString& name, std::function<Value(const PrintJob&)> read);
    Expression looked_up(const QString& owner, const QString& field);
    Expression aggregate(const QString& name, const std::vector<Expression>& arguments);
    Expression sum(Expression addend, Expression level, bool running);
    Expression extreme(Expression operand, Expression level, bool highest);

    const Layout& layout_;
    const PrintJob draft_job_{QString()};
    const PrintJob* example_;
    bool draft_;
    std::unique_ptr<Shape> shape_;
    std::vector<std::function<bool(const PrintJob&)>> checks_; ///< What compiling read of the example's data.
    std::set<QString> being_defined_;
    std::map<QString, Expression> defined_;
    std::set<QString> defined_reading_state_; ///< The definitions that read the page, the pages or the copy.
    int print_state_reads_ = 0;
    std::vector<std::function<Value(const PrintJob&)>> slots_;
    std::map<QString, std::size_t> slot_names_;
    std::vector<QString> functions_;
    std::vector<Lookup> lookups_;
    std::vector<Expression> addends_;  ///< Of the running sums.
    std::vector<Expression> extremes_; ///< The operands of the lowest and highest values.
    std::vector<GroupKey> group_keys_;
};

/// One job printed with a layout's compiled expressions: where the print stands, the groups that its rows fall into,
/// and the sums that follow them. It is what those expressions are evaluated with.
class JobScope final : public Evaluation {
public:
    /// Both must outlive the scope. A job of the kind that the layout scope was compiled for; null for a draft.
    JobScope(const LayoutScope& compiled, const PrintJob* job);
    JobScope(const JobScope&) = delete;
    ~JobScope() override;

    Value evaluate(const Expression& expression) {
        // Rows held in memory are read in place; those of a source are made, and follow the sums.
        if (!job_->source && position.row >= 0 && position.row < row_count_)
            return expression(job_->rows[std::size_t(position.row)], this);
        return expression(row(), this);
    }
    bool holds(const Expression& condition) { return !condition || !evaluate(condition).is_blank(); }

    bool is_draft() const { return compiled_.is_draft(); }
    const PrintJob& job() const { return *job_; }
    int row_count() const { return row_count_; }
    /// A blank row when there are none. A copy, since the rows of a source are made as they are read.
    Row row(int index) const;
    Row row() const { return row(position.row); }

    bool uses_group(int level) const { return !grouped().left_out.contains(level); }
    /// The first rows of the groups of a level.
    const std::vector<int>& group_starts(int level) const { return grouped().starts[level]; }
    /// The outermost level at which a group begins with this row; beyond the innermost when none does.
    int level_starting_at(int row) const;

    Position position;

private:
    friend class LayoutScope;
    struct Groups {
        std::vector<std::vector<int>> starts;
        std::set<int> left_out;
    };
    struct RunningSum;
    /// The lowest and highest value of each operand over the rows of a group, as [first, end).
    struct Extremes {
        int first = -1;
        int end = -1;
        std::vector<Value> lowest;
        std::vector<Value> highest;
    };
    using LookupTable = std::map<std::vector<Value>, Value>;

    /// The scope that an expression compiled by a layout scope is evaluated with.
    static JobScope& of(Evaluation* evaluation);
    /// The groups are found when first asked for, since that reads every row, and a scope that only measures the
    /// rows may never ask.
    const Groups& grouped() const;
    void find_groups();
    /// The index among the level's group starts of the group that holds the row.
    std::size_t group_of(int level, int row) const;
    /// The rows of the current group of a level, as [first, end).
    std::pair<int, int> range(int level) const;
    Value value_at(const Expression& expression, int row);
    const LookupTable& lookup_table(std::size_t lookup);
    Value sum(std::size_t index, int level, bool running);
    /// Found for every operand in one run through the group's rows, and kept while a few other groups are asked for.
    Value extreme(std::size_t index, int level, bool highest);
    Extremes find_extremes(int first, int end);
    /// The state of a running sum, which the layout scope may have compiled since the job scope was made.
    RunningSum& running_sum(std::size_t index);
    /// The addend's zero, with its decimals.
    Decimal zero_of(const Expression& addend);
    /// The sum of the rows before that one, which the sum has summed.
    Decimal sum_before(std::size_t index, int row);
    void sum_rows(int to);
    /// Adds a row that is read to the sums that stand just before it.
    void feed_sums(int index, const Row& read);

    const LayoutScope& compiled_;
    const PrintJob* job_;
    Row blank_;
    int row_count_;
    std::vector<std::optional<Value>> slots_;
    std::vector<const PrintJob::Function*> functions_;
    std::vector<std::unique_ptr<LookupTable>> lookup_tables_;
    /// The rows of a source that were made last, each in the place of its number modulo the size.
    mutable std::vector<std::pair<int, Row>> made_;
    Groups groups_;
    bool grouped_ = false;
    mutable std::vector<std::size_t> last_group_; ///< Of each level, the group found last.
    std::vector<RunningSum> running_sums_;
    std::vector<Extremes> extremes_; ///< Of the groups asked for last.
    bool finding_extremes_ = false;
    int fed_rows_ = 0; ///< The sums that follow the rows have summed this many.
    bool feeding_ = false;
};

}
