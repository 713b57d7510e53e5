/*
 * Keeps rows in a temporary file as packed bytes and finds them again through the list of row ends
 * in memory. Appending packs one row into a scratch buffer with put(), writes it out and notes
 * where it ends. Reading fetches a run of rows in one piece and unpacks it with take(). Rows carry
 * no separators or column names, so put() and take() must agree byte for byte, and the schema says
 * how many values make a row. Reordering copies the packed bytes without unpacking a value.
 */
#include "platform/xbase/row_spool.h"

#include "platform/base/error.h"

#include <algorithm>
#include <cstring>

namespace vorn {
namespace {

constexpr qsizetype buffered_bytes = ByteSpool::buffered_bytes;
/// Rows read together may have this much between them that nobody asked for.
constexpr qint64 widest_gap_bytes = 16 * 1024;
/// The type of a number whose units take more than 64 bits bears this bit as well.
constexpr char wide_number = char(0x40);

// Writes the bytes of the value as they lie in memory. No portable layout is needed, because the
// same process reads them back.
template <class T>
void put_raw(QByteArray& bytes, const T& value) {
    bytes.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Copies instead of casting the pointer, because a value may start at an odd address, and moves
// `at` past what it took.
template <class T>
T take_raw(const char*& at) {
    T value;
    std::memcpy(&value, at, sizeof value);
    at += sizeof value;
    return value;
}

// Day 0 gives the empty date without passing through the conversion.
Date from_julian_day(qint32 day) {
    return day == 0 ? Date() : Date::from_julian_day(day);
}

}

RowSpool::RowSpool(SchemaPointer schema) : schema_(std::move(schema)), columns_(int(schema_->columns().size())) {
    invariant(!schema_->format(), "Do odkládacího souboru se ukládají jen řádky počítané v paměti.");
    // With this leading 0 the row at n lies between ends_[n] and ends_[n + 1], the first row needs
    // no case of its own, and size() is one less than the list's length.
    ends_.push_back(0);
}

RowSpool::RowSpool(RowSpool&&) noexcept = default;
RowSpool& RowSpool::operator=(RowSpool&&) noexcept = default;
RowSpool::~RowSpool() = default;

void RowSpool::append(const Row& row) {
    invariant(row.schema() == schema_ || row.schema()->columns() == schema_->columns(),
              "Řádek do odkládacího souboru má jeho sloupce.");
    row_.clear();
    for (int column = 0; column < columns_; ++column)
        put(row.value(column));
    append_bytes(row_.constData(), row_.size());
}

// The end is noted only after the bytes have been taken, so a write that throws adds no row to
// size().
void RowSpool::append_bytes(const char* bytes, qsizetype length) {
    bytes_.append(bytes, length);
    ends_.push_back(ends_.back() + length);
}

std::vector<Row> RowSpool::read(int first, int count) const {
    // A count of 0 is allowed even right behind the last row and gives an empty list.
    if (first < 0 || count < 0 || first + count > size())
        throw Bug(QString("Odkládací soubor nemá řádky %1 až %2.").arg(first + 1).arg(first + count));
    // With ends of 0, 40 and 100, reading one row from 1 on fetches 60 bytes from offset 40.
    const qint64 from = ends_[std::size_t(first)];
    const QByteArray bytes = bytes_.read(from, ends_[std::size_t(first + count)] - from);
    std::vector<Row> rows;
    rows.reserve(std::size_t(count));
    // One pointer runs through all the rows. Each take() leaves it at the next value, so the
    // values must be taken in the order append() put them.
    const char* at = bytes.constData();
    for (int index = 0; index < count; ++index) {
        QList<Value> values;
        values.reserve(columns_);
        for (int column = 0; column < columns_; ++column)
            values.append(take(at));
        rows.emplace_back(schema_, std::move(values));
    }
    return rows;
}

// Works through up to 4096 rows at a time: sorts them by their place in this file, reads
// neighbours in one piece, then appends them to the result in the order asked for. An order may
// leave rows out or repeat them.
RowSpool RowSpool::reordered(std::span<const int> order) const {
    RowSpool result(schema_);
    result.ends_.reserve(order.size() + 1);
    // A stretch of the order at a time, by the rows' places here.
    constexpr std::size_t stretch = 4096;
    std::vector<std::pair<int, std::size_t>> wanted;
    std::vector<QByteArray> taken(stretch);
    for (std::size_t first = 0; first < order.size(); first += stretch) {
        const std::size_t count = std::min(stretch, order.size() - first);
        wanted.clear();
        for (std::size_t index = 0; index < count; ++index) {
            const int place = order[first + index];
            if (place < 0 || place >= size())
                throw Bug(QString("Odkládací soubor nemá řádek %1.").arg(place + 1));
            // The second number remembers where the row belongs in the result. An order of 5, 2, 5
            // sorts to (2, 1), (5, 0), (5, 2).
            wanted.emplace_back(place, index);
        }
        std::ranges::sort(wanted);
        const auto begin = [&](std::size_t at) { return ends_[std::size_t(wanted[at].first)]; };
        const auto end = [&](std::size_t at) { return ends_[std::size_t(wanted[at].first) + 1]; };
        for (std::size_t low = 0; low < wanted.size();) {
            std::size_t high = low + 1;
            // A repeated row gives a negative gap, so it joins the same read and is cut out twice.
            // With a gap of 16000 bytes two rows are still read together, with one of 17000 they
            // are not. A single row longer than the buffer is still read, since the run starts
            // with one row before any limit is tested.
            while (high < wanted.size() && begin(high) - end(high - 1) <= widest_gap_bytes &&
                   end(high) - begin(low) <= buffered_bytes)
                ++high;
            const qint64 from = begin(low);
            const QByteArray bytes = bytes_.read(from, end(high - 1) - from);
            for (; low < high; ++low)
                taken[wanted[low].second] = bytes.mid(begin(low) - from, end(low) - begin(low));
        }
        // The last stretch may be shorter, and then the slots past `count` still hold rows of the
        // stretch before.
        for (std::size_t index = 0; index < count; ++index)
            result.append_bytes(taken[index].constData(), taken[index].size());
    }
    return result;
}

// Packs a value as a type byte and then its content. A number that fits 64 bits takes 10 bytes:
// type, decimals and 8 of units. A text of 3 characters takes 11: type, 4 of length and 6 of
// UTF-16.
void RowSpool::put(const Value& value) {
    if (value.is_number()) {
        const Decimal number = value.to_decimal();
        const bool wide = !std::in_range<qint64>(number.units());
        row_.append(char(char(Value::Type::Number) | (wide ? wide_number : 0)));
        row_.append(char(number.decimals()));
        if (wide)
            put_raw(row_, number.units());
        else
            put_raw(row_, qint64(number.units()));
        return;
    }
    row_.append(char(value.type()));
    switch (value.type()) {
    case Value::Type::Empty:
    case Value::Type::Number:
        break;
    case Value::Type::Logical:
        row_.append(char(value.to_bool()));
        break;
    case Value::Type::Text: {
        const QString text = value.to_text();
        // The length counts UTF-16 units, not bytes, and take() doubles it to step over the text.
        put_raw(row_, qint32(text.size()));
        row_.append(reinterpret_cast<const char*>(text.constData()), text.size() * qsizetype(sizeof(QChar)));
        break;
    }
    case Value::Type::Date:
        put_raw(row_, qint32(value.to_date().julian_day()));
        break;
    case Value::Type::DateTime: {
        const DateTime moment = value.to_date_time();
        put_raw(row_, qint32(moment.date().julian_day()));
        put_raw(row_, qint32(moment.milliseconds()));
        break;
    }
    }
}

Value RowSpool::take(const char*& at) const {
    const char type = *at++;
    // This has to be tested before the switch, because a type byte with the extra bit matches none
    // of its cases.
    if (type & wide_number) {
        // Decimals are read in a statement of their own, since C++ does not fix the order in which
        // arguments are evaluated and both reads move `at`.
        const int decimals = *at++;
        return Decimal::from_units(take_raw<Decimal::Units>(at), decimals);
    }
    switch (Value::Type(type)) {
    case Value::Type::Empty:
        return {};
    case Value::Type::Logical:
        return bool(*at++);
    case Value::Type::Number: {
        const int decimals = *at++;
        return Decimal::from_units(take_raw<qint64>(at), decimals);
    }
    case Value::Type::Text: {
        const auto length = take_raw<qint32>(at);
        QString text(reinterpret_cast<const QChar*>(at), length);
        at += length * qsizetype(sizeof(QChar));
        return text;
    }
    case Value::Type::Date:
        return from_julian_day(take_raw<qint32>(at));
    case Value::Type::DateTime: {
        // The date is read first for the same reason: two reads within one call could come in
        // either order.
        const Date date = from_julian_day(take_raw<qint32>(at));
        return DateTime::from_milliseconds(date, take_raw<qint32>(at));
    }
    }
    // Reached when the type byte is none that put() writes.
    throw FileError(bytes_.name(), "je poškozen.");
}

}
