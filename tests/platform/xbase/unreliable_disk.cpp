#include "unreliable_disk.h"

#include <QDirIterator>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace vorn {
namespace {

constexpr qsizetype sector = 512;

/// The system calls have no other way to find them.
UnreliableDisk* installed = nullptr;
LikeAShare* share = nullptr;

struct stat status_of(int descriptor) {
    struct stat status = {};
    fstat(descriptor, &status);
    return status;
}

struct stat status_of(const char* path) {
    struct stat status = {};
    if (stat(path, &status) != 0)
        status.st_ino = 0;
    return status;
}

bool is_open_here(const struct stat& file) {
    for (QDirIterator entries("/proc/self/fd", QDir::Files | QDir::System); entries.hasNext();) {
        struct stat status = {};
        if (syscall(SYS_fstat, entries.next().section('/', -1).toInt(), &status) == 0 && status.st_dev == file.st_dev &&
            status.st_ino == file.st_ino)
            return true;
    }
    return false;
}

bool refused() {
    if (!installed || installed->allows_call())
        return false;
    errno = ENOSPC;
    return true;
}

int intercept_sync(long call, int descriptor) {
    if (!installed)
        return int(syscall(call, descriptor));
    if (refused())
        return -1;
    installed->note_sync(descriptor);
    return 0;
}

}

UnreliableDisk::UnreliableDisk(QString root) : root_(std::move(root)) {
    synced_names_ = names_now();
    for (const auto& [name, inode] : synced_names_)
        synced_content_[inode] = content_now(inode);
    installed = this;
}

UnreliableDisk::~UnreliableDisk() {
    installed = nullptr;
    for (const auto& [inode, descriptor] : descriptors_)
        close(descriptor);
}

bool UnreliableDisk::allows_call() {
    return before_call();
}

void UnreliableDisk::note_sync_all() {
    synced_names_ = names_now();
    for (const auto& [name, inode] : synced_names_)
        synced_content_[inode] = content_now(inode);
}

void UnreliableDisk::note_sync(int descriptor) {
    const struct stat status = status_of(descriptor);
    const Names now = names_now();
    if (!S_ISDIR(status.st_mode)) {
        if (descriptors_.contains(status.st_ino))
            synced_content_[status.st_ino] = content_now(status.st_ino);
        return;
    }
    const QString folder = QFile::symLinkTarget(QString("/proc/self/fd/%1").arg(descriptor));
    const auto lies_there = [&](const auto& file) { return QFileInfo(root_ + '/' + file.first).dir() == QDir(folder); };
    std::erase_if(synced_names_, lies_there);
    std::ranges::copy_if(now, std::inserter(synced_names_, synced_names_.end()), lies_there);
}

UnreliableDisk::Names UnreliableDisk::names_now() const {
    Names names;
    for (QDirIterator files(root_, QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        const QString path = files.next();
        const int descriptor = open(qUtf8Printable(path), O_RDONLY | O_CLOEXEC);
        const quint64 inode = names[path.mid(root_.size() + 1)] = status_of(descriptor).st_ino;
        if (!descriptors_.emplace(inode, descriptor).second)
            close(descriptor);
    }
    return names;
}

QByteArray UnreliableDisk::content_now(quint64 inode) const {
    const int descriptor = descriptors_.at(inode);
    QByteArray content(status_of(descriptor).st_size, '\0');
    content.resize(pread(descriptor, content.data(), content.size(), 0));
    return content;
}

DiskImage UnreliableDisk::image(const std::function<bool()>& survives) const {
    const Names now = names_now();
    // A rename changes two names at once, so chance decides for each file that was removed, created or moved.
    std::map<quint64, bool> fates;
    const auto has_happened = [&](quint64 inode) { return fates.try_emplace(inode, survives()).first->second; };
    Names names;
    for (const auto& [name, inode] : synced_names_)
        if (now.contains(name) || !has_happened(inode))
            names[name] = inode;
    for (const auto& [name, inode] : now)
        if (has_happened(inode))
            names[name] = inode;

    DiskImage result;
    for (const auto& [name, inode] : names) {
        const QByteArray written = content_now(inode);
        QByteArray content = synced_content_.contains(inode) ? synced_content_.at(inode) : QByteArray();
        if (survives())
            content = content.leftJustified(written.size(), '\0', true);
        for (qsizetype at = 0; at < std::min(content.size(), written.size()); at += sector)
            if (survives())
                std::copy_n(written.begin() + at, std::min({sector, content.size() - at, written.size() - at}),
                            content.begin() + at);
        result[name] = content;
    }
    return result;
}

DiskImage UnreliableDisk::everything() const {
    return image([] { return true; });
}

DiskImage UnreliableDisk::only_synced() const {
    return image([] { return false; });
}

DiskImage UnreliableDisk::by_chance(std::mt19937& random) const {
    return image([&] { return random() % 4 != 0; });
}

LikeAShare::LikeAShare() {
    share = this;
}

LikeAShare::~LikeAShare() {
    share = nullptr;
}

void LikeAShare::note_lengths(const QString& root) {
    for (QDirIterator files(root, QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        const struct stat status = status_of(qUtf8Printable(files.next()));
        lengths_[status.st_ino] = status.st_size;
    }
}

bool LikeAShare::refuses_rename(const char* to) {
    const struct stat target = status_of(to);
    if (target.st_ino == 0 || !is_open_here(target))
        return false;
    unlink(to);
    refused_a_rename = true;
    errno = EACCES;
    return true;
}

void LikeAShare::lag(struct stat& status) const {
    if (const auto found = lengths_.find(status.st_ino); found != lengths_.end())
        status.st_size = std::min<qint64>(status.st_size, found->second);
}

bool lies_on_a_share(const QString& folder) {
    constexpr long smb = 0x517B;
    constexpr long cifs = 0xFF534D42;
    constexpr long smb2 = 0xFE534D42;
    constexpr long nfs = 0x6969;
    struct statfs system = {};
    if (statfs(QFile::encodeName(folder).constData(), &system) != 0)
        return false;
    const long type = long(system.f_type);
    return type == smb || type == cifs || type == smb2 || type == nfs;
}

void restore_image(const DiskImage& image, const QString& root) {
    QDir(root).removeRecursively();
    for (const auto& [name, content] : image) {
        QFile file(root + '/' + name);
        if (!QDir().mkpath(QFileInfo(file).path()) || !file.open(QFile::WriteOnly) || file.write(content) < 0)
            throw std::runtime_error("The image cannot be restored.");
    }
}

}

// Defined in the program, these take the place of the C library's.
extern "C" {

ssize_t pwrite(int descriptor, const void* bytes, size_t length, off_t offset) {
    if (!vorn::refused())
        return syscall(SYS_pwrite64, descriptor, bytes, length, offset);
    syscall(SYS_pwrite64, descriptor, bytes, length / 2, offset); // A failing write gets part of the way.
    errno = ENOSPC;
    return -1;
}

int fallocate(int descriptor, int mode, off_t offset, off_t length) {
    return vorn::refused() ? -1 : int(syscall(SYS_fallocate, descriptor, mode, offset, length));
}

int fdatasync(int descriptor) {
    return vorn::intercept_sync(SYS_fdatasync, descriptor);
}

int fsync(int descriptor) {
    return vorn::intercept_sync(SYS_fsync, descriptor);
}

int syncfs(int descriptor) {
    if (!vorn::installed)
        return int(syscall(SYS_syncfs, descriptor));
    if (vorn::refused())
        return -1;
    vorn::installed->note_sync_all();
    return 0;
}

int rename(const char* from, const char* to) noexcept {
    if (vorn::refused() || (vorn::share && vorn::share->refuses_rename(to)))
        return -1;
    return renameat(AT_FDCWD, from, AT_FDCWD, to);
}

int fstat(int descriptor, struct stat* status) noexcept {
    const int result = int(syscall(SYS_fstat, descriptor, status));
    if (result == 0 && vorn::share)
        vorn::share->lag(*status);
    return result;
}

int unlink(const char* path) noexcept {
    return vorn::refused() ? -1 : unlinkat(AT_FDCWD, path, 0);
}
}
