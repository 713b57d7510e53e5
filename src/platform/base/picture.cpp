/*
 * Lays a value into a mask place by place. A Picture is first split into functions and mask;
 * format then sends numbers and texts along different routes and applies upper case, trimming and
 * alignment to the result. A number is rounded to the mask's decimals, its whole part is filled in
 * from the right after widened has made room, and its fraction is copied from the left. For plain
 * amounts format_amount reaches its result without a mask, and number_picture builds masks with
 * the same widened.
 */
#include "platform/base/picture.h"

#include "platform/base/text.h"

#include <algorithm>

namespace vorn {
namespace {

constexpr int group_size = 3;

bool is_digit_place(QChar place) {
    return place == u'9' || place == u'#';
}

bool is_character_place(QChar place) {
    return is_digit_place(place) || QStringView(u"XAN!").contains(place, Qt::CaseInsensitive);
}

bool is_group_separator(QChar place) {
    return place == u' ' || place == u',';
}

/// The mask of the whole part, with places added on the left until it takes that many digits.
QString widened(QString mask, qsizetype digits) {
    // The separator is copied out before the first prepend, which would invalidate the iterator.
    const auto separator = std::find_if(mask.cbegin(), mask.cend(), is_group_separator);
    const QString grouping = separator == mask.cend() ? QString() : QString(*separator);
    // A new group starts once the leading run of digit places is three long: for seven digits "9
    // 999" grows through "999 999" to "9 999 999". A mask without a separator just gains digit
    // places.
    for (auto places = std::count_if(mask.cbegin(), mask.cend(), is_digit_place); places < digits; ++places) {
        if (std::find_if_not(mask.cbegin(), mask.cend(), is_digit_place) - mask.cbegin() >= group_size)
            mask.prepend(grouping);
        mask.prepend(u'9');
    }
    return mask;
}

// Works from the right so that the last digit lands in the last place: "1234" in "999 999" gives "
// 1 234". A thousands point is shown only where digits or leading zeros still follow to its left.
QString format_whole_part(const QString& digits, bool negative, const QString& mask, bool leading_zeros) {
    QString shown = widened(mask, digits.size());
    qsizetype left = digits.size();
    qsizetype first_digit = shown.size();
    for (qsizetype at = shown.size() - 1; at >= 0; --at) {
        QChar& place = shown[at];
        const bool is_filled = left > 0 || leading_zeros;
        if (is_digit_place(place)) {
            if (left > 0)
                first_digit = at;
            place = left > 0 ? digits[--left] : QChar(is_filled ? u'0' : u' ');
        } else if (place == u',') {
            place = is_filled ? u'.' : u' ';
        }
    }
    // A number that fills the mask has no place for the minus, so the text grows by one. With
    // leading zeros the minus replaces the first of them: -12 in "9999" gives "-012".
    if (negative && first_digit == 0)
        shown.prepend(u'-');
    else if (negative)
        shown[leading_zeros ? 0 : first_digit - 1] = u'-';
    return shown;
}

QString format_number(const Decimal& number, const Picture& picture) {
    if (picture.mask.isEmpty())
        return picture.blank_when_zero && number.is_zero() ? QString() : number.to_text();

    // Rounding comes before the test for zero, so 0.004 under two decimals counts as zero and can
    // be blanked.
    const Decimal rounded = number.rounded(picture.decimals());
    // A code such as a period has no zero: "/ 0" would mean nothing.
    const bool is_code = picture.mask.contains(u'/') && !picture.leading_zeros;
    if (rounded.is_zero() && (picture.blank_when_zero || is_code))
        return QString(picture.mask.size(), u' ');

    const QStringList parts = rounded.abs().to_string().split(u'.');
    const qsizetype point = picture.mask.indexOf(u'.');
    // When the mask has no point, left(-1) passes it whole.
    QString shown = format_whole_part(parts[0], rounded.sign() < 0, picture.mask.left(point), picture.leading_zeros);
    if (point < 0)
        return shown;
    shown += u',';
    qsizetype next = 0;
    // Relies on decimals() having counted the same digit places as this loop; if the two differed,
    // the index could run past parts[1].
    for (const QChar place : picture.mask.mid(point + 1))
        shown += is_digit_place(place) ? parts[1][next++] : place;
    return shown;
}

QString format_text(const QString& text, const Picture& picture) {
    if (picture.mask.isEmpty())
        return text;
    if (is_blank(text))
        return QString(picture.mask.size(), u' ');
    QString shown;
    qsizetype next = 0;
    for (const QChar place : picture.mask) {
        if (is_character_place(place)) {
            const QChar character = next < text.size() ? text[next] : QChar(u' ');
            shown += place == u'!' ? character.toUpper() : character;
        } else {
            shown += place;
        }
        // A literal uses up a character of the text unless @R is set. "12345" in "999 99" gives
        // "123 45" with @R, but "123 5 " without, where the blank stands in for the 4.
        next += is_character_place(place) || !picture.inserts_literals;
    }
    return shown;
}

}

Picture::Picture(const QString& picture) : mask(picture) {
    if (!picture.startsWith(u'@'))
        return;
    // The functions end at the first blank, so later blanks belong to the mask: "@T 9 999.99"
    // leaves "9 999.99". With no blank the mask is empty.
    const QString functions = picture.section(u' ', 0, 0).toUpper();
    mask = picture.mid(functions.size() + 1);
    leading_zeros = functions.contains(u'L');
    blank_when_zero = functions.contains(u'Z');
    upper_case = functions.contains(u'!');
    left_aligned = functions.contains(u'B');
    trimmed = functions.contains(u'T');
    inserts_literals = functions.contains(u'R');
}

int Picture::decimals() const {
    return static_cast<int>(std::count_if(std::find(mask.begin(), mask.end(), u'.'), mask.end(), is_digit_place));
}

int Picture::whole_digits() const {
    return static_cast<int>(std::count_if(mask.begin(), std::find(mask.begin(), mask.end(), u'.'), is_digit_place));
}

QString format(const Value& value, const Picture& picture) {
    QString shown = value.is_number() ? format_number(value.to_decimal(), picture)
                    : value.is_text() ? format_text(value.to_text(), picture)
                                      : value.to_text();
    if (picture.upper_case)
        shown = shown.toUpper();
    // Trimming returns at once, so @T overrides @B, which keeps the width by moving the leading
    // blanks to the end.
    if (picture.trimmed)
        return shown.trimmed();
    return picture.left_aligned ? trim_left(shown).leftJustified(shown.size()) : shown;
}

QString format(const Value& value, const QString& picture) {
    return format(value, Picture(picture));
}

/// What the mask "@T 9 999.99" (with that many decimals) shows, without reading a mask: a long listing shows
/// amounts in every cell of every row.
QString format_amount(const Decimal& amount, int decimals) {
    const Decimal rounded = amount.rounded(std::max(0, decimals));
    const std::string digits = rounded.abs().to_bytes(',');
    // Without decimals there is no comma; find then gives npos, which min turns into the full
    // length.
    const std::size_t whole = std::min(digits.find(','), digits.size());
    QString shown;
    shown.reserve(qsizetype(digits.size() + whole / group_size + 1));
    if (rounded.sign() < 0)
        shown += u'-';
    for (std::size_t at = 0; at < whole; ++at) {
        // The difference is the number of whole digits still to come: in 1234567 blanks go in
        // before positions 1 and 4, where 6 and 3 are left.
        if (at > 0 && (whole - at) % group_size == 0)
            shown += u' ';
        shown += QLatin1Char(digits[at]);
    }
    shown += QLatin1StringView(digits.data() + whole, qsizetype(digits.size() - whole));
    return shown;
}

QString number_picture(int width, int decimals, bool grouped) {
    const QString fraction = decimals > 0 ? '.' + QString(decimals, u'9') : QString();
    // The width counts the point but not the grouping blanks. At least one whole digit remains, so
    // width 2 with 2 decimals gives "9.99".
    const qsizetype digits = std::max<qsizetype>(width - fraction.size(), 1);
    // The grouped start already has four places, too many for a shorter number.
    return widened(grouped && digits > group_size ? "9 999" : "9", digits) + fraction;
}

}
