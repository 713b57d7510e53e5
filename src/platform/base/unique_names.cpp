#include "platform/base/unique_names.h"

#include "platform/base/locked_file.h"
#include "platform/base/paths.h"

#include <QRandomGenerator>

namespace vorn {
namespace {

constexpr const char* counter_file = "UNIQUE.SEQ";
constexpr int counter_width = 16;

/// There is no H, because CH would sort as one letter. Eight such digits of milliseconds repeat after 71 years.
constexpr std::string_view digits = "0123456789ABCDEFGIJKLMNOPQRSTUVWXYZ";

constexpr int space_width = 2;

/// The space and then the last eight digits: a name repeats only after 71 years.
QString spelled(const QString& space, quint64 number) {
    QString name = space + QString(UniqueNames::length - space_width, u'0');
    for (int place = UniqueNames::length - 1; place >= space_width; --place, number /= digits.size())
        name[place] = QLatin1Char(digits[number % digits.size()]);
    return name;
}

bool is_space(const QString& text) {
    return text.size() == space_width &&
           std::ranges::all_of(text, [](QChar c) { return digits.find(char(c.toLatin1())) != std::string_view::npos; });
}

QString drawn_space() {
    QString space;
    for (int place = 0; place < space_width; ++place)
        space += QLatin1Char(digits[QRandomGenerator::system()->bounded(quint32(digits.size()))]);
    return space;
}

/// The counter and, after a blank, the space; a file of an earlier version holds the counter alone.
struct Counter {
    quint64 last = 0;
    QString space;

    static Counter of(const QByteArray& text) {
        Counter counter{text.left(counter_width).toULongLong(), QString::fromLatin1(text.mid(counter_width)).trimmed()};
        if (!is_space(counter.space))
            counter.space = drawn_space();
        return counter;
    }
    QByteArray text() const {
        return QByteArray::number(last).rightJustified(counter_width, '0') + ' ' + space.toLatin1();
    }
};

}

UniqueNames::UniqueNames(const QString& resolved_settings_folder, Clock clock)
    : counter_(Paths(resolved_settings_folder).resolve(counter_file)), clock_(std::move(clock)) {}

QStringList UniqueNames::next(int count) const {
    constexpr quint64 milliseconds_a_day = 86'400'000;
    const DateTime now = clock_.now();
    const quint64 milliseconds = (now.date() - Date(1, 1, 1)) * milliseconds_a_day + now.milliseconds();

    // The file is not synced: a station that lost power takes longer to return than the counter runs ahead.
    LockedFile file(counter_);
    Counter counter = Counter::of(file.read());
    const quint64 first = std::max(milliseconds, counter.last + 1);
    counter.last = first + count - 1;
    file.write(counter.text());

    QStringList names;
    for (int drawn = 0; drawn < count; ++drawn)
        names << spelled(counter.space, first + drawn);
    return names;
}

QString UniqueNames::space() const {
    avoid({});
    LockedFile file(counter_);
    return Counter::of(file.read()).space;
}

void UniqueNames::avoid(const QSet<QString>& spaces) const {
    LockedFile file(counter_);
    const QByteArray text = file.read();
    Counter counter = Counter::of(text);
    // Fewer than all spaces are ever avoided: the firm's backups name a few installations.
    while (spaces.contains(counter.space) && spaces.size() < int(digits.size() * digits.size()))
        counter.space = drawn_space();
    if (counter.text() != text)
        file.write(counter.text());
}

}
