#pragma once

#include "platform/base/clock.h"

#include <QSet>
#include <QStringList>

namespace vorn {

/// The source of the 10-character unique texts in record identities. They are unique across the stations, also in
/// their last 8 characters, and those of one installation sort in creation order: each is drawn under a lock from one
/// file in the settings folder, as the later of now and the last one + 1, the installation's space before it. The
/// space, two characters drawn at random when the file has none, keeps apart what two installations draw at the same
/// moment, one made from the other's backup say, whose clocks give the same digits; it never begins with the "_" of a
/// name drawn by an earlier version.
class UniqueNames {
public:
    static constexpr int length = 10;

    UniqueNames(const QString& resolved_settings_folder, Clock clock);

    /// Such as "_3W50KD7T2". Throws FileError.
    QString next() const { return next(1).first(); }
    /// Many under one lock.
    QStringList next(int count) const;
    /// The two characters that begin every name that this installation draws now.
    QString space() const;
    /// Draws another space when this one is among those, which other installations draw from.
    void avoid(const QSet<QString>& spaces) const;

private:
    QString counter_;
    Clock clock_;
};

}
