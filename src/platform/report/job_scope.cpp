/*
 * Compiles the expressions of a report layout into closures and evaluates them for a print job.
 * LayoutScope resolves names against an example job and numbers what they need: slots, lookups,
 * functions, sums and extremes. A closure captures such an index and finds the JobScope through
 * the Evaluation handed to it, where the job's own data lies under the same index. So one
 * LayoutScope can serve several jobs, provided fits() accepts them. JobScope finds groups, lookup
 * tables and extremes on demand, while sums also advance as rows are read. Its `position` is
 * shared, so code that visits other rows puts it back.
 */
#include "platform/report/job_scope.h"

#include "platform/report/content.h"

#include <QHash>
#include <array>
#include <mutex>

namespace vorn::reports {
namespace {

/// Knows every name, so that only the grammar is checked.
class AnyNames final : public Scope {
public:
    Expression name(const QString&) override { return constant_expression({}); }
    Expression function(const QString&, const std::vector<Expression>&) override { return constant_expression({}); }
};

// Adds the place in the layout to a compile error by rethrowing it as a LayoutError. Other
// exceptions pass through.
template <class Compile>
auto at_place(const QString& place, Compile compile) {
    try {
        return compile();
    } catch (const ExpressionError& error) {
        throw LayoutError(place, error.message());
    }
}

}

/// Every so many rows a sum keeps the sum up to there, and it finds the sum up to any other row from the nearest place
/// below that it knows, so that its memory hardly grows with the rows.
constexpr int rows_between_kept_sums = 64;

// Once started, `total` is the sum of the first `summed` rows and kept[i] that of the first i *
// 64, so `kept` has summed / 64 + 1 entries: after 130 rows, the sums up to rows 0, 64 and 128.
// Rows must be added in order and without a gap.
struct JobScope::RunningSum {
    /// Up to each multiple of `rows_between_kept_sums`, from 0 for none; empty until it is needed.
    std::vector<Decimal> kept;
    int summed = 0; ///< The rows that `total` holds, from the first.
    Decimal total;  ///< Up to `summed`.
    // Set while a run evaluates addends, so that another run set off by an addend leaves this sum
    // alone.
    bool being_summed = false;
    /// Sums up to rows that were asked lately, such as the first rows of the groups being printed.
    struct Known {
        int row = -1;
        Decimal sum;
        // The value of `uses` at the last request. The entry with the smallest is replaced, so
        // empty ones, at 0, are filled first.
        std::uint64_t used = 0;
    };
    std::array<Known, 8> known;
    std::uint64_t uses = 0;

    bool is_started() const { return !kept.empty(); }
    void start(Decimal zero) {
        kept = {zero};
        total = std::move(zero);
        summed = 0;
        known = {};
    }
    /// Adds the next row's addend.
    void add(const Decimal& addend) {
        total = total + addend;
        if (++summed % rows_between_kept_sums == 0)
            kept.push_back(total);
    }
};

ReadExpression read_expression(const QString& text) {
    // Shared by all threads, so the lock covers finding, reading and storing. The caller gets a
    // copy, which survives a later clear(). A text whose reading throws is not stored, because it
    // is read before emplace runs.
    static std::mutex guard;
    static QHash<QString, ReadExpression> read;
    const std::scoped_lock lock(guard);
    if (const auto found = read.constFind(text); found != read.constEnd())
        return *found;
    // Texts typed into the designer would otherwise gather for as long as the program runs.
    constexpr qsizetype most_texts = 20'000;
    if (read.size() >= most_texts)
        read.clear();
    return *read.emplace(text, ReadExpression(text));
}

/// Everything of a job that decides what a name means. It is compared with every job printed, so it keeps the
/// schemas that it saw and compares in place.
struct LayoutScope::Shape {
    SchemaPointer fields;
    std::vector<QString> values;
    std::vector<std::pair<QString, SchemaPointer>> records;
    std::vector<std::tuple<QString, SchemaPointer, QString, QString>> lookups;
    std::vector<QString> functions;

    explicit Shape(const PrintJob& job) : fields(job.schema) {
        for (const auto& [name, value] : job.values)
            values.push_back(name);
        for (const auto& [name, row] : job.records)
            records.emplace_back(name, row.schema());
        for (const auto& [name, lookup] : job.lookups)
            lookups.emplace_back(name, lookup.schema, lookup.key, lookup.by);
        for (const auto& [name, compute] : job.functions)
            functions.push_back(name);
    }

    // Compares names and schemas but not the values behind them: jobs with different amounts under
    // the same names have the same shape. Where the layout depends on a value itself,
    // handed_value() records a check instead.
    bool fits(const PrintJob& job) const {
        const auto names_match = [](const auto& names, const auto& map) {
            return std::ranges::equal(names, map, {}, {},
                                      [](const auto& entry) -> const QString& { return entry.first; });
        };
        // The sizes are compared first because the loops below step through the job's records and
        // lookups without testing for their end.
        if (!same(fields, job.schema) || !names_match(values, job.values) || !names_match(functions, job.functions) ||
            records.size() != job.records.size() || lookups.size() != job.lookups.size())
            return false;
        auto record = job.records.begin();
        for (const auto& [name, schema] : records)
            if (name != record->first || !same(schema, (record++)->second.schema()))
                return false;
        auto lookup = job.lookups.begin();
        for (const auto& [name, schema, key, by] : lookups) {
            const auto& [own_name, own] = *lookup++;
            if (name != own_name || !same(schema, own.schema) || key != own.key || by != own.by)
                return false;
        }
        return true;
    }

    static bool same(const SchemaPointer& a, const SchemaPointer& b) {
        // Equal pointers spare comparing the columns. Two null schemas match, a null and a real
        // one do not.
        return a == b || (a && b && a->columns() == b->columns());
    }
};

// Without an example the scope is a draft: it uses its own draft_job_, compiles texts to
// placeholders, and fits() refuses every job.
LayoutScope::LayoutScope(const Layout& layout, const PrintJob* example)
    : layout_(layout), example_(example ? example : &draft_job_), draft_(!example),
      shape_(std::make_unique<Shape>(*example_)) {
    for (const Group& group : layout_.groups) {
        GroupKey& compiled = group_keys_.emplace_back();
        // With no key, as in a draft or for an empty `by`, find_groups() starts a group only where
        // the level above starts one.
        if (!draft_ && !group.by.isEmpty())
            compiled.key = at_place(group.place, [&] { return compile_expressions(group.by, *this); });
        compiled.when = compile_condition(group.when, group.place);
    }
}

// Defined here, where Shape is complete, because shape_ is a unique_ptr to it.
LayoutScope::~LayoutScope() = default;

bool LayoutScope::fits(const PrintJob* job) const {
    if (!job || draft_ || !shape_->fits(*job))
        return false;
    // A check repeats a question that translated() or handed_value() answered from the example. A
    // job that would answer differently does not fit, even if its shape does.
    return std::ranges::all_of(checks_, [&](const auto& check) { return check(*job); });
}

QString LayoutScope::translated(const QString& words) {
    QString done = example().translator.tx(words);
    checks_.push_back([words, done](const PrintJob& job) { return job.translator.tx(words) == done; });
    return done;
}

std::optional<Value> LayoutScope::handed_value(const QString& name) {
    const auto found = example().values.find(name);
    std::optional<Value> value;
    if (found != example().values.end())
        value = found->second;
    // Absence is remembered too: if the example had no value of this name, a job that has one does
    // not fit.
    checks_.push_back([name, value](const PrintJob& job) {
        const auto own = job.values.find(name);
        return own == job.values.end() ? !value : value && *value == own->second;
    });
    return value;
}

// An empty text gives an empty Expression. For a job, the text is read through the shared cache
// and its names are resolved here; for a draft, the grammar is checked and a placeholder is
// returned.
Expression LayoutScope::compile(const QString& text, const QString& place) {
    if (text.isEmpty())
        return {};
    if (!is_draft())
        return at_place(place, [&] { return read_expression(text).compile(*this); });
    AnyNames any;
    at_place(place, [&] { return compile_expression(text, any); });
    // These two texts belong to the layout, so a draft can show them without a job.
    if (text == "report_title" || text == "report_selection")
        return name(text.toUpper());
    // Short, so that it does not stretch the layout.
    const bool is_name = !text.contains('(') && !text.contains(' ');
    // customer.name becomes ‹name›, and SUM(price) becomes ‹…›.
    return constant_expression("‹" + (is_name ? text.section('.', -1) : QString("…")) + "›");
}

Expression LayoutScope::compile_condition(const QString& text, const QString& place) {
    Expression condition = compile(text, place);
    // A draft compiles the condition just to check its grammar. The placeholder is a caption and
    // no truth value, so it is dropped.
    return is_draft() ? Expression() : condition;
}

/// A name is read from each job once, and only when an expression asks for it.
Expression LayoutScope::slot(const QString& name, std::function<Value(const PrintJob&)> read) {
    // A name used twice shares one slot. The closure captures the index and not a value, since
    // each job fills slots of its own.
    auto [known, is_new] = slot_names_.try_emplace(name, slots_.size());
    if (is_new)
        slots_.push_back(std::move(read));
    return [index = known->second](const Row&, Evaluation* evaluation) -> Value {
        JobScope& scope = JobScope::of(evaluation);
        // Expressions can be compiled after the JobScope was made, so its slots grow to the
        // compiled count on demand.
        if (index >= scope.slots_.size())
            scope.slots_.resize(scope.compiled_.slots_.size());
        std::optional<Value>& value = scope.slots_[index];
        // The reader gets the job and not the evaluation, so it cannot ask for another slot and
        // move the one that `value` refers to.
        if (!value)
            value = scope.compiled_.slots_[index](scope.job());
        return *value;
    };
}

// The first source that knows the name wins: definitions, the row's fields, the job's values, then
// for a dotted name the records and the lookups, and last the engine's own words. A field called
// PAGE therefore hides the page number. A record without the wanted field falls through to a
// lookup of the same name.
Expression LayoutScope::name(const QString& name) {
    if (Expression found = defined(name))
        return found;
    if (Expression field = field_expression(*example().schema, name))
        return field;
    if (example().values.contains(name))
        return slot(name, [name](const PrintJob& job) { return job.values.at(name); });
    const qsizetype dot = name.indexOf('.');
    if (dot < 0)
        return engine_name(name);
    const QString owner = name.left(dot);
    const QString field = name.mid(dot + 1);
    // The jobs that this scope fits have records of the same fields, so the field is found once.
    if (const auto record = example().records.find(owner); record != example().records.end())
        if (Expression read = field_expression(*record->second.schema(), field))
            return slot(name, [owner, read](const PrintJob& job) { return read(job.records.at(owner)); });
    if (example().lookups.contains(owner))
        return looked_up(owner, field);
    return engine_name(name);
}

/// Within its own definition a name means what it would mean without it.
Expression LayoutScope::defined(const QString& name) {
    // With price defined as price * 2, the inner price finds its name in being_defined_, gets an
    // empty result here and goes on to the field. This also ends the recursion.
    const auto definition = layout_.defines.find(name);
    if (definition == layout_.defines.end() || being_defined_.contains(name))
        return {};
    if (!defined_.contains(name)) {
        being_defined_.insert(name);
        // If the counter has moved once the definition is compiled, it reads PAGE, PAGES or COPY,
        // directly or through another definition.
        const int reads = print_state_reads_;
        defined_[name] = read_expression(definition->second).compile(*this);
        being_defined_.erase(name);
        if (print_state_reads_ != reads)
            defined_reading_state_.insert(name);
    } else if (defined_reading_state_.contains(name)) {
        // A stored definition is not compiled again, so its use is counted here; otherwise a
        // definition built on it would not be seen to read the print state.
        ++print_state_reads_;
    }
    // The closure refers to the entry in defined_, so the entry must stay in place and this scope
    // must outlive the closure.
    return [&compiled = defined_[name]](const Row& row, Evaluation* evaluation) { return compiled(row, evaluation); };
}

Expression LayoutScope::engine_name(const QString& name) {
    // The closure keeps a pointer to the member and reads it when evaluated, so one compiled
    // expression follows the page and the copy.
    for (const auto& [word, member] :
         {std::pair{"PAGE", &Position::page}, {"PAGES", &Position::pages}, {"COPY", &Position::copy}})
        if (name == word) {
            ++print_state_reads_;
            return [member = member](const Row&, Evaluation* evaluation) -> Value {
                return JobScope::of(evaluation).position.*member;
            };
        }
    if (name == "ROW_NUMBER")
        return [](const Row&, Evaluation* evaluation) -> Value { return JobScope::of(evaluation).position.row + 1; };
    // The insert is part of the test: it fails while the same text is being compiled, so a title
    // that names itself finds nothing here instead of recursing without end.
    if ((name != "REPORT_TITLE" && name != "REPORT_SELECTION") || !being_defined_.insert(name).second)
        return {};
    Expression text = compile_text(name == "REPORT_TITLE" ? layout_.title : layout_.selection, layout_.name, *this);
    being_defined_.erase(name);
    return text;
}

Expression LayoutScope::looked_up(const QString& owner, const QString& field) {
    const PrintJob::Lookup& lookup = example().lookups.at(owner);
    Expression read = field_expression(*lookup.schema, field);
    if (!read)
        return {};
    // The key is compiled on the lookup's own fields and `by` on the layout's names; a lookup row
    // matches when both give equal values.
    FieldScope own_fields(*lookup.schema);
    lookups_.push_back(
        {owner, compile_expressions(lookup.key, own_fields), read, compile_expressions(lookup.by, *this)});
    // `by` may itself use a lookup, which is then stored before this one, so the index is taken
    // after push_back. `blank`, the field of an empty row, answers for a key that is not found.
    return [index = lookups_.size() - 1, blank = read(Row(lookup.schema))](const Row& row, Evaluation* evaluation) {
        JobScope& scope = JobScope::of(evaluation);
        // This reference is held while `by` is evaluated, which may add tables. They sit behind
        // unique_ptr, so growing lookup_tables_ does not move this one.
        const JobScope::LookupTable& values = scope.lookup_table(index);
        const auto found = values.find(evaluate_all(scope.compiled_.lookups_[index].by, row, evaluation));
        return found == values.end() ? blank : found->second;
    };
}

Expression LayoutScope::function(const QString& name, const std::vector<Expression>& arguments) {
    using Values = const std::vector<Value>&;
    // A function of the job takes precedence over a built-in one of the same name.
    if (example().functions.contains(name)) {
        functions_.push_back(name);
        return [index = functions_.size() - 1, arguments](const Row& row, Evaluation* evaluation) {
            JobScope& scope = JobScope::of(evaluation);
            // The pointers are filled in compiled order, so that an index means the same function
            // in both lists.
            if (index >= scope.functions_.size())
                for (std::size_t more = scope.functions_.size(); more < scope.compiled_.functions_.size(); ++more)
                    scope.functions_.push_back(&scope.job().functions.at(scope.compiled_.functions_[more]));
            return (*scope.functions_[index])(evaluate_all(arguments, row, evaluation));
        };
    }
    const auto translated = [](auto translate, const std::vector<Expression>& arguments) -> Expression {
        return [translate, arguments](const Row& row, Evaluation* evaluation) -> Value {
            return translate(JobScope::of(evaluation).job().translator, evaluate_all(arguments, row, evaluation));
        };
    };
    // With another number of arguments, TX, JAZ and STARTS go on to aggregate(), which returns an
    // empty Expression for them.
    if (name == "TX" && arguments.size() == 1)
        return translated([](const Translator& translator, Values v) { return translator.tx(v[0].to_text()); },
                          arguments);
    if (name == "JAZ" && arguments.size() == 3)
        return translated([](const Translator& translator,
                             Values v) { return translator.jaz(v[0].to_text(), v[1].to_text(), v[2].to_text()); },
                          arguments);
    // True on the first row of a group: with groups from rows 0 and 5, on those two rows.
    if (name == "STARTS" && arguments.size() == 1)
        return [level = arguments[0]](const Row& row, Evaluation* evaluation) -> Value {
            JobScope& scope = JobScope::of(evaluation);
            return scope.range(level(row, evaluation).to_int()).first == scope.position.row;
        };
    return aggregate(name, arguments);
}

Expression LayoutScope::aggregate(const QString& name, const std::vector<Expression>& arguments) {
    // One argument beyond the operands is the level: SUM(price, 1) sums over the group at level 1,
    // SUM(price) over that at the position's level. COUNT has no operand, so its single argument
    // is the level.
    const std::size_t operands = name == "COUNT" ? 0 : 1;
    if (arguments.size() != operands && arguments.size() != operands + 1)
        return {};
    Expression level = [](const Row&, Evaluation* evaluation) -> Value {
        return JobScope::of(evaluation).position.level;
    };
    // Without a level, RUNNING adds up from the job's first row, as level 0 is the whole job.
    if (arguments.size() > operands)
        level = arguments.back();
    else if (name == "RUNNING")
        level = constant_expression(0);

    if (name == "COUNT")
        return sum(constant_expression(1), level, false);
    if (name == "SUM" || name == "RUNNING")
        return sum(arguments.front(), level, name == "RUNNING");
    if (name == "FIRST" || name == "LAST")
        return [operand = arguments.front(), level, last = name == "LAST"](const Row& row, Evaluation* evaluation) {
            JobScope& scope = JobScope::of(evaluation);
            const auto [first, end] = scope.range(level(row, evaluation).to_int());
            // An empty job has the range {0, 0}. max then keeps the row at 0 instead of -1, for
            // which group_of() could find no group.
            return scope.value_at(operand, last ? std::max(first, end - 1) : first);
        };
    if (name == "LOWEST" || name == "HIGHEST")
        return extreme(arguments.front(), level, name == "HIGHEST");
    return {};
}

/// A group's lowest and highest are found together, once for the group, however many cells ask for them.
Expression LayoutScope::extreme(Expression operand, Expression level, bool highest) {
    extremes_.push_back(std::move(operand));
    return [index = extremes_.size() - 1, level, highest](const Row& row, Evaluation* evaluation) -> Value {
        JobScope& scope = JobScope::of(evaluation);
        return scope.extreme(index, level(row, evaluation).to_int(), highest);
    };
}

/// Keeps the sum up to each row, so that any group's sum is one subtraction, on whichever page it is asked for.
Expression LayoutScope::sum(Expression addend, Expression level, bool running) {
    addends_.push_back(std::move(addend));
    return [index = addends_.size() - 1, level, running](const Row& row, Evaluation* evaluation) -> Value {
        JobScope& scope = JobScope::of(evaluation);
        return scope.sum(index, level(row, evaluation).to_int(), running);
    };
}

/// Holds some pages' rows, since a page reads its rows several times over.
constexpr std::size_t made_rows = 1024;

JobScope::JobScope(const LayoutScope& compiled, const PrintJob* job)
    : compiled_(compiled), job_(job ? job : &compiled.draft_job_), blank_(job_->schema), row_count_(job_->row_count()) {
    // The number -1 marks an entry without a row. Jobs that hold their rows themselves need no
    // such store.
    if (job_->source)
        made_.assign(made_rows, {-1, Row()});
}

JobScope& JobScope::of(Evaluation* evaluation) {
    // Only the report engine evaluates what a layout scope compiled, and it hands in the job's scope, the one kind of
    // evaluation there is.
    if (!evaluation)
        throw Error("Výraz sestavy se vyhodnocuje bez tiskové úlohy.");
    return *static_cast<JobScope*>(evaluation);
}

const JobScope::Groups& JobScope::grouped() const {
    if (!grouped_) {
        // Finding them moves through the rows; whoever asked stays where it stood.
        auto& scope = const_cast<JobScope&>(*this);
        const Position asked = position;
        scope.find_groups();
        scope.position = asked;
    }
    return groups_;
}

Row JobScope::row(int index) const {
    if (index < 0 || index >= row_count_)
        return blank_;
    // These rows return before the feeding below, so their sums advance in sum_rows() when asked
    // for.
    if (!job_->source)
        return job_->rows[index];
    // Row 5 and row 1029 share an entry and displace each other. The number is set after the row
    // is made, so a read that throws does not mark the entry as holding it.
    auto& [number, made] = made_[std::size_t(index) % made_.size()];
    if (number != index) {
        made = job_->source->row(index);
        number = index;
    }
    // A copy, because feeding the sums may read other rows and overwrite the entry behind `made`.
    Row result = made;
    // The sums follow the rows as a run through them reads them in order, so that none needs a run of its own.
    if (index == fed_rows_ && !feeding_)
        const_cast<JobScope&>(*this).feed_sums(index, result);
    return result;
}

void JobScope::find_groups() {
    // A group's key or condition that asks for the groups meets those found so far.
    grouped_ = true;
    position = {};
    std::vector<std::vector<int>>& levels = groups_.starts;
    // Level 0 is the whole job, and each further level splits the one above. With outer starts {0,
    // 3} and the keys A A B B C, the new starts are {0, 2, 3, 4}: row 3 repeats B but opens an
    // outer group.
    levels = {{0}};
    last_group_.assign(1, 0);
    for (const LayoutScope::GroupKey& group : compiled_.group_keys_) {
        const std::vector<Expression>* key = &group.key;
        static const std::vector<Expression> none;
        // Judged once, on row 0. A group left out still gets a level, with the starts of the level
        // above, so that later level numbers do not shift.
        if (!holds(group.when)) {
            groups_.left_out.insert(int(levels.size()));
            key = &none;
        }
        std::vector<int> starts;
        std::vector<Value> previous;
        const std::vector<int>& outer = levels.back();
        auto next_outer = outer.begin();
        // An empty job is passed once too, so that every level has a start at 0 for range() to
        // find.
        for (position.row = 0; position.row < std::max(1, row_count()); ++position.row) {
            std::vector<Value> current = key->empty() ? std::vector<Value>() : evaluate_all(*key, row(), this);
            const bool outer_starts = next_outer != outer.end() && *next_outer == position.row;
            if (outer_starts)
                ++next_outer;
            if (current != previous || outer_starts)
                starts.push_back(position.row);
            previous = std::move(current);
        }
        position.row = 0;
        levels.push_back(std::move(starts));
        last_group_.assign(levels.size(), 0);
    }
}

std::size_t JobScope::group_of(int level, int row) const {
    const std::vector<int>& starts = grouped().starts[level];
    // Taken after grouped(), since finding the groups resizes last_group_.
    std::size_t& group = last_group_[level];
    const auto holds = [&](std::size_t index) {
        return index < starts.size() && starts[index] <= row && (index + 1 == starts.size() || row < starts[index + 1]);
    };
    // Rows are mostly asked for in order, so the group is the last one found or the next.
    if (!holds(group)) {
        // For starts {0, 3, 7} and row 5, upper_bound finds the 7 at index 2, so the group is 1.
        // Starts begin at 0, so any row from 0 on has a group.
        if (holds(group + 1))
            ++group;
        else
            group = std::size_t(std::ranges::upper_bound(starts, row) - starts.begin()) - 1;
    }
    return group;
}

// Returns the outermost level with a group that starts at `row`, or one past the last level if
// none does. With level 1 starting at {0, 3} and level 2 at {0, 2, 3}, row 3 gives 1, row 2 gives
// 2 and row 1 gives 3. A row past the end gives 1.
int JobScope::level_starting_at(int row) const {
    int level = 1;
    const std::vector<std::vector<int>>& starts = grouped().starts;
    while (level < int(starts.size()) && row < row_count() && starts[level][group_of(level, row)] != row)
        ++level;
    return level;
}

std::pair<int, int> JobScope::range(int level) const {
    // A level that does not exist becomes the nearest one. The range is that of the current row's
    // group and excludes its end: with starts {0, 2, 3} and 5 rows, row 4 gives {3, 5}.
    level = std::clamp(level, 0, int(grouped().starts.size()) - 1);
    const std::vector<int>& starts = grouped().starts[level];
    const std::size_t group = group_of(level, position.row);
    return {starts[group], group + 1 == starts.size() ? row_count() : starts[group + 1]};
}

Value JobScope::value_at(const Expression& expression, int row) {
    // Only the row moves, not the level, so aggregates within the expression work on the groups
    // around `row`.
    const int current = std::exchange(position.row, row);
    Value value = evaluate(expression);
    position.row = current;
    return value;
}

const JobScope::LookupTable& JobScope::lookup_table(std::size_t lookup) {
    if (lookup_tables_.size() <= lookup)
        lookup_tables_.resize(compiled_.lookups_.size());
    std::unique_ptr<LookupTable>& table = lookup_tables_[lookup];
    if (!table) {
        const LayoutScope::Lookup& compiled = compiled_.lookups_[lookup];
        table = std::make_unique<LookupTable>();
        // The key is evaluated without an Evaluation, which is enough because it reads the
        // lookup's own fields. The table holds the one field's value rather than the row.
        for (const Row& row : job_->lookups.at(compiled.owner).rows)
            table->emplace(evaluate_all(compiled.key, row), compiled.read(row));
    }
    return *table;
}

JobScope::~JobScope() = default;

// Growing the list moves its elements, so callers fetch the sum again after evaluating an addend
// instead of keeping the reference.
JobScope::RunningSum& JobScope::running_sum(std::size_t index) {
    if (running_sums_.size() < compiled_.addends_.size())
        running_sums_.resize(compiled_.addends_.size());
    return running_sums_[index];
}

// The sum must already reach `row`, or the kept entry may not exist. For row 150 it starts from
// the kept sum up to 128; if the sum up to 140 is among the known ones, it starts there and adds
// rows 140 to 149.
Decimal JobScope::sum_before(std::size_t index, int row) {
    RunningSum& sum = running_sum(index);
    if (row == sum.summed)
        return sum.total;
    // From the nearest sum known below the row.
    int from = row - row % rows_between_kept_sums;
    Decimal value = sum.kept[std::size_t(from / rows_between_kept_sums)];
    std::size_t oldest = 0;
    for (std::size_t each = 0; each < sum.known.size(); ++each) {
        RunningSum::Known& known = sum.known[each];
        if (known.row == row) {
            known.used = ++sum.uses;
            return known.sum;
        }
        if (known.row > from && known.row < row) {
            from = known.row;
            value = known.sum;
        }
        if (known.used < sum.known[oldest].used)
            oldest = each;
    }
    // Rows read again here must not set off feed_sums(). The former value is put back because this
    // can itself run within a feed.
    const bool was_feeding = std::exchange(feeding_, true);
    for (int at = from; at < row; ++at)
        value = value + value_at(compiled_.addends_[index], at).to_decimal();
    feeding_ = was_feeding;
    RunningSum& same = running_sum(index); // the addend may have asked for other sums
    same.known[oldest] = {row, value, ++same.uses};
    return value;
}

// The zero takes its number of decimals from the addend on row 0, which is the blank row in an
// empty job.
Decimal JobScope::zero_of(const Expression& addend) {
    return Decimal().rounded(value_at(addend, 0).to_decimal().decimals());
}

/// The sums behind by the most advance together to the row `to`, in one run through the rows.
void JobScope::sum_rows(int to) {
    // A sum joins the run at the row it has reached. With one sum at 10, another at 40 and `to` at
    // 100, the run starts at row 10 and the second joins at row 40, so no row is added twice.
    std::vector<std::size_t> waiting;
    const bool was_feeding = std::exchange(feeding_, true);
    int from = to;
    for (std::size_t index = 0; index < compiled_.addends_.size(); ++index)
        if (RunningSum& sum = running_sum(index); !sum.being_summed && (!sum.is_started() || sum.summed < to)) {
            if (!sum.is_started()) {
                Decimal zero = zero_of(compiled_.addends_[index]);
                running_sum(index).start(std::move(zero));
            }
            from = std::min(from, running_sum(index).summed);
            waiting.push_back(index);
        }
    // Marked before the first row is read, so that sum() can tell when an addend asks for a sum
    // that this run is still building.
    for (const std::size_t index : waiting)
        running_sum(index).being_summed = true;
    const int current = position.row;
    for (position.row = from; position.row < to; ++position.row) {
        const Row read = row();
        for (const std::size_t index : waiting)
            if (running_sum(index).summed == position.row) {
                const Decimal addend = compiled_.addends_[index](read, this).to_decimal();
                running_sum(index).add(addend);
            }
    }
    position.row = current;
    for (const std::size_t index : waiting)
        running_sum(index).being_summed = false;
    feeding_ = was_feeding;
    // The sums have been taken this far, so row() next feeds them with the row `to`.
    fed_rows_ = std::max(fed_rows_, to);
}

void JobScope::feed_sums(int index, const Row& read) {
    feeding_ = true;
    const int current = std::exchange(position.row, index);
    for (std::size_t each = 0; each < compiled_.addends_.size(); ++each) {
        if (running_sum(each).being_summed)
            continue;
        // Sums start with row 0. One that is not started by then, or that has reached another row
        // than `index`, is out of step and is left to sum_rows().
        if (index == 0 && !running_sum(each).is_started()) {
            Decimal zero = zero_of(compiled_.addends_[each]);
            running_sum(each).start(std::move(zero));
        }
        if (!running_sum(each).is_started() || running_sum(each).summed != index)
            continue;
        running_sum(each).being_summed = true;
        const Decimal addend = compiled_.addends_[each](read, this).to_decimal();
        running_sum(each).add(addend);
        running_sum(each).being_summed = false;
    }
    position.row = current;
    feeding_ = false;
    fed_rows_ = index + 1;
}

Value JobScope::extreme(std::size_t index, int level, bool highest) {
    constexpr std::size_t kept_groups = 8;
    const auto [first, end] = range(level);
    const auto pick = [&](const Extremes& found) { return highest ? found.highest[index] : found.lowest[index]; };
    // More operands can have been compiled since a group was stored, so a stored group answers
    // only for an index it holds.
    for (const Extremes& known : extremes_)
        if (known.first == first && known.end == end && index < known.lowest.size())
            return pick(known);
    if (finding_extremes_) {
        // An operand that asks for the lowest or highest of another group.
        const Extremes alone = find_extremes(first, end);
        return pick(alone);
    }
    finding_extremes_ = true;
    Extremes found = find_extremes(first, end);
    finding_extremes_ = false;
    // The group stored earliest gives way, however recently it was used.
    if (extremes_.size() == kept_groups)
        extremes_.erase(extremes_.begin());
    extremes_.push_back(std::move(found));
    return pick(extremes_.back());
}

JobScope::Extremes JobScope::find_extremes(int first, int end) {
    const std::vector<Expression>& operands = compiled_.extremes_;
    Extremes found{first, end, {}, {}};
    const int current = position.row;
    // An empty job reads the blank row once, so that both lists get an entry for each operand and
    // pick() has something to return.
    for (position.row = first; position.row < std::max(end, first + 1); ++position.row) {
        const Row read = row();
        for (std::size_t index = 0; index < operands.size(); ++index) {
            Value value = operands[index](read, this);
            if (position.row == first) {
                found.lowest.push_back(value);
                found.highest.push_back(std::move(value));
            } else if (value < found.lowest[index]) {
                found.lowest[index] = std::move(value);
            } else if (value > found.highest[index]) {
                found.highest[index] = std::move(value);
            }
        }
    }
    position.row = current;
    return found;
}

/// Keeps the sum up to every so many rows, so that any group's sum is a subtraction and a few rows added, on whichever
/// page it is asked for.
Value JobScope::sum(std::size_t index, int level, bool running) {
    const auto [first, end] = range(level);
    // In a group of rows 3 to 7, SUM is the sum before row 8 minus that before row 3. RUNNING on
    // row 5 includes that row, so it takes the sum before row 6 instead.
    const int last = running ? std::min(position.row + 1, end) : end;
    if (const RunningSum& sum = running_sum(index); !sum.is_started() || sum.summed < last) {
        const Expression& addend = compiled_.addends_[index];
        if (sum.being_summed) {
            // A sum within the addend of another sum.
            RunningSum whole{.being_summed = true};
            // The addend needs more rows than the surrounding run has reached, so all are added at
            // once. The run then passes over this sum, whose `summed` is ahead of its row, and
            // clears being_summed at its end.
            whole.start(zero_of(addend));
            for (int row = 0; row < row_count(); ++row)
                whole.add(value_at(addend, row).to_decimal());
            running_sum(index) = std::move(whole);
        } else {
            sum_rows(last);
        }
    }
    return sum_before(index, last) - sum_before(index, first);
}

}
