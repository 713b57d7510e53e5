#pragma once

#include <QString>

#include <compare>
#include <string_view>

class QDate;
class QDateTime;

namespace vorn {

/// A day of the years 1 to 9999, or the empty date, which lies below all days. Arithmetic leaves it empty.
class Date {
public:
    constexpr Date() = default;
    /// Empty when there is no such day.
    Date(int year, int month, int day);
    /// 0, and any number outside the range, gives the empty date.
    static Date from_julian_day(qint64 number);
    static Date from_qdate(const QDate& date);
    /// From "20140131"; anything else gives the empty date. See also text.h.
    static Date from_digits(std::string_view yyyymmdd);

    constexpr bool is_empty() const { return julian_day_ == 0; }
    constexpr int julian_day() const { return julian_day_; }
    // All 0 for the empty date.
    int year() const;
    int month() const;
    int day() const;
    /// Monday is 1.
    int day_of_week() const;

    Date add_days(int days) const;
    /// A day that the month lacks becomes its last.
    Date add_months(int months) const;
    Date first_of_month() const;
    Date last_of_month() const;

    QDate to_qdate() const;
    // Each gives "" for the empty date.
    /// "31.01.2014"
    QString to_text() const;
    /// By a QDate pattern such as "ddMMyy".
    QString to_text(const QString& pattern) const;
    /// "20140131"
    QString to_digits() const;
    /// "2014-01-31"
    QString to_iso() const;

    friend Date operator+(Date date, int days) { return date.add_days(days); }
    friend Date operator-(Date date, int days) { return date.add_days(-days); }
    /// Days from b to a; 0 when either is empty.
    friend int operator-(Date a, Date b) { return a.is_empty() || b.is_empty() ? 0 : a.julian_day_ - b.julian_day_; }
    friend constexpr auto operator<=>(const Date&, const Date&) = default;

private:
    int julian_day_ = 0;
};

/// A moment of local time, or the empty one, which lies below all others.
class DateTime {
public:
    constexpr DateTime() = default;
    explicit DateTime(Date date, int hour = 0, int minute = 0, int second = 0);
    /// Milliseconds beyond one day carry over into the date.
    static DateTime from_milliseconds(Date date, qint64 since_midnight);
    static DateTime from_qdatetime(const QDateTime& moment);

    constexpr bool is_empty() const { return date_.is_empty(); }
    constexpr Date date() const { return date_; }
    /// Since midnight.
    constexpr int milliseconds() const { return milliseconds_; }
    constexpr int hour() const { return milliseconds_ / 3'600'000; }
    constexpr int minute() const { return milliseconds_ / 60'000 % 60; }
    constexpr int second() const { return milliseconds_ / 1000 % 60; }

    DateTime add_seconds(qint64 seconds) const;

    QDateTime to_qdatetime() const;
    // Each gives "" for the empty moment.
    /// "31.01.2014 08:05:00"
    QString to_text() const;
    /// "08:05:00"
    QString time_text() const;
    /// "2014-01-31T08:05:00"
    QString to_iso() const;

    /// Whole seconds from b to a; 0 when either is empty.
    friend qint64 operator-(const DateTime& a, const DateTime& b);
    friend constexpr auto operator<=>(const DateTime&, const DateTime&) = default;

private:
    Date date_;
    int milliseconds_ = 0;
};

}
