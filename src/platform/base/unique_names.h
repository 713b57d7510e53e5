#pragma once

#include "platform/base/clock.h"

#include <QStringList>

namespace vorn {

/// The source of the 10-character unique texts in record identities. They are unique across the stations, also in
/// their last 8 characters, and sort in creation order: each is drawn under a lock from one file in the settings
/// folder, as the later of now and the last one + 1.
class UniqueNames {
public:
    static constexpr int length = 10;

    UniqueNames(const QString& resolved_settings_folder, Clock clock);

    /// Such as "_3W50KD7T2". Throws FileError.
    QString next() const { return next(1).first(); }
    /// Many under one lock.
    QStringList next(int count) const;

private:
    QString counter_;
    Clock clock_;
};

}
