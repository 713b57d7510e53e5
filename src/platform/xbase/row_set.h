#pragma once

#include "platform/xbase/row.h"

#include <functional>
#include <optional>
#include <span>

namespace vorn {

enum class Deleted { Hidden, Shown };

/// One level of a sort. Texts sort by the Czech collation; rows with equal keys stay in record order.
struct SortKey {
    SortKey(const AnyField& field, bool descending = false);
    SortKey(QString name, bool descending = false);
    /// A computed key.
    SortKey(std::function<Value(const Row&)> compute, bool descending = false);

    QString name;
    std::function<Value(const Row&)> compute;
    bool descending = false;
};
using Order = std::vector<SortKey>;

inline SortKey descending(const AnyField& field) {
    return {field, true};
}

using RowFilter = std::function<bool(const Row&)>;
/// The row lives only for the call; copy it to keep it.
using RowVisitor = std::function<void(const Row&)>;

struct TagQuery;

/// Numbered rows of one schema: a table, or rows computed in memory. Grids, reports and spreadsheets read this.
///
/// Every read sees what is stored at that moment, so there is nothing to refresh. Deleted rows are hidden unless asked
/// for. A failed read or write throws. Keys match exactly, trailing blanks aside.
class RowSet {
public:
    virtual ~RowSet() = default;

    virtual const SchemaPointer& schema() const = 0;
    bool has_field(const AnyField& field) const { return schema()->has_field(field); }
    bool has_field(const QString& name) const { return schema()->has_field(name); }

    /// The highest record number; deleted rows count.
    virtual RecordNumber record_count() const = 0;
    /// The row with that number, deleted or not.
    virtual Row read(RecordNumber number) const = 0;
    /// The rows with these numbers in this order, as `read` gives them but all seen at one moment, which costs a table
    /// far less than a read each.
    virtual std::vector<Row> read_each(std::span<const RecordNumber> numbers) const;

    /// Visits the rows in record order. The visitor may write to this row set; rows appended meanwhile are not visited.
    void scan(const RowVisitor& visit, Deleted deleted = Deleted::Hidden) const;
    /// Likewise, until the visitor answers false.
    virtual void scan_while(const RowFilter& visit, Deleted deleted = Deleted::Hidden) const = 0;
    std::vector<Row> rows(const RowFilter& filter = {}, const Order& order = {}) const;
    std::optional<Row> first(const RowFilter& filter = {}) const;
    int count(const RowFilter& filter = {}) const;
    bool is_empty() const { return !first(); }
    Decimal sum(const Field<Decimal>& field, const RowFilter& filter = {}) const;
    /// The numbers of the rows that pass the filter, in the given order.
    virtual std::vector<RecordNumber> record_numbers(const RowFilter& filter = {}, const Order& order = {},
                                                     Deleted deleted = Deleted::Hidden) const;

    // Look-ups by tag. Any field can serve as one: it is built on first use and kept current from then on.
    std::optional<Row> find(const AnyField& tag, const Value& key, Deleted deleted = Deleted::Hidden) const;
    std::optional<Row> find(const QString& tag, const Value& key, Deleted deleted = Deleted::Hidden) const;
    /// For each key what `find` gives, all seen at one moment.
    std::vector<std::optional<Row>> find_each(const AnyField& tag, std::span<const Value> keys,
                                              Deleted deleted = Deleted::Hidden) const;
    /// All rows with that key, in record order.
    std::vector<Row> find_all(const AnyField& tag, const Value& key, Deleted deleted = Deleted::Hidden) const;
    /// The rows whose key lies from `low` to `high` inclusive, in key order.
    std::vector<Row> find_range(const AnyField& tag, const Value& low, const Value& high) const;
    /// The last row in key order whose key lies from `low` to `high` inclusive and that passes the filter.
    std::optional<Row> find_last(const AnyField& tag, const Value& low, const Value& high,
                                 const RowFilter& filter = {}) const;
    /// The first row whose key is not below `key`.
    std::optional<Row> find_near(const AnyField& tag, const Value& key) const;
    /// The last row in the tag's order.
    std::optional<Row> find_highest(const AnyField& tag) const;

    Row blank() const { return Row(schema()); }
    /// Adds a row at the end and returns it as stored. A row of another schema is copied by field name.
    virtual Row append(const Row& row) = 0;
    void append_from(const RowSet& source, const RowFilter& filter = {});
    /// Writes the changed fields of a row that was read from here. Afterwards `row` is the row as stored.
    virtual void update(Row& row) = 0;
    void update(Row&& row) { update(row); }
    void remove(const Row& row) { set_deleted(row.number(), true); }
    void recall(const Row& row) { set_deleted(row.number(), false); }
    virtual void set_deleted(RecordNumber number, bool deleted) = 0;
    /// Marks the matching rows deleted and returns how many they were.
    int remove_where(const RowFilter& filter);
    /// Runs writes to this row set as one transaction, where transactions apply.
    virtual void all_or_nothing(const std::function<void()>& writes) { writes(); }

    /// A number that differs after any change, by whichever station.
    virtual std::uint64_t revision() const = 0;
    /// The records that changed since the rows stood at `seen`, by whichever station, where the row set can tell them;
    /// nothing where it cannot, and then any row may have changed. `seen` then stands at now.
    virtual std::optional<std::vector<RecordNumber>> changed_since(std::uint64_t& seen) const;
    /// A number that differs once record numbers have come to mean other rows, as after a pack.
    virtual std::uint64_t numbering() const = 0;

private:
    virtual std::vector<Row> look_up(const TagQuery& query) const = 0;
    /// What `look_up` gives for each query.
    virtual std::vector<std::vector<Row>> look_up_each(const std::vector<TagQuery>& queries) const;
    std::optional<Row> look_up_one(TagQuery query) const;
};

/// Splits rows into the groups that agree on all keys, in key order.
std::vector<std::vector<Row>> group_rows(std::vector<Row> rows, const Order& keys);
void sort_rows(std::vector<Row>& rows, const Order& order);

}
