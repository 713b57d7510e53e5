#pragma once

#include <QString>

#include <stdexcept>

namespace vorn {

/// A fault: the action cannot go on. It is caught where the event entered, logged and shown.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}

    QString message() const { return QString::fromUtf8(what()); }
};

/// A file is missing, damaged or cannot be read or written. The message names it.
class FileError : public Error {
public:
    FileError(const QString& path, const QString& reason)
        : Error("Soubor " + path + ": " + reason), path_(path), reason_(reason) {}

    const QString& path() const { return path_; }
    const QString& reason() const { return reason_; }

private:
    QString path_;
    QString reason_;
};

}
