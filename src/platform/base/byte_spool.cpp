#include "platform/base/byte_spool.h"

#include "platform/base/error.h"
#include "platform/base/files.h"

#include <QDir>
#include <QTemporaryFile>
#include <cerrno>

namespace vorn {
namespace {

/// A failed call through a QFile leaves the errno of its system call; the caller clears it before.
[[noreturn]] void fail(const QString& path, const char* action) {
    if (const int code = errno; code != 0)
        throw refusal(path, action, code);
    throw FileError(path, QString("nelze jej %1.").arg(action));
}

}

ByteSpool::ByteSpool() : file_(std::make_unique<QTemporaryFile>(QDir(QDir::tempPath()).filePath("vorn-XXXXXX.tmp"))) {
    errno = 0;
    if (!file_->open())
        fail(file_->fileTemplate(), "vytvořit");
}

ByteSpool::ByteSpool(ByteSpool&&) noexcept = default;
ByteSpool& ByteSpool::operator=(ByteSpool&&) noexcept = default;
ByteSpool::~ByteSpool() = default;

QString ByteSpool::name() const {
    return file_->fileName();
}

void ByteSpool::append(const char* bytes, qsizetype length) {
    buffer_.append(bytes, length);
    if (buffer_.size() >= buffered_bytes)
        flush();
}

void ByteSpool::flush() const {
    if (buffer_.isEmpty())
        return;
    errno = 0;
    if (!file_->seek(written_) || file_->write(buffer_) != buffer_.size())
        fail(file_->fileName(), "zapsat");
    written_ += buffer_.size();
    buffer_.clear();
}

QByteArray ByteSpool::read(qint64 from, qint64 length) const {
    flush();
    QByteArray bytes;
    errno = 0;
    if (length > 0 && (!file_->seek(from) || (bytes = file_->read(length)).size() != length))
        fail(file_->fileName(), "přečíst");
    return bytes;
}

void ByteSpool::read_in_pieces(qint64 from, qint64 length, const std::function<void(const QByteArray&)>& take) const {
    for (qint64 done = 0; done < length;) {
        const qint64 piece = std::min<qint64>(buffered_bytes, length - done);
        take(read(from + done, piece));
        done += piece;
    }
}

}
