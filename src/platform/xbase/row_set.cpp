/*
 * Builds the shared reading, searching and bulk writing of row sets on the few operations that
 * each kind supplies. Filters and totals run over `scan_while`; searches by tag are phrased as a
 * `TagQuery` and handed to `look_up`; bulk writes run inside `all_or_nothing`. Sorting and
 * grouping work on keys computed once per row and paired with a number that leads back to the row.
 */
#include "platform/xbase/row_set.h"

#include "platform/xbase/storage/tag.h"

namespace vorn {
namespace {

// The numbers in the result are places in `rows`, counted from 0, not record numbers.
SortedKeys sorted_places(const std::vector<Row>& rows, const Order& order) {
    OrderKeys keys(order);
    SortedKeys sorted;
    for (size_t i = 0; i < rows.size(); ++i)
        sorted.add(keys.of(rows[i]), int(i));
    sorted.sort();
    return sorted;
}

TagQuery exact(int column, const Value& key, Deleted deleted) {
    return {.column = column, .low = key, .exact = true, .deleted = deleted};
}

}

// Keeps just the field's name, so the key can serve rows of different schemas; `compute` stays
// empty.
SortKey::SortKey(const AnyField& field, bool descending) : name(field.name), descending(descending) {}

SortKey::SortKey(QString name, bool descending) : name(std::move(name)), descending(descending) {}

SortKey::SortKey(std::function<Value(const Row&)> compute, bool descending)
    : compute(std::move(compute)), descending(descending) {}

void RowSet::scan(const RowVisitor& visit, Deleted deleted) const {
    scan_while(
        [&](const Row& row) {
            visit(row);
            return true;
        },
        deleted);
}

std::optional<std::vector<RecordNumber>> RowSet::changed_since(std::uint64_t& seen) const {
    const std::uint64_t now = revision();
    // Moves `seen` to now in either case. An empty list means that nothing changed, no list that
    // anything may have: with `seen` at 4 and the revision at 6 the answer is no list, and an
    // immediate second call gives an empty one.
    if (std::exchange(seen, now) == now)
        return std::vector<RecordNumber>{};
    return std::nullopt;
}

std::vector<Row> RowSet::rows(const RowFilter& filter, const Order& order) const {
    std::vector<Row> found;
    scan([&](const Row& row) {
        if (!filter || filter(row))
            found.push_back(row);
    });
    // Rows are copied as they are visited and sorted afterwards; an empty order leaves them in
    // record order.
    sort_rows(found, order);
    return found;
}

std::optional<Row> RowSet::first(const RowFilter& filter) const {
    std::optional<Row> found;
    scan_while([&](const Row& row) {
        if (!filter || filter(row))
            found = row;
        // Answers false once a row is found, which ends the scan.
        return !found;
    });
    return found;
}

int RowSet::count(const RowFilter& filter) const {
    int count = 0;
    scan([&](const Row& row) { count += !filter || filter(row); });
    return count;
}

Decimal RowSet::sum(const Field<Decimal>& field, const RowFilter& filter) const {
    // Starts from a zero with the field's decimals, which is also the answer when no row passes.
    Decimal sum = Decimal::from_units(0, field.decimals);
    scan([&](const Row& row) {
        if (!filter || filter(row))
            sum += row[field];
    });
    return sum;
}

std::vector<RecordNumber> RowSet::record_numbers(const RowFilter& filter, const Order& order, Deleted deleted) const {
    std::vector<RecordNumber> numbers;
    OrderKeys keys(order);
    SortedKeys sorted;
    scan(
        [&](const Row& row) {
            if (filter && !filter(row))
                return;
            // Without an order the numbers go straight to the result and `sorted` stays empty, so
            // the loop below adds nothing. With one, only keys and numbers are held, not whole
            // rows.
            if (order.empty())
                numbers.push_back(row.number());
            else
                sorted.add(keys.of(row), row.number());
        },
        deleted);
    sorted.sort();
    for (size_t i = 0; i < sorted.size(); ++i)
        numbers.push_back(sorted.number(i));
    return numbers;
}

// The plain way, one `read` per number: order and duplicates are kept, and one failing read fails
// the whole call.
std::vector<Row> RowSet::read_each(std::span<const RecordNumber> numbers) const {
    std::vector<Row> rows;
    rows.reserve(numbers.size());
    for (const RecordNumber number : numbers)
        rows.push_back(read(number));
    return rows;
}

// Answers stand in the order of the queries, which `find_each` relies on to match rows to keys.
std::vector<std::vector<Row>> RowSet::look_up_each(const std::vector<TagQuery>& queries) const {
    std::vector<std::vector<Row>> found;
    found.reserve(queries.size());
    for (const TagQuery& query : queries)
        found.push_back(look_up(query));
    return found;
}

std::vector<std::optional<Row>> RowSet::find_each(const AnyField& tag, std::span<const Value> keys,
                                                  Deleted deleted) const {
    const int column = schema()->require(tag);
    std::vector<TagQuery> queries;
    queries.reserve(keys.size());
    for (const Value& key : keys) {
        queries.push_back(exact(column, key, deleted));
        queries.back().limit = 1;
    }
    std::vector<std::optional<Row>> rows;
    rows.reserve(keys.size());
    // Each key gets an entry, empty when no row matched, so the result lines up with `keys` even
    // when a key repeats.
    for (std::vector<Row>& found : look_up_each(queries))
        rows.push_back(found.empty() ? std::nullopt : std::optional(std::move(found.front())));
    return rows;
}

std::optional<Row> RowSet::look_up_one(TagQuery query) const {
    query.limit = 1;
    std::vector<Row> found = look_up(query);
    return found.empty() ? std::nullopt : std::optional(std::move(found.front()));
}

std::optional<Row> RowSet::find(const AnyField& tag, const Value& key, Deleted deleted) const {
    return look_up_one(exact(schema()->require(tag), key, deleted));
}

std::optional<Row> RowSet::find(const QString& tag, const Value& key, Deleted deleted) const {
    return look_up_one(exact(schema()->require(tag), key, deleted));
}

std::vector<Row> RowSet::find_all(const AnyField& tag, const Value& key, Deleted deleted) const {
    return look_up(exact(schema()->require(tag), key, deleted));
}

std::vector<Row> RowSet::find_range(const AnyField& tag, const Value& low, const Value& high) const {
    return look_up({.column = schema()->require(tag), .low = low, .high = high});
}

std::optional<Row> RowSet::find_last(const AnyField& tag, const Value& low, const Value& high,
                                     const RowFilter& filter) const {
    // Mostly the last row passes, so the rows are read from the end, a few more each time.
    for (std::size_t limit = 1;; limit *= 4) {
        // Each round starts again from the end with a limit of 1, 4, 16 and so on, so the filter
        // may see the same row more than once.
        const std::vector<Row> found =
            look_up({.column = schema()->require(tag), .low = low, .high = high, .backwards = true, .limit = limit});
        for (const Row& row : found)
            if (!filter || filter(row))
                return row;
        // Fewer rows than asked for means that the range is exhausted. With 3 rows that all fail,
        // the first round gets 1 of 1 and goes on, the second gets 3 of 4 and stops.
        if (found.size() < limit)
            return std::nullopt;
    }
}

std::optional<Row> RowSet::find_near(const AnyField& tag, const Value& key) const {
    // Neither `exact` nor an upper bound is set, so the first row at or above the key answers.
    return look_up_one({.column = schema()->require(tag), .low = key});
}

std::optional<Row> RowSet::find_highest(const AnyField& tag) const {
    // With no bounds, reading backwards for one row yields the last.
    return look_up_one({.column = schema()->require(tag), .backwards = true});
}

void RowSet::append_from(const RowSet& source, const RowFilter& filter) {
    // Where `all_or_nothing` is not overridden, as in MemoryRows, it just runs the writes, and
    // rows appended before a failure stay.
    all_or_nothing([&] {
        source.scan([&](const Row& row) {
            if (!filter || filter(row))
                append(row);
        });
    });
}

int RowSet::remove_where(const RowFilter& filter) {
    std::vector<RecordNumber> numbers;
    all_or_nothing([&] {
        // The numbers are gathered before the first deletion, and inside the transaction so that
        // both steps belong to it. Rows already deleted are hidden here and hence not counted.
        numbers = record_numbers(filter);
        for (const RecordNumber number : numbers)
            set_deleted(number, true);
    });
    return int(numbers.size());
}

std::vector<std::vector<Row>> group_rows(std::vector<Row> rows, const Order& keys) {
    const SortedKeys sorted = sorted_places(rows, keys);
    std::vector<std::vector<Row>> groups;
    for (size_t i = 0; i < sorted.size(); ++i) {
        // Equal keys are neighbours after the sort, so a new group starts wherever the key differs
        // from the one before: keys B, A, B give the groups A and B, B. No rows give no groups.
        if (i == 0 || sorted.key(i) != sorted.key(i - 1))
            groups.emplace_back();
        groups.back().push_back(std::move(rows[sorted.number(i)]));
    }
    return groups;
}

void sort_rows(std::vector<Row>& rows, const Order& order) {
    if (order.empty())
        return;
    const SortedKeys sorted = sorted_places(rows, order);
    std::vector<Row> result;
    result.reserve(rows.size());
    // Each place occurs once in `sorted`, so every row can be moved out instead of copied.
    for (size_t i = 0; i < sorted.size(); ++i)
        result.push_back(std::move(rows[sorted.number(i)]));
    rows = std::move(result);
}

}
