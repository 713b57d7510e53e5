#pragma once

#include <QString>

#include <source_location>
#include <stdexcept>

namespace vorn {

/// A fault: the action cannot go on. It is caught where the event entered, logged and shown.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message, std::source_location where = std::source_location::current())
        : std::runtime_error(message.toStdString()), where_(where) {}

    QString message() const { return QString::fromUtf8(what()); }
    /// Where it was raised, for the error log.
    const std::source_location& where() const { return where_; }

private:
    std::source_location where_;
};

/// A file is missing, damaged or cannot be read or written. The message names it.
class FileError : public Error {
public:
    FileError(const QString& path, const QString& reason, std::source_location where = std::source_location::current())
        : Error("Soubor " + path + ": " + reason, where), path_(path), reason_(reason) {}

    const QString& path() const { return path_; }
    const QString& reason() const { return reason_; }

private:
    QString path_;
    QString reason_;
};

}
