#pragma once

#include <QString>

#include <source_location>
#include <stdexcept>

namespace vorn {

/// An exception that knows where it was raised, for the error log.
template <class Base>
class Raised : public Base {
public:
    Raised(const QString& message, std::source_location where) : Base(message.toStdString()), where_(where) {}

    QString message() const { return QString::fromUtf8(this->what()); }
    const std::source_location& where() const { return where_; }

private:
    std::source_location where_;
};

/// An operating error: what the user or the machine did keeps the action from going on (a file that cannot be read, a
/// record that another station holds, a number too large). It is caught where the event entered, logged and shown.
class Error : public Raised<std::runtime_error> {
public:
    explicit Error(const QString& message, std::source_location where = std::source_location::current())
        : Raised(message, where) {}
};

/// What the system answered when it refused to read or write a file, where that tells the user what to do.
enum class FileFault { Other, NoRoom, NoAccess, Missing };

/// A file is missing, damaged or cannot be read or written. The message names it.
class FileError : public Error {
public:
    FileError(const QString& path, const QString& reason, std::source_location where = std::source_location::current())
        : FileError(path, reason, FileFault::Other, where) {}
    FileError(const QString& path, const QString& reason, FileFault fault,
              std::source_location where = std::source_location::current())
        : Error("Soubor " + path + ": " + reason, where), path_(path), reason_(reason), fault_(fault) {}

    const QString& path() const { return path_; }
    const QString& reason() const { return reason_; }
    FileFault fault() const { return fault_; }

private:
    QString path_;
    QString reason_;
    FileFault fault_;
};

/// A bug: the program broke a rule of its own, which nothing the user or the machine did explains. It is logged with
/// the place where the check failed and the open windows, and the user is offered to end the program. Deliberately not
/// an `Error`, so that no handler of operating errors takes it for one.
class Bug : public Raised<std::logic_error> {
public:
    explicit Bug(const QString& rule, std::source_location where = std::source_location::current())
        : Raised(rule, where) {}
};

/// Checks a rule that the program itself keeps; a broken one is a `Bug` that names the rule and where it failed.
inline void invariant(bool holds, const char* rule, std::source_location where = std::source_location::current()) {
    if (!holds)
        throw Bug(QString::fromUtf8(rule), where);
}

}
