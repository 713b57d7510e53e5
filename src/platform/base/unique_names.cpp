#include "platform/base/unique_names.h"

#include "platform/base/locked_file.h"
#include "platform/base/paths.h"

namespace vorn {
namespace {

constexpr const char* counter_file = "UNIQUE.SEQ";
constexpr int counter_width = 16;

/// There is no H, because CH would sort as one letter. Eight such digits of milliseconds repeat after 71 years.
constexpr std::string_view digits = "0123456789ABCDEFGIJKLMNOPQRSTUVWXYZ";

QString spelled(quint64 number) {
    QString name(UniqueNames::length, u'_');
    for (int place = UniqueNames::length - 1; place > 0; --place, number /= digits.size())
        name[place] = QLatin1Char(digits[number % digits.size()]);
    return name;
}

}

UniqueNames::UniqueNames(const QString& resolved_settings_folder, Clock clock)
    : counter_(Paths(resolved_settings_folder).resolve(counter_file)), clock_(std::move(clock)) {}

QStringList UniqueNames::next(int count) const {
    constexpr quint64 milliseconds_a_day = 86'400'000;
    const DateTime now = clock_.now();
    const quint64 milliseconds = (now.date() - Date(1, 1, 1)) * milliseconds_a_day + now.milliseconds();

    // The file is not synced: a station that lost power takes longer to return than the counter runs ahead.
    LockedFile counter(counter_);
    const quint64 first = std::max(milliseconds, counter.read().left(counter_width).toULongLong() + 1);
    counter.write(QByteArray::number(first + count - 1).rightJustified(counter_width, '0'));

    QStringList names;
    for (int drawn = 0; drawn < count; ++drawn)
        names << spelled(first + drawn);
    return names;
}

}
