#include "platform/base/date.h"

#include <QDateTime>

#include <chrono>

namespace vorn {
namespace {

constexpr int first_year = 1;
constexpr int last_year = 9999;
constexpr int first_julian_day = 1'721'426;
constexpr int last_julian_day = 5'373'484;
constexpr int julian_day_of_1970 = 2'440'588;
constexpr qint64 milliseconds_a_day = 86'400'000;

std::chrono::year_month_day civil(int julian_day) {
    return std::chrono::sys_days(std::chrono::days(julian_day - julian_day_of_1970));
}

}

Date::Date(int year, int month, int day) {
    if (year < first_year || year > last_year || month < 1 || month > 12 || day < 1 || day > 31)
        return;
    const auto date = std::chrono::year(year) / month / day;
    if (date.ok())
        julian_day_ = static_cast<int>(std::chrono::sys_days(date).time_since_epoch().count()) + julian_day_of_1970;
}

Date Date::from_julian_day(qint64 number) {
    Date date;
    if (number >= first_julian_day && number <= last_julian_day)
        date.julian_day_ = static_cast<int>(number);
    return date;
}

Date Date::from_qdate(const QDate& date) {
    return from_julian_day(date.toJulianDay());
}

Date Date::from_digits(std::string_view yyyymmdd) {
    if (yyyymmdd.size() != 8)
        return {};
    int number = 0;
    for (const char digit : yyyymmdd) {
        if (digit < '0' || digit > '9')
            return {};
        number = number * 10 + (digit - '0');
    }
    return {number / 10000, number / 100 % 100, number % 100};
}

int Date::year() const {
    return is_empty() ? 0 : static_cast<int>(civil(julian_day_).year());
}

int Date::month() const {
    return is_empty() ? 0 : static_cast<unsigned>(civil(julian_day_).month());
}

int Date::day() const {
    return is_empty() ? 0 : static_cast<unsigned>(civil(julian_day_).day());
}

int Date::day_of_week() const {
    return to_qdate().dayOfWeek();
}

Date Date::add_days(int days) const {
    return is_empty() ? Date() : from_julian_day(qint64{julian_day_} + days);
}

Date Date::add_months(int months) const {
    return from_qdate(to_qdate().addMonths(months));
}

Date Date::first_of_month() const {
    return {year(), month(), 1};
}

Date Date::last_of_month() const {
    return {year(), month(), to_qdate().daysInMonth()};
}

QDate Date::to_qdate() const {
    return is_empty() ? QDate() : QDate::fromJulianDay(julian_day_);
}

QString Date::to_text() const {
    if (is_empty())
        return {};
    // A listing shows a date in every row: one conversion, no format to read.
    const std::chrono::year_month_day parts = civil(julian_day_);
    const int year = static_cast<int>(parts.year());
    const auto day = static_cast<unsigned>(parts.day());
    const auto month = static_cast<unsigned>(parts.month());
    if (year < 0 || year > 9999)
        return QString::asprintf("%02u.%02u.%04d", day, month, year);
    const auto digit = [](unsigned number) { return QChar(u'0' + number % 10); };
    const QChar text[] = {
        digit(day / 10),   digit(day),       u'.',       digit(month / 10), digit(month), u'.', digit(year / 1000),
        digit(year / 100), digit(year / 10), digit(year)};
    return QString(text, std::size(text));
}

QString Date::to_text(const QString& pattern) const {
    return to_qdate().toString(pattern);
}

QString Date::to_digits() const {
    return is_empty() ? QString() : QString::number(year() * 10000 + month() * 100 + day()).rightJustified(8, u'0');
}

QString Date::to_iso() const {
    return to_qdate().toString(Qt::ISODate);
}

DateTime::DateTime(Date date, int hour, int minute, int second)
    : DateTime(from_milliseconds(date, ((qint64{hour} * 60 + minute) * 60 + second) * 1000)) {}

DateTime DateTime::from_milliseconds(Date date, qint64 since_midnight) {
    DateTime moment;
    if (date.is_empty())
        return moment;
    const qint64 total = date.julian_day() * milliseconds_a_day + since_midnight;
    moment.date_ = Date::from_julian_day(total / milliseconds_a_day);
    if (!moment.is_empty())
        moment.milliseconds_ = static_cast<int>(total % milliseconds_a_day);
    return moment;
}

DateTime DateTime::from_qdatetime(const QDateTime& moment) {
    return from_milliseconds(Date::from_qdate(moment.date()), moment.time().msecsSinceStartOfDay());
}

DateTime DateTime::add_seconds(qint64 seconds) const {
    return from_milliseconds(date_, milliseconds_ + seconds * 1000);
}

QDateTime DateTime::to_qdatetime() const {
    return is_empty() ? QDateTime() : QDateTime(date_.to_qdate(), QTime::fromMSecsSinceStartOfDay(milliseconds_));
}

QString DateTime::to_text() const {
    return is_empty() ? QString() : date_.to_text() + ' ' + time_text();
}

QString DateTime::time_text() const {
    return is_empty() ? QString() : QString::asprintf("%02d:%02d:%02d", hour(), minute(), second());
}

QString DateTime::to_iso() const {
    return is_empty() ? QString() : date_.to_iso() + 'T' + time_text();
}

qint64 operator-(const DateTime& a, const DateTime& b) {
    if (a.is_empty() || b.is_empty())
        return 0;
    return ((a.date_ - b.date_) * milliseconds_a_day + a.milliseconds_ - b.milliseconds_) / 1000;
}

}
