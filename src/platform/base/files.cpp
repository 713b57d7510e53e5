#include "platform/base/files.h"

#include "platform/base/error.h"

#include <QFile>
#include <QSaveFile>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace vorn {
namespace {

void require(bool succeeded, const QFileDevice& file, const char* action) {
    if (!succeeded)
        throw FileError(file.fileName(), QString("nelze %1 (%2)").arg(action, file.errorString()));
}

}

QByteArray read_file(const QString& path) {
    QFile file(path);
    require(file.open(QIODevice::ReadOnly), file, "otevřít");
    QByteArray content = file.readAll();
    require(file.error() == QFile::NoError, file, "přečíst");
    return content;
}

void write_file(const QString& path, const QByteArray& content) {
    FileWriter file(path);
    file.write(content);
    file.commit();
}

FileWriter::FileWriter(const QString& path) : file_(std::make_unique<QSaveFile>(path)) {
    require(file_->open(QIODevice::WriteOnly), *file_, "zapsat");
}

FileWriter::~FileWriter() = default;

void FileWriter::write(QByteArrayView bytes) {
    require(file_->write(bytes.data(), bytes.size()) == bytes.size(), *file_, "zapsat");
}

void FileWriter::commit() {
    require(file_->commit(), *file_, "zapsat");
}

void append_to_file(const QString& path, const QByteArray& content) {
    QFile file(path);
    require(file.open(QIODevice::Append) && file.write(content) == content.size() && file.flush(), file, "zapsat");
}

void copy_file(const QString& source, const QString& target) {
    constexpr qint64 block_size = 1 << 20;
    QFile from(source);
    require(from.open(QIODevice::ReadOnly), from, "otevřít");
    QSaveFile to(target);
    require(to.open(QIODevice::WriteOnly), to, "zapsat");
    for (QByteArray block; !(block = from.read(block_size)).isEmpty();)
        require(to.write(block) == block.size(), to, "zapsat");
    require(from.error() == QFile::NoError, from, "přečíst");
    require(to.commit(), to, "zapsat");
}

void move_file(const QString& source, const QString& target) {
    if (std::rename(QFile::encodeName(source), QFile::encodeName(target)) == 0)
        return;
    copy_file(source, target);
    remove_file(source);
}

void remove_file(const QString& path) {
    QFile file(path);
    require(!file.exists() || file.remove(), file, "smazat");
}

SystemAnswer system_answer(int code) {
    switch (code) {
    case ENOSPC:
    case EDQUOT:
        return {FileFault::NoRoom, "Na disku není místo."};
    case ENOENT:
        return {FileFault::Missing, "Soubor nebo složka neexistuje."};
    case EACCES:
    case EROFS:
    case EPERM:
        return {FileFault::NoAccess, "Přístup byl odepřen."};
    default:
        return {FileFault::Other, qt_error_string(code)};
    }
}

std::optional<SystemAnswer> refusal_to_write_in(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder + "/.zapis-" + QUuid::createUuid().toString(QUuid::Id128));
    const int descriptor = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return system_answer(errno);
    ::close(descriptor);
    ::unlink(path.constData());
    return std::nullopt;
}

}
