/*
 * Small helpers for padding, trimming, splitting and reading text. Most return a changed copy,
 * while number_from_text and date_from_text read loosely typed input and give zero or an empty
 * date when they find nothing usable. Digits here are the ASCII ones, tested by is_digit.
 */
#include "platform/base/text.h"

#include <QRegularExpression>

#include <algorithm>

namespace vorn {
namespace {

bool is_digit(QChar character) {
    return character >= u'0' && character <= u'9';
}

int full_year(const QString& digits) {
    constexpr int first_short_year = 1950;
    const int year = digits.toInt();
    // Short years fall in 1950 to 2049: 50 gives 1950 + 100 % 100 = 1950, and 49 gives 1950 + 99 =
    // 2049. Adding 100 keeps the remainder from going negative.
    return digits.size() > 2 ? year : first_short_year + (year + 100 - first_short_year % 100) % 100;
}

}

QString pad_right(const QString& text, int width, QChar fill) {
    return text.leftJustified(std::max(width, 0), fill, true);
}

QString pad_left(const QString& text, int width, QChar fill) {
    // Text that is too long is cut at its end here too: "12345" at width 3 gives "123".
    return text.rightJustified(std::max(width, 0), fill, true);
}

QString pad_center(const QString& text, int width, QChar fill) {
    // An odd fill character goes to the right: 5 characters in width 10 get 2 before and 3 after.
    return pad_right(text.rightJustified((width + text.size()) / 2, fill), width, fill);
}

QString zero_padded(qint64 number, int width) {
    return QString::asprintf("%0*lld", width, number);
}

QString trim_right(const QString& text) {
    qsizetype length = text.size();
    while (length > 0 && text[length - 1] == u' ')
        --length;
    return text.left(length);
}

QString trim_left(const QString& text) {
    qsizetype first = 0;
    while (first < text.size() && text[first] == u' ')
        ++first;
    return text.mid(first);
}

bool is_blank(const QString& text) {
    return QStringView(text).trimmed().isEmpty();
}

QString cut(const QString& text, int first, int length) {
    return text.mid(first - 1, length);
}

QString digits_of(const QString& text) {
    return QString(text).removeIf([](QChar character) { return !is_digit(character); });
}

bool is_digits(const QString& text) {
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), is_digit);
}

QStringList split_lines(const QString& text) {
    // The pair must be replaced first, or each "\r\n" would count as two line ends.
    QStringList lines = QString(text).replace("\r\n", "\n").replace(u'\r', u'\n').split(u'\n');
    // A closing line end adds no line, and an empty text gives an empty list.
    if (lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

QString join_filled(const QStringList& parts, const QString& separator) {
    QStringList filled;
    for (const QString& part : parts)
        if (!is_blank(part))
            filled << part.trimmed();
    return filled.join(separator);
}

Decimal number_from_text(const QString& text) {
    // Sign and digits are captured apart so that blanks between them drop out: "- 12 ks" gives
    // -12. Every part is optional, so text without a leading number yields an empty capture and
    // thus 0.
    static const QRegularExpression leading_number(R"(^\s*([-+]?) *([0-9]*(?:[.,][0-9]+)?))");
    const auto number = leading_number.match(text);
    return Decimal::parse((number.captured(1) + number.captured(2)).toStdString()).value_or(0);
}

Date date_from_text(const QString& text) {
    static const QRegularExpression separator("[^0-9]+");
    QStringList parts = text.split(separator, Qt::SkipEmptyParts);
    // Digits run together are read day first: "010224" is 1 February 2024. With eight digits the
    // last part is the full year.
    if (parts.size() == 1 && (parts[0].size() == 6 || parts[0].size() == 8))
        parts = {parts[0].left(2), parts[0].mid(2, 2), parts[0].mid(4)};
    if (parts.size() < 3)
        return {};
    // Four digits in front mean year, month, day; otherwise the day leads. Parts after the third,
    // such as a time, are ignored.
    if (parts[0].size() == 4)
        return {parts[0].toInt(), parts[1].toInt(), parts[2].toInt()};
    if (parts[2].size() == 3)
        return {};
    return {full_year(parts[2]), parts[1].toInt(), parts[0].toInt()};
}

QString winnic(const QString& text) {
    // The two strings correspond index by index, so a letter must be added to both at the same
    // place. One character replaces one, which keeps the length.
    constexpr std::u16string_view accented = u"áÁčČďĎéěÉĚíÍĺĹňŇóÓřŘšŠťŤúÚůŮýÝžŽ";
    constexpr std::u16string_view plain = u"aAcCdDeeEEiIlLnNoOrRsStTuUuUyYzZ";
    QString result = text;
    for (QChar& character : result)
        if (const auto index = accented.find(character.unicode()); index != accented.npos)
            character = plain[index];
    return result;
}

}
