#include "platform/base/locked_file.h"

#include "platform/base/error.h"

#include <QThread>

#include <fcntl.h>
#include <unistd.h>

namespace vorn {

LockedFile::LockedFile(const QString& path) : file_(path) {
    require(file_.open(QIODevice::ReadWrite | QIODevice::Unbuffered));
    constexpr int patience_milliseconds = 10'000;
    struct flock whole_file = {.l_type = F_WRLCK, .l_whence = SEEK_SET};
    for (int waited = 0; fcntl(file_.handle(), F_OFD_SETLK, &whole_file) != 0; ++waited) {
        if (waited == patience_milliseconds)
            throw FileError(path, "je zamčen jinou stanicí");
        QThread::msleep(1);
    }
}

QByteArray LockedFile::read() {
    require(file_.seek(0));
    QByteArray content = file_.readAll();
    require(file_.error() == QFile::NoError);
    return content;
}

void LockedFile::write(const QByteArray& content) {
    require(file_.seek(0) && file_.write(content) == content.size());
}

void LockedFile::sync() {
    require(fsync(file_.handle()) == 0);
}

void LockedFile::require(bool succeeded) const {
    if (!succeeded)
        throw FileError(file_.fileName(), "nelze zapsat (" + file_.errorString() + ")");
}

}
