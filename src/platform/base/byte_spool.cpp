#include "platform/base/byte_spool.h"

#include "platform/base/error.h"

#include <QDir>
#include <QTemporaryFile>

namespace vorn {

ByteSpool::ByteSpool() : file_(std::make_unique<QTemporaryFile>(QDir(QDir::tempPath()).filePath("vorn-XXXXXX.tmp"))) {
    if (!file_->open())
        throw FileError(file_->fileTemplate(), file_->errorString());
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
    if (!file_->seek(written_) || file_->write(buffer_) != buffer_.size())
        throw FileError(file_->fileName(), file_->errorString());
    written_ += buffer_.size();
    buffer_.clear();
}

QByteArray ByteSpool::read(qint64 from, qint64 length) const {
    flush();
    QByteArray bytes;
    if (length > 0 && (!file_->seek(from) || (bytes = file_->read(length)).size() != length))
        throw FileError(file_->fileName(), file_->errorString());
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
