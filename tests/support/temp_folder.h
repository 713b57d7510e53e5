#pragma once

#include <QStringList>
#include <QTemporaryDir>

namespace vorn {

/// A folder that lives as long as one test.
class TempFolder {
public:
    QString path() const { return folder_.path(); }
    QString path(const QString& name) const { return folder_.filePath(name); }
    /// Creates the file and its folders, and returns its path.
    QString write(const QString& name, const QByteArray& content) const;
    QByteArray read(const QString& name) const;
    QString make_folder(const QString& name) const;
    bool exists(const QString& name) const;
    /// The files in and below a subfolder, relative to it and sorted.
    QStringList files(const QString& subfolder = {}) const;

private:
    QTemporaryDir folder_;
};

}
