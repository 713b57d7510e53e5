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

template <class Compile>
auto at_place(const QString& place, Compile compile) {
    try {
        return compile();
    } catch (const ExpressionError& error) {
        throw LayoutError(place, error.message());
    }
}

}

ReadExpression read_expression(const QString& text) {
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

/// Holds some pages' rows, since a page reads its rows several times over.
constexpr std::size_t made_rows = 1024;

JobScope::JobScope(const Layout& layout, const PrintJob* job)
    : layout_(layout), job_(job ? job : &draft_job_), blank_(job_->schema), row_count_(job_->row_count()) {
    if (job_->source)
        made_.assign(made_rows, {-1, Row()});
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
    if (!job_->source)
        return job_->rows[index];
    auto& [number, made] = made_[std::size_t(index) % made_.size()];
    if (number != index) {
        made = job_->source->row(index);
        number = index;
    }
    Row result = made;
    // The sums follow the rows as a run through them reads them in order, so that none needs a run of its own.
    if (index == fed_rows_ && !feeding_)
        const_cast<JobScope&>(*this).feed_sums(index, result);
    return result;
}

Expression JobScope::compile(const QString& text, const QString& place) {
    if (text.isEmpty())
        return {};
    if (!is_draft())
        return at_place(place, [&] { return read_expression(text).compile(*this); });
    AnyNames any;
    at_place(place, [&] { return compile_expression(text, any); });
    if (text == "report_title" || text == "report_selection")
        return name(text.toUpper());
    // Short, so that it does not stretch the layout.
    const bool is_name = !text.contains('(') && !text.contains(' ');
    return constant_expression("‹" + (is_name ? text.section('.', -1) : QString("…")) + "›");
}

Expression JobScope::compile_condition(const QString& text, const QString& place) {
    Expression condition = compile(text, place);
    return is_draft() ? Expression() : condition;
}

void JobScope::find_groups() {
    // A group's key or condition that asks for the groups meets those found so far.
    grouped_ = true;
    position = {};
    std::vector<std::vector<int>>& levels = groups_.starts;
    levels = {{0}};
    last_group_.assign(1, 0);
    for (const Group& group : layout_.groups) {
        std::vector<Expression> key;
        if (!is_draft() && !group.by.isEmpty())
            key = at_place(group.place, [&] { return compile_expressions(group.by, *this); });
        if (!holds(compile_condition(group.when, group.place))) {
            groups_.left_out.insert(int(levels.size()));
            key.clear();
        }
        std::vector<int> starts;
        std::vector<Value> previous;
        const std::vector<int>& outer = levels.back();
        auto next_outer = outer.begin();
        for (position.row = 0; position.row < std::max(1, row_count()); ++position.row) {
            std::vector<Value> current = key.empty() ? std::vector<Value>() : evaluate_all(key, row());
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
    std::size_t& group = last_group_[level];
    const auto holds = [&](std::size_t index) {
        return index < starts.size() && starts[index] <= row && (index + 1 == starts.size() || row < starts[index + 1]);
    };
    // Rows are mostly asked for in order, so the group is the last one found or the next.
    if (!holds(group)) {
        if (holds(group + 1))
            ++group;
        else
            group = std::size_t(std::ranges::upper_bound(starts, row) - starts.begin()) - 1;
    }
    return group;
}

int JobScope::level_starting_at(int row) const {
    int level = 1;
    const std::vector<std::vector<int>>& starts = grouped().starts;
    while (level < int(starts.size()) && row < row_count() && starts[level][group_of(level, row)] != row)
        ++level;
    return level;
}

std::pair<int, int> JobScope::range(int level) const {
    level = std::clamp(level, 0, int(grouped().starts.size()) - 1);
    const std::vector<int>& starts = grouped().starts[level];
    const std::size_t group = group_of(level, position.row);
    return {starts[group], group + 1 == starts.size() ? row_count() : starts[group + 1]};
}

Value JobScope::value_at(const Expression& expression, int row) {
    const int current = std::exchange(position.row, row);
    Value value = expression(this->row());
    position.row = current;
    return value;
}

Expression JobScope::name(const QString& name) {
    if (Expression found = defined(name))
        return found;
    if (Expression field = field_expression(*job_->schema, name))
        return field;
    if (const auto value = job_->values.find(name); value != job_->values.end())
        return constant_expression(value->second);
    const qsizetype dot = name.indexOf('.');
    if (dot < 0)
        return engine_name(name);
    const QString owner = name.left(dot);
    const QString field = name.mid(dot + 1);
    if (const auto record = job_->records.find(owner); record != job_->records.end())
        if (const Expression read = field_expression(*record->second.schema(), field))
            return constant_expression(read(record->second));
    if (const auto lookup = job_->lookups.find(owner); lookup != job_->lookups.end())
        return looked_up(lookup->second, field);
    return engine_name(name);
}

/// Within its own definition a name means what it would mean without it.
Expression JobScope::defined(const QString& name) {
    const auto definition = layout_.defines.find(name);
    if (definition == layout_.defines.end() || being_defined_.contains(name))
        return {};
    if (!defined_.contains(name)) {
        being_defined_.insert(name);
        defined_[name] = read_expression(definition->second).compile(*this);
        being_defined_.erase(name);
    }
    return [&compiled = defined_[name]](const Row& row) { return compiled(row); };
}

Expression JobScope::engine_name(const QString& name) {
    for (const auto& [word, member] :
         {std::pair{"PAGE", &Position::page}, {"PAGES", &Position::pages}, {"COPY", &Position::copy}})
        if (name == word)
            return [this, member = member](const Row&) { return position.*member; };
    if (name == "ROW_NUMBER")
        return [this](const Row&) { return position.row + 1; };
    if ((name != "REPORT_TITLE" && name != "REPORT_SELECTION") || !being_defined_.insert(name).second)
        return {};
    Expression text = compile_text(name == "REPORT_TITLE" ? layout_.title : layout_.selection, layout_.name, *this);
    being_defined_.erase(name);
    return text;
}

Expression JobScope::looked_up(const PrintJob::Lookup& lookup, const QString& field) {
    const Expression read = field_expression(*lookup.schema, field);
    if (!read)
        return {};
    FieldScope own_fields(*lookup.schema);
    const std::vector<Expression> key = compile_expressions(lookup.key, own_fields);
    auto values = std::make_shared<std::map<std::vector<Value>, Value>>();
    for (const Row& row : lookup.rows)
        values->emplace(evaluate_all(key, row), read(row));
    return [values, by = compile_expressions(lookup.by, *this), blank = read(Row(lookup.schema))](const Row& row) {
        const auto found = values->find(evaluate_all(by, row));
        return found == values->end() ? blank : found->second;
    };
}

Expression JobScope::function(const QString& name, const std::vector<Expression>& arguments) {
    const Translator* translator = &job_->translator;
    using Values = const std::vector<Value>&;
    if (const auto own = job_->functions.find(name); own != job_->functions.end())
        return call_expression(own->second, arguments);
    if (name == "TX" && arguments.size() == 1)
        return call_expression([translator](Values v) { return translator->tx(v[0].to_text()); }, arguments);
    if (name == "JAZ" && arguments.size() == 3)
        return call_expression(
            [translator](Values v) { return translator->jaz(v[0].to_text(), v[1].to_text(), v[2].to_text()); },
            arguments);
    if (name == "STARTS" && arguments.size() == 1)
        return call_expression([this](Values v) { return range(v[0].to_int()).first == position.row; }, arguments);
    return aggregate(name, arguments);
}

Expression JobScope::aggregate(const QString& name, const std::vector<Expression>& arguments) {
    const std::size_t operands = name == "COUNT" ? 0 : 1;
    if (arguments.size() != operands && arguments.size() != operands + 1)
        return {};
    Expression level = [this](const Row&) { return position.level; };
    if (arguments.size() > operands)
        level = arguments.back();
    else if (name == "RUNNING")
        level = constant_expression(0);

    if (name == "COUNT")
        return sum(constant_expression(1), level, false);
    if (name == "SUM" || name == "RUNNING")
        return sum(arguments.front(), level, name == "RUNNING");
    if (name == "FIRST" || name == "LAST")
        return [this, operand = arguments.front(), level, last = name == "LAST"](const Row& row) {
            const auto [first, end] = range(level(row).to_int());
            return value_at(operand, last ? std::max(first, end - 1) : first);
        };
    if (name == "LOWEST" || name == "HIGHEST")
        return [this, operand = arguments.front(), level, highest = name == "HIGHEST"](const Row& row) {
            const auto [first, end] = range(level(row).to_int());
            Value best = value_at(operand, first);
            for (int index = first + 1; index < end; ++index)
                if (Value value = value_at(operand, index); highest ? value > best : value < best)
                    best = std::move(value);
            return best;
        };
    return {};
}

/// Every so many rows a sum keeps the sum up to there, and it finds the sum up to any other row from the nearest place
/// below that it knows, so that its memory hardly grows with the rows.
constexpr int rows_between_kept_sums = 64;

struct JobScope::RunningSum {
    Expression addend;
    /// Up to each multiple of `rows_between_kept_sums`, from 0 for none; empty until it is needed.
    std::vector<Decimal> kept;
    int summed = 0; ///< The rows that `total` holds, from the first.
    Decimal total;  ///< Up to `summed`.
    bool being_summed = false;
    /// Sums up to rows that were asked lately, such as the first rows of the groups being printed.
    struct Known {
        int row = -1;
        Decimal sum;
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

Decimal JobScope::sum_before(RunningSum& sum, int row) {
    if (row == sum.summed)
        return sum.total;
    // From the nearest sum known below the row.
    int from = row - row % rows_between_kept_sums;
    Decimal value = sum.kept[std::size_t(from / rows_between_kept_sums)];
    RunningSum::Known* oldest = &sum.known.front();
    for (RunningSum::Known& known : sum.known) {
        if (known.row == row) {
            known.used = ++sum.uses;
            return known.sum;
        }
        if (known.row > from && known.row < row) {
            from = known.row;
            value = known.sum;
        }
        if (known.used < oldest->used)
            oldest = &known;
    }
    const bool was_feeding = std::exchange(feeding_, true);
    for (int index = from; index < row; ++index)
        value = value + value_at(sum.addend, index).to_decimal();
    feeding_ = was_feeding;
    *oldest = {row, value, ++sum.uses};
    return value;
}

Decimal JobScope::zero_of(const Expression& addend) {
    return Decimal().rounded(value_at(addend, 0).to_decimal().decimals());
}

/// The sums behind by the most advance together to the row `to`, in one run through the rows.
void JobScope::sum_rows(int to) {
    std::vector<std::shared_ptr<RunningSum>> waiting;
    const bool was_feeding = std::exchange(feeding_, true);
    int from = to;
    for (const std::weak_ptr<RunningSum>& known : running_sums_)
        if (const auto sum = known.lock(); sum && !sum->being_summed && (!sum->is_started() || sum->summed < to)) {
            if (!sum->is_started())
                sum->start(zero_of(sum->addend));
            from = std::min(from, sum->summed);
            waiting.push_back(sum);
        }
    for (const auto& sum : waiting)
        sum->being_summed = true;
    const int current = position.row;
    for (position.row = from; position.row < to; ++position.row) {
        const Row read = row();
        for (const auto& sum : waiting)
            if (sum->summed == position.row)
                sum->add(sum->addend(read).to_decimal());
    }
    position.row = current;
    for (const auto& sum : waiting)
        sum->being_summed = false;
    feeding_ = was_feeding;
    fed_rows_ = std::max(fed_rows_, to);
}

void JobScope::feed_sums(int index, const Row& read) {
    feeding_ = true;
    const int current = std::exchange(position.row, index);
    for (const std::weak_ptr<RunningSum>& known : running_sums_) {
        const auto sum = known.lock();
        if (!sum || sum->being_summed)
            continue;
        if (index == 0 && !sum->is_started())
            sum->start(zero_of(sum->addend));
        if (!sum->is_started() || sum->summed != index)
            continue;
        sum->being_summed = true;
        sum->add(sum->addend(read).to_decimal());
        sum->being_summed = false;
    }
    position.row = current;
    feeding_ = false;
    fed_rows_ = index + 1;
}

/// Keeps the sum up to every so many rows, so that any group's sum is a subtraction and a few rows added, on whichever
/// page it is asked for.
Expression JobScope::sum(Expression addend, Expression level, bool running) {
    auto kept = std::make_shared<RunningSum>(RunningSum{.addend = std::move(addend)});
    running_sums_.push_back(kept);
    return [=, this](const Row& row) -> Value {
        const auto [first, end] = range(level(row).to_int());
        const int last = running ? std::min(position.row + 1, end) : end;
        if (!kept->is_started() || kept->summed < last) {
            if (kept->being_summed) {
                // A sum within the addend of another sum.
                RunningSum whole{.addend = kept->addend, .being_summed = true};
                whole.start(zero_of(whole.addend));
                for (int index = 0; index < row_count(); ++index)
                    whole.add(value_at(whole.addend, index).to_decimal());
                *kept = std::move(whole);
            } else {
                sum_rows(last);
            }
        }
        return sum_before(*kept, last) - sum_before(*kept, first);
    };
}

}
