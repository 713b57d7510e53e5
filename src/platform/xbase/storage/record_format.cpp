/*
 * Translates field values between the bytes of a record and Value, by the type of the field.
 * Reading looks at the null bit first and then at the type; a reader that returns nothing makes
 * `read` throw. Writing forms the bytes first and puts them into the record only when they fit. A
 * memo field holds just a block number, so its text comes from the memo file and its number is
 * written by a method of its own.
 */
#include "platform/xbase/storage/record_format.h"

#include "platform/xbase/errors.h"
#include "platform/xbase/storage/memo_file.h"

#include <cmath>
#include <cstring>
#include <string>

namespace vorn {
namespace {

constexpr int currency_decimals = 4;
constexpr int binary_memo_width = 4;
/// A binary number whose header gives no decimals may have some all the same.
constexpr int free_decimals = 8;
constexpr double largest_binary = 1e18;
constexpr int milliseconds_a_day = 86'400'000;

struct StoredMoment {
    qint32 julian_day;
    qint32 milliseconds;
};

// The length is given because the literal holds a NUL. No bytes at all count as padding too.
bool is_padding(std::string_view bytes) {
    return bytes.find_first_not_of(std::string_view(" \0", 2)) == bytes.npos;
}

template <class T>
T binary(std::string_view bytes) {
    // The caller must pass at least sizeof(T) bytes, since the result is used unchecked.
    return *struct_from<T>(QByteArrayView(bytes.data(), bytes.size()));
}

std::optional<Decimal> from_binary(double number, int decimals) {
    // Written as a negation so that NaN, for which every such comparison is false, is refused
    // along with numbers that are too large.
    if (!(std::abs(number) < largest_binary))
        return std::nullopt;
    const Decimal exact = Decimal::from_double(number, std::max(decimals, free_decimals)).normalized();
    // With 0 decimals in the header a stored 2.5 stays 2.5; with 2, it is rounded to that many
    // places.
    return decimals > 0 ? exact.rounded(decimals) : exact;
}

// Tries the cheapest form first: plain digits, then padding, which counts as zero, then the
// general parser, and last a number with an exponent such as 1.5E+3.
std::optional<Decimal> read_number(std::string_view bytes, int decimals) {
    PlainNumber plain;
    std::optional<Decimal> number;
    if (plain.parse(bytes))
        number = Decimal::from_units(plain.units, plain.decimals);
    else
        number = is_padding(bytes) ? Decimal() : Decimal::parse(bytes);
    // Missing decimals are filled up and surplus ones kept: in a column with 2, "5" becomes 5.00
    // while "5.125" stays.
    if (number)
        return number->decimals() < decimals ? number->rounded(decimals) : number;

    bool has_exponent = false;
    const double written = QByteArray(bytes.data(), bytes.size()).toDouble(&has_exponent);
    return has_exponent ? from_binary(written, decimals) : std::nullopt;
}

std::optional<Value> read_logical(char letter) {
    if (std::string_view("TtYy").find(letter) != std::string_view::npos)
        return true;
    // A blank, a NUL or a question mark, as in a field never filled in, reads as false. The length
    // 7 counts the NUL.
    if (std::string_view("FfNn? \0", 7).find(letter) != std::string_view::npos)
        return false;
    return std::nullopt;
}

std::optional<Value> read_date(std::string_view bytes) {
    const Date date = Date::from_digits(bytes);
    // An empty date is accepted only from blanks, NULs or eight zeros; other bytes that give no
    // date are damage.
    if (date.is_empty() && !is_padding(bytes) && bytes != "00000000")
        return std::nullopt;
    return date;
}

std::optional<Value> read_moment(std::string_view bytes) {
    const auto stored = binary<StoredMoment>(bytes);
    // Eight blanks would otherwise give a nonzero day number, so they are tested as well as zero.
    if (stored.julian_day == 0 || is_padding(bytes))
        return DateTime();
    const Date date = Date::from_julian_day(stored.julian_day);
    // The full 86,400,000 milliseconds of a day are still accepted; one more is damage.
    if (date.is_empty() || stored.milliseconds < 0 || stored.milliseconds > milliseconds_a_day)
        return std::nullopt;
    return DateTime::from_milliseconds(date, stored.milliseconds);
}

std::optional<Value> read_memo(const RecordFormat& format, std::string_view bytes) {
    PlainNumber block;
    // A field four bytes wide holds the block in binary, a wider one as digits. Four blanks mean
    // no memo, though as a binary number they would name a block. Padding in a digit field leaves
    // the units at 0.
    if (bytes.size() == binary_memo_width)
        block.units = bytes == "    " ? 0 : binary<quint32>(bytes);
    else if (!is_padding(bytes) && !(block.parse(bytes) && std::in_range<quint32>(block.units)))
        return std::nullopt;
    // Block 0 means an empty memo, and the memo file is not touched for it.
    return block.units == 0 ? QString() : decode(format.memo_file->read(quint32(block.units)), format.code_page);
}

std::optional<Value> read_field(const RecordFormat& format, const StoredField& field, const char* record) {
    const std::string_view bytes = field.bytes(record);
    switch (field.type) {
    case FieldType::Text:
        return format.text(field, record);
    case FieldType::Number:
    case FieldType::Float:
        return read_number(bytes, field.decimals);
    case FieldType::Logical:
        return read_logical(bytes[0]);
    case FieldType::Date:
        return read_date(bytes);
    case FieldType::DateTime:
        return read_moment(bytes);
    case FieldType::Memo:
        return read_memo(format, bytes);
    case FieldType::Integer:
        return binary<qint32>(bytes);
    case FieldType::Double:
        return from_binary(binary<double>(bytes), field.decimals);
    case FieldType::Currency:
        // The stored integer counts ten-thousandths: 125000 is 12.5.
        return Decimal::from_units(binary<qint64>(bytes), currency_decimals);
    }
    return std::nullopt;
}

/// Gives up the zero before the point, and then decimals, to fit the width. Most numbers are short, and so their
/// digits are not allocated.
std::optional<std::string> number_digits(const Decimal& number, int width, int decimals) {
    // In width 4 with 2 decimals, -0.75 loses its zero and fits as -.75. In width 5, 123.46 is
    // tried with 1 decimal and becomes 123.5. In width 4, 12345 does not fit even without
    // decimals, so nothing is returned and `write` throws.
    for (; decimals >= 0; --decimals) {
        std::string digits = number.rounded(decimals).to_bytes();
        if (std::ssize(digits) > width && (digits.starts_with("0.") || digits.starts_with("-0.")))
            digits.erase(digits.find('0'), 1);
        if (std::ssize(digits) <= width)
            return digits;
    }
    return std::nullopt;
}

template <class T>
std::optional<QByteArray> binary_bytes(const Decimal& number, int decimals) {
    // The range is checked on the scaled, rounded units, before the cast could cut them. For an
    // Integer field, 2147483648 is one too many.
    const Decimal::Units units = number.rounded(decimals).units();
    if (units < std::numeric_limits<T>::min() || units > std::numeric_limits<T>::max())
        return std::nullopt;
    return bytes_of(T(units)).toByteArray();
}

/// For the types that are not numbers.
std::optional<QByteArray> field_bytes(const StoredField& field, const Value& value, CodePage code_page) {
    switch (field.type) {
    case FieldType::Logical:
        return value.to_bool() ? "T" : "F";
    case FieldType::Date:
        return value.to_date().to_digits().toLatin1().leftJustified(field.width);
    case FieldType::DateTime: {
        const DateTime moment = value.to_date_time();
        return bytes_of(StoredMoment{moment.date().julian_day(), moment.milliseconds()}).toByteArray();
    }
    case FieldType::Integer:
        return binary_bytes<qint32>(value.to_decimal(), 0);
    case FieldType::Currency:
        return binary_bytes<qint64>(value.to_decimal(), currency_decimals);
    case FieldType::Double:
        return bytes_of(value.to_decimal().to_double()).toByteArray();
    default:
        return encode(value.to_text(), code_page).leftJustified(field.width, ' ', true);
    }
}

/// Writes the bytes into the field, with blanks before or after them up to its width.
void put(const StoredField& field, QByteArrayView bytes, char* record, bool on_the_right = false) {
    // Bytes beyond the width are cut off without an error; number fields never get here with too
    // many, since `number_digits` has made them fit.
    const qsizetype length = std::min<qsizetype>(bytes.size(), field.width);
    const qsizetype blanks = field.width - length;
    char* const start = record + field.offset;
    std::memcpy(on_the_right ? start + blanks : start, bytes.data(), length);
    std::memset(on_the_right ? start : start + length, ' ', blanks);
    // Clears the "no value" bit, or `read` would go on giving a blank for what was just written.
    // Bit 10 is bit 2 of byte 1 of the record.
    if (field.null_bit >= 0)
        record[field.null_bit / 8] &= char(~(1 << field.null_bit % 8));
}

}

Value blank_value(const Column& column) {
    const Value::Type type = value_type(column.type);
    // The zero carries the column's decimals, as a number read from the file would.
    return type == Value::Type::Number ? Decimal::from_units(0, column.decimals) : Value().converted(type);
}

Value RecordFormat::read(const Column& column, const StoredField& field, const char* record) const {
    // Tested before the bytes are looked at, so whatever lies in a field marked as having no value
    // cannot make the read fail.
    if (field.null_bit >= 0 && record[field.null_bit / 8] >> field.null_bit % 8 & 1)
        return blank_value(column);
    auto value = read_field(*this, field, record);
    if (!value)
        throw_damaged(path, "pole " + column.name + " obsahuje neplatnou hodnotu");
    return std::move(*value);
}

QString RecordFormat::text(const StoredField& field, const char* record) const {
    const std::string_view bytes = field.text_bytes(record);
    return bytes.empty() ? QString() : decode(QByteArrayView(bytes.data(), bytes.size()), code_page);
}

void RecordFormat::write(const Column& column, const StoredField& field, const Value& value, char* record) const {
    // Numbers and texts, most of what is written, go straight into the record.
    const auto overflow = [&] {
        return OverflowError(
            QString("Hodnota %1 se nevejde do pole %2 souboru %3.").arg(value.to_text(), column.name, path));
    };
    if (field.type == FieldType::Number || field.type == FieldType::Float) {
        const auto digits = number_digits(value.to_decimal(), field.width, field.decimals);
        if (!digits)
            throw overflow();
        // Right-aligned, as `PlainNumber::parse` expects: it skips blanks before the digits but
        // refuses any after them.
        return put(field, QByteArrayView(digits->data(), std::ssize(*digits)), record, true);
    }
    if (field.type == FieldType::Text)
        return put(field, encode(value.to_text(), code_page), record);
    const auto bytes = field_bytes(field, value, code_page);
    if (!bytes)
        throw overflow();
    put(field, *bytes, record);
}

void RecordFormat::write_memo_block(const StoredField& field, quint32 block, char* record) const {
    // Must match what `read_memo` accepts. Block 42 in a field of width 10 becomes eight blanks
    // and "42"; block 0 becomes all blanks there, and four zero bytes in a binary field.
    if (field.width == binary_memo_width)
        put(field, bytes_of(block), record);
    else
        put(field, (block ? QByteArray::number(block) : QByteArray()).rightJustified(field.width), record);
}

// Needs `record_length`, `fields` and `code_page` set beforehand, and `columns` in the same order
// as `fields`. Bytes that belong to no field stay zero.
void RecordFormat::make_blank_record(const std::vector<Column>& columns) {
    blank_record = QByteArray(record_length, '\0');
    blank_record[0] = dbf::live_mark;
    for (size_t i = 0; i < fields.size(); ++i) {
        // `write` does not take memos, so their fields get block 0, which reads as an empty text.
        if (fields[i].type == FieldType::Memo)
            write_memo_block(fields[i], 0, blank_record.data());
        else
            write(columns[i], fields[i], blank_value(columns[i]), blank_record.data());
    }
}

}
