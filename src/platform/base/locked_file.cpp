/*
 * Keeps one small shared file open under an exclusive lock from construction to destruction, so
 * that a caller can read, rewrite and sync it with no other LockedFile getting in between. The
 * work goes through one descriptor with explicit offsets, so read and write each start at the
 * beginning of the file, whatever came before.
 */
#include "platform/base/locked_file.h"

#include "platform/base/error.h"
#include "platform/base/files.h"

#include <QFile>
#include <QThread>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace vorn {
namespace {

constexpr mode_t everyone_reads_and_writes = 0666; // Less the umask.

}

// The file is read and written through its descriptor alone: a name is drawn for every new record, and should cost
// little more than its lock.
LockedFile::LockedFile(const QString& path) : path_(path) {
    descriptor_ = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, everyone_reads_and_writes);
    if (descriptor_ < 0)
        fail("otevřít");
    constexpr int patience_milliseconds = 10'000;
    struct flock whole_file = {.l_type = F_WRLCK, .l_whence = SEEK_SET};
    // The lock belongs to this opening of the file, not to the process, so two objects in one
    // program exclude each other too. A held lock is tried again after 1 ms, up to 10,000 times,
    // thus for ten seconds or somewhat more.
    for (int waited = 0; ::fcntl(descriptor_, F_OFD_SETLK, &whole_file) != 0; ++waited) {
        const int code = errno;
        if ((code == EAGAIN || code == EACCES || code == EINTR) && waited < patience_milliseconds) {
            QThread::msleep(1);
            continue;
        }
        ::close(std::exchange(descriptor_, -1));
        if (code == EAGAIN || code == EACCES)
            throw FileError(path, "je zamčen jinou stanicí");
        // close may have changed errno, from which fail takes its words.
        errno = code;
        fail("uzamknout");
    }
}

LockedFile::~LockedFile() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

QByteArray LockedFile::read() {
    constexpr qsizetype step = 256;
    QByteArray content;
    for (;;) {
        const qsizetype done = content.size();
        content.resize(done + step);
        // A file of 300 bytes gives 256 and then 44, which ends the loop; one of exactly 256 takes
        // a second read that gives 0. An interrupted read adds nothing and is repeated at the same
        // offset.
        const ssize_t count = ::pread(descriptor_, content.data() + done, step, done);
        content.resize(done + std::max<ssize_t>(count, 0));
        if (count < 0 && errno != EINTR)
            fail("číst");
        if (count >= 0 && count < step) // A file on a disk reads short only at its end.
            return content;
    }
}

void LockedFile::write(const QByteArray& content) {
    for (qsizetype done = 0; done < content.size();) {
        const ssize_t count = ::pwrite(descriptor_, content.constData() + done, content.size() - done, done);
        if (count > 0)
            done += count;
        else if (count == 0 || errno != EINTR)
            fail("zapsat");
    }
}

void LockedFile::sync() {
    if (::fsync(descriptor_) != 0)
        fail("zapsat");
}

// Reads errno, so it has to be called before anything else can change it.
void LockedFile::fail(const char* action) const {
    throw refusal(path_, action, errno);
}

}
