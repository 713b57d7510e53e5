#pragma once

#include "platform/xbase/storage/sorted_keys.h"

#include <climits>
#include <map>
#include <set>
#include <unordered_map>

namespace vorn {

/// A look-up by one column. An empty bound is open.
struct TagQuery {
    int column;
    std::optional<Value> low;
    std::optional<Value> high;
    bool exact = false; ///< Both bounds are the one key sought.
    bool backwards = false;
    size_t limit = SIZE_MAX;
    Deleted deleted = Deleted::Hidden;
};

/// The record numbers of a row set in the order of one column: those sorted when it was built, and beside them the few
/// that have changed since. So a save costs the same however large the table is.
class Tag {
public:
    struct Entry {
        std::string key;
        RecordNumber number;
        auto operator<=>(const Entry&) const = default;
    };

    /// Finding equal texts needs no collation, and such a tag is built several times faster without.
    Tag(SchemaPointer schema, int column, bool collated, const std::function<void(const RowVisitor&)>& all_rows);

    std::string key_of(const Value& value) const;
    void set(const Row& row, const Row* before);
    void erase(RecordNumber number);
    /// Whether so much has changed that building it again is cheaper than carrying on.
    bool is_worn() const;
    /// The nearest entry beyond the given one.
    std::optional<Entry> next(const Entry& from, bool backwards) const;

private:
    void make_key(std::string& key, const Row& row) const;
    bool is_superseded(RecordNumber number) const { return size_t(number) < superseded_.size() && superseded_[number]; }

    SchemaPointer schema_;
    int column_;
    bool plain_text_;
    SortedKeys built_;
    std::vector<bool> superseded_;
    std::set<Entry> changed_;
    std::unordered_map<RecordNumber, std::set<Entry>::iterator> changed_by_number_;
};

/// The tags that have been asked for over one collection of rows.
class TagSet {
public:
    using Source = std::function<void(const RowVisitor&)>;

    /// The tag that serves the query, built from `all_rows` when there is none yet.
    const Tag& tag_for(const TagQuery& query, const SchemaPointer& schema, const Source& all_rows);
    bool is_empty() const { return tags_.empty(); }
    /// Knowing the row as it was `before` spares the tags whose key is the same.
    void set(const Row& row, const Row* before = nullptr);
    void erase(RecordNumber number);
    void clear() { tags_.clear(); }

private:
    std::map<std::pair<int, bool>, Tag> tags_;
};

/// Answers a query from a tag. Where newer rows lie over the tagged ones, `newer` is their tag and `is_covered` tells
/// which of the older no longer count.
std::vector<Row> run_query(const TagQuery& query, const Tag& tag, const std::function<Row(RecordNumber)>& read,
                           const Tag* newer = nullptr, const std::function<bool(RecordNumber)>& is_covered = {});

}
