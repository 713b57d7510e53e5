/*
 * Turns values into byte strings that compare as the values do, and sorts numbers by them.
 * append_key writes a rank byte and then the value's bytes; OrderKeys::of joins one such part for
 * each item of the Order and inverts the descending ones. SortedKeys splits each finished key
 * between an entry and a shared string, and needs sort() after the last add() before lower_bound()
 * can search.
 */
#include "platform/xbase/storage/sorted_keys.h"

#include "platform/base/collation.h"
#include "platform/xbase/storage/row_storage.h"

#include <charconv>

namespace vorn {
namespace {

constexpr size_t head_length = 15;

/// The first byte of a key.
enum Rank : char { Nothing, Logical, Negative, Zero, Positive, Text, Moment };

// Reverses the order of keys that differ within these bytes. A key that began another would still
// sort first, hence the rule that none does.
void invert(std::string& key, size_t from) {
    for (size_t i = from; i < key.size(); ++i)
        key[i] = char(~key[i]);
}

/// The count of digits before the point, then the significant digits: so 1.5 and 1.50 have one key.
void append_number(std::string& key, const Decimal& number) {
    key += number.is_zero() ? Zero : number.sign() < 0 ? Negative : Positive;
    if (number.is_zero())
        return;
    const Decimal::Units units = number.abs().units();
    char buffer[40];
    std::string_view digits;
    if (units <= std::numeric_limits<quint64>::max())
        digits = {buffer, std::to_chars(buffer, std::end(buffer), quint64(units)).ptr};
    else
        digits = {buffer, Decimal::from_units(units, 0).to_bytes().copy(buffer, sizeof buffer)};

    const size_t start = key.size();
    // With the offset, small fractions do not go below zero: 0.05 has one digit and two decimals,
    // which gives max_decimals - 1. Both 1.5 (15, one decimal) and 1.50 (150, two) give
    // max_decimals + 1.
    key += char(Decimal::max_decimals + int(digits.size()) - number.decimals());
    key += digits.substr(0, digits.find_last_not_of('0') + 1);
    // The end mark sorts below every digit, so 1.5 comes before 1.52; inverted it sorts above
    // them, so -1.5 comes after -1.52.
    key += '\0';
    if (number.sign() < 0)
        invert(key, start);
}

// The highest byte goes first, so that 255 (00 00 00 FF) sorts before 256 (00 00 01 00).
void append_big_endian(std::string& key, quint32 number) {
    const quint32_be swapped(number);
    key.append(bytes_of(swapped).data(), sizeof swapped);
}

std::string_view rest_of(std::string_view key) {
    return key.substr(std::min(key.size(), head_length));
}

}

void append_key(std::string& key, const Value& value) {
    switch (value.type()) {
    case Value::Type::Empty:
        key += Nothing;
        break;
    case Value::Type::Logical:
        key += {Logical, char(value.to_bool())};
        break;
    case Value::Type::Number:
        append_number(key, value.to_decimal());
        break;
    case Value::Type::Text:
        key += Text;
        key += collation::sort_key(value.to_text());
        break;
    case Value::Type::Date:
    case Value::Type::DateTime:
        const DateTime moment = value.to_date_time();
        key += Moment;
        append_big_endian(key, moment.date().julian_day());
        append_big_endian(key, moment.milliseconds());
    }
}

void append_key(std::string& key, const Row& row, int column) {
    if (const RecordFormat* format = row.schema()->format(); format && format->code_page == CodePage::Windows1250) {
        // Only a column that cannot be null takes this short way past Value. Its bytes must equal
        // those of the general way, or keys of the two would not compare.
        if (const StoredField& field = format->fields[column]; field.type == FieldType::Text && field.null_bit < 0) {
            key += Text;
            collation::append_sort_key(key, field.text_bytes(RowStorage::record(row).constData()));
            return;
        }
    }
    append_key(key, row.value(column));
}

const std::string& OrderKeys::of(const Row& row) {
    if (row.schema() != schema_) {
        for (size_t i = 0; i < order_.size(); ++i)
            columns_[i] = order_[i].compute ? -1 : row.schema()->require(order_[i].name);
        // Set last, so that if require() throws, the next call looks the columns up again.
        schema_ = row.schema();
    }
    key_.clear();
    for (size_t i = 0; i < order_.size(); ++i) {
        const size_t start = key_.size();
        if (order_[i].compute)
            append_key(key_, order_[i].compute(row));
        else
            append_key(key_, row, columns_[i]);
        if (order_[i].descending)
            invert(key_, start);
    }
    return key_;
}

SortedKeys::Entry SortedKeys::head_of(std::string_view key, int number) {
    char bytes[head_length + 1] = {};
    key.copy(bytes, head_length);
    // The length tells apart keys that the zero padding makes alike: "A" gets 1 and "A" with a
    // zero byte gets 2. Sixteen means that a rest follows.
    bytes[head_length] = char(std::min(key.size(), head_length + 1));
    return {qFromBigEndian<quint64>(bytes), qFromBigEndian<quint64>(bytes + sizeof(quint64)), 0, number};
}

// Offset 0 leads to the four zero bytes that tails_ starts with, which read as an empty rest.
std::string_view SortedKeys::tail_of(const Entry& entry) const {
    const char* tail = tails_.data() + entry.tail;
    return {tail + sizeof(quint32), qFromUnaligned<quint32>(tail)};
}

void SortedKeys::add(std::string_view key, int number) {
    Entry entry = head_of(key, number);
    if (const std::string_view rest = rest_of(key); !rest.empty()) {
        entry.tail = quint32(tails_.size());
        tails_.append(bytes_of(quint32(rest.size())).data(), sizeof(quint32)).append(rest);
    }
    entries_.push_back(entry);
}

void SortedKeys::sort() {
    std::sort(entries_.begin(), entries_.end(), [this](const Entry& a, const Entry& b) {
        if (a.high != b.high)
            return a.high < b.high;
        if (a.low != b.low)
            return a.low < b.low;
        // Equal heads include equal length bytes, so if one entry has a rest, both have.
        const int order = a.tail ? tail_of(a).compare(tail_of(b)) : 0;
        return order != 0 ? order < 0 : a.number < b.number;
    });
}

std::string SortedKeys::key(size_t index) const {
    const Entry& entry = entries_[index];
    char bytes[head_length + 1];
    qToBigEndian(entry.high, bytes);
    qToBigEndian(entry.low, bytes + sizeof(quint64));
    // A key of 20 bytes has 16 as its length byte: 15 bytes come from the head and 5 from the
    // tail.
    return std::string(bytes, std::min(size_t(bytes[head_length]), head_length)).append(tail_of(entry));
}

// Compares exactly as sort() does, and gives size() when every entry is before the key and number.
size_t SortedKeys::lower_bound(std::string_view key, int number) const {
    const Entry sought = head_of(key, number);
    const auto is_before = [&](const Entry& entry) {
        if (entry.high != sought.high)
            return entry.high < sought.high;
        if (entry.low != sought.low)
            return entry.low < sought.low;
        const int order = tail_of(entry).compare(rest_of(key));
        return order != 0 ? order < 0 : entry.number < number;
    };
    return std::partition_point(entries_.begin(), entries_.end(), is_before) - entries_.begin();
}

}
