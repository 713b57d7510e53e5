#pragma once

#include "support/temp_folder.h"

namespace vorn {

/// Stands in for a program such as xdg-email, xdg-open or lp: it lies first on PATH and records its last run.
class FakeProgram {
public:
    /// `script` runs after the recording, as in "exit 3" or "echo Laser".
    explicit FakeProgram(const QString& name, const QByteArray& script = {});
    ~FakeProgram();

    QString path() const { return folder_.path(name_); }
    bool has_run() const { return folder_.exists("arguments"); }
    QStringList arguments() const;
    QByteArray input() const { return folder_.read("input"); }
    QString working_folder() const { return folder_.read("working_folder").trimmed(); }

private:
    QString name_;
    TempFolder folder_;
    QByteArray former_path_;
};

}
