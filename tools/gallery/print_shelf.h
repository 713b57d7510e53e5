#pragma once

#include "platform/report/print_job.h"

#include <QDir>

namespace vorn {

/// Saves the gallery's prints as LAYOUT.pdf (further ones as LAYOUT~2.pdf), and each layout once without rows as
/// LAYOUT-empty.pdf. A name that a layout does not know throws.
class PrintShelf {
public:
    explicit PrintShelf(const QString& folder) : folder_(folder) {}

    void add(const PrintJob& job);
    /// The built-in layouts that nothing has printed.
    QStringList missing() const;

private:
    QDir folder_;
    std::map<QString, int> counts_;
};

}
