#pragma once

#include <QByteArray>

#include <functional>
#include <memory>

class QTemporaryFile;

namespace vorn {

/// Bytes written one piece after another to a temporary file of their own, for what is too long to hold in memory:
/// only the program's user may read the file, and it goes with the spool. Throws FileError when the file cannot be
/// written or read.
class ByteSpool {
public:
    /// What is held in memory before it goes to the file, and the most that `read_in_pieces` hands over at once.
    static constexpr qsizetype buffered_bytes = 256 * 1024;

    ByteSpool();
    ByteSpool(ByteSpool&&) noexcept;
    ByteSpool& operator=(ByteSpool&&) noexcept;
    ~ByteSpool();

    qint64 size() const { return written_ + buffer_.size(); }
    QString name() const;

    void append(const char* bytes, qsizetype length);
    void append(const QByteArray& bytes) { append(bytes.constData(), bytes.size()); }
    /// The `length` bytes from `from` on, counted from 0.
    QByteArray read(qint64 from, qint64 length) const;
    /// The same bytes handed on a piece at a time.
    void read_in_pieces(qint64 from, qint64 length, const std::function<void(const QByteArray&)>& take) const;

private:
    void flush() const;

    std::unique_ptr<QTemporaryFile> file_;
    mutable QByteArray buffer_; ///< What is not written to the file yet.
    mutable qint64 written_ = 0;
};

}
