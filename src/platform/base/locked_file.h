#pragma once

#include <QByteArray>
#include <QString>

namespace vorn {

/// A small file that the stations read and rewrite in turn. It is created when missing, and locked for as long as
/// this object lives. Every failure throws a FileError.
class LockedFile {
public:
    explicit LockedFile(const QString& path);
    ~LockedFile();
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;

    QByteArray read();
    /// Overwrites in place, so the content must never get shorter.
    void write(const QByteArray& content);
    /// Returns once the content is on the disk.
    void sync();

private:
    /// Throws the system's refusal of the action in the user's words, as the tables do.
    [[noreturn]] void fail(const char* action) const;

    QString path_;
    int descriptor_ = -1;
};

}
