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

/// What a layout's names mean for one job, and the groups that its rows fall into.
/// Without a job it serves a draft: conditions hold, and a name shows as itself.
class JobScope final : public Scope {
public:
    /// Both must outlive the scope, and the scope its expressions.
    JobScope(const Layout& layout, const PrintJob* job);
    JobScope(const JobScope&) = delete;

    /// These throw a LayoutError that names `place`. An empty text gives an empty Expression.
    Expression compile(const QString& text, const QString& place);
    Expression compile_condition(const QString& text, const QString& place);
    bool holds(const Expression& condition) const { return !condition || !condition(row()).is_blank(); }

    bool is_draft() const { return job_ == &draft_job_; }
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

    Expression name(const QString& name) override;
    Expression function(const QString& name, const std::vector<Expression>& arguments) override;

    Position position;

private:
    struct Groups {
        std::vector<std::vector<int>> starts;
        std::set<int> left_out;
    };
    /// The groups are found when first asked for, since that reads every row, and a scope that only measures the
    /// rows may never ask.
    const Groups& grouped() const;
    void find_groups();
    /// The index among the level's group starts of the group that holds the row.
    std::size_t group_of(int level, int row) const;
    /// The rows of the current group of a level, as [first, end).
    std::pair<int, int> range(int level) const;
    Value value_at(const Expression& expression, int row);
    Expression defined(const QString& name);
    Expression engine_name(const QString& name);
    Expression looked_up(const PrintJob::Lookup& lookup, const QString& field);
    Expression aggregate(const QString& name, const std::vector<Expression>& arguments);
    Expression sum(Expression addend, Expression level, bool running);
    struct RunningSum;
    /// The addend's zero, with its decimals.
    Decimal zero_of(const Expression& addend);
    /// The sum of the rows before that one, which the sum has summed.
    Decimal sum_before(RunningSum& sum, int row);
    void sum_rows(int to);
    /// Adds a row that is read to the sums that stand just before it.
    void feed_sums(int index, const Row& read);

    const Layout& layout_;
    const PrintJob draft_job_{QString()};
    const PrintJob* job_;
    Row blank_;
    int row_count_;
    /// The rows of a source that were made last, each in the place of its number modulo the size.
    mutable std::vector<std::pair<int, Row>> made_;
    Groups groups_;
    bool grouped_ = false;
    mutable std::vector<std::size_t> last_group_; ///< Of each level, the group found last.
    std::set<QString> being_defined_;
    std::map<QString, Expression> defined_;
    std::vector<std::weak_ptr<RunningSum>> running_sums_;
    int fed_rows_ = 0; ///< The sums that follow the rows have summed this many.
    bool feeding_ = false;
};

}
