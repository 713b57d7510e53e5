#pragma once

#include <QStringList>

namespace vorn {

/// What the maker's server says about the version on offer.
struct UpdateDescription {
    explicit UpdateDescription(const QString& file_id);

    bool is_newer_than(const QString& running_version) const;

    QString version;
    QString date;
    QString time;
    QString size;
    /// The changes, under the versions that brought them.
    QStringList lines;
};

}
