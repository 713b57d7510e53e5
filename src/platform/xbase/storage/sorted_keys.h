#pragma once

#include "platform/xbase/row_set.h"

#include <string>

namespace vorn {

/// Appends bytes whose plain order is the order of the values. No key is the beginning of another.
void append_key(std::string& key, const Value& value);
void append_key(std::string& key, const Row& row, int column);

/// Makes the compound keys of an Order.
class OrderKeys {
public:
    explicit OrderKeys(const Order& order) : order_(order), columns_(order.size()) {}
    /// Valid until the next call.
    const std::string& of(const Row& row);

private:
    const Order& order_;
    SchemaPointer schema_;
    std::vector<int> columns_;
    std::string key_;
};

/// Numbers sorted by byte keys, equal keys by number. It is compact and quick for millions: the beginning of a key lies
/// in its entry, and the rest is looked at only to break a tie.
class SortedKeys {
public:
    void add(std::string_view key, int number);
    void sort();

    size_t size() const { return entries_.size(); }
    int number(size_t index) const { return entries_[index].number; }
    std::string key(size_t index) const;
    /// The index of the first entry that is not before that key and number.
    size_t lower_bound(std::string_view key, int number) const;

private:
    struct Entry {
        quint64 high; ///< With `low`: the first fifteen bytes of the key, then its length up to sixteen.
        quint64 low;
        quint32 tail; ///< Where the rest of the key lies in `tails_`, after its length; 0 without a rest.
        int number;
    };

    static Entry head_of(std::string_view key, int number);
    std::string_view tail_of(const Entry& entry) const;

    std::vector<Entry> entries_;
    std::string tails_ = std::string(sizeof(quint32), '\0');
};

}
