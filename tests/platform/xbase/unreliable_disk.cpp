/*
 * Takes the place of the C library's file calls in the test program, so that tests can make them
 * fail, work out what a disk could hold after a power cut, and meet the manners of a network
 * share's client. The functions at the end ask the installed UnreliableDisk and LikeAShare, if
 * any, and reach the kernel through syscall, unlinkat or renameat, which are not replaced. Under
 * an UnreliableDisk a sync only notes contents or names, and image() later mixes those notes with
 * what is there now. LikeAShare answers from states noted beforehand and keeps removed files until
 * their last descriptor closes.
 */
#include "unreliable_disk.h"

#include <QDirIterator>
#include <QScopeGuard>
#include <QSet>
#include <atomic>
#include <cstdarg>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/vfs.h>
#include <tuple>
#include <unistd.h>

namespace vorn {
namespace {

// The unit in which written bytes survive or are lost: image() decides for each 512 bytes apart.
constexpr qsizetype sector = 512;

/// The system calls have no other way to find them.
UnreliableDisk* installed = nullptr;
LikeAShare* share = nullptr;
std::atomic<int> lock_requests_made = 0;

struct stat status_of(int descriptor) {
    struct stat status = {};
    fstat(descriptor, &status);
    return status;
}

// Asks the kernel directly, past the stat below, which may hide a name or show an older file. An
// inode of 0 stands for a path that cannot be looked up, and callers test for it.
struct stat status_of(const char* path) {
    struct stat status = {};
    if (syscall(SYS_newfstatat, AT_FDCWD, path, &status, 0) != 0)
        status.st_ino = 0;
    return status;
}

// Reads with pread, so that the offset of the program's own descriptor does not move. Each round
// grows the buffer by 64 KiB and cuts it back to what came; an error ends the loop like the end of
// the file, with what was read so far.
QByteArray content_of(int descriptor) {
    QByteArray content;
    for (ssize_t got = 1; got > 0;) {
        const qsizetype had = content.size();
        content.resize(had + 64 * 1024);
        got = pread(descriptor, content.data() + had, content.size() - had, had);
        content.resize(had + std::max<ssize_t>(got, 0));
    }
    return content;
}

/// Read through a descriptor of its own, closed at once.
QByteArray content_of(const char* path) {
    const int descriptor = open(path, O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return {};
    QByteArray content = content_of(descriptor);
    close(descriptor);
    return content;
}

/// One of this program's descriptors of the file, or -1.
int descriptor_of(const struct stat& file) {
    for (QDirIterator entries("/proc/self/fd", QDir::Files | QDir::System); entries.hasNext();) {
        struct stat status = {};
        const int descriptor = entries.next().section('/', -1).toInt();
        // Both numbers must match, since an inode number is unique only within its own file
        // system.
        if (syscall(SYS_fstat, descriptor, &status) == 0 && status.st_dev == file.st_dev &&
            status.st_ino == file.st_ino)
            return descriptor;
    }
    return -1;
}

bool is_open_here(const struct stat& file) {
    return descriptor_of(file) >= 0;
}

// When this returns true, errno is already set, so a caller need only return its failure.
bool refused() {
    if (!installed || installed->allows_call())
        return false;
    errno = installed->failure;
    return true;
}

int intercept_sync(long call, int descriptor) {
    if (!installed)
        return int(syscall(call, descriptor));
    if (refused())
        return -1;
    // Nothing is sent to the real disk: the note is what image() takes as stored.
    installed->note_sync(descriptor);
    return 0;
}

}

// Whatever lies under the root at this point counts as synced, names and contents alike.
UnreliableDisk::UnreliableDisk(QString root) : root_(std::move(root)) {
    note_sync_all();
    installed = this;
}

UnreliableDisk::~UnreliableDisk() {
    installed = nullptr;
}

// While before_call runs, calling_ keeps one look at the folder for all the images taken in it, so
// that many images cost one reading. The guard drops the look even on an exception, as the call
// that follows may change the files.
bool UnreliableDisk::allows_call() {
    calling_ = true;
    const auto done = qScopeGuard([&] {
        calling_ = false;
        look_.reset();
    });
    return before_call();
}

// Contents are kept by file number and not by name, so that a later rename leaves them valid.
void UnreliableDisk::note_sync_all() {
    synced_names_ = names_now();
    for (const auto& [name, file] : synced_names_)
        synced_content_[file] = content_now(file, synced_names_);
}

void UnreliableDisk::note_sync(int descriptor) {
    const struct stat status = status_of(descriptor);
    if (!S_ISDIR(status.st_mode)) {
        // A file with no name left can appear in no image, so it is neither numbered nor read.
        if (status.st_nlink > 0) {
            // Only an inode not seen before takes the new number. With last_file_ at 7 it becomes
            // file 8 and the counter moves to 8; for a known inode added is false and the counter
            // stays.
            const auto [named, added] = named_.try_emplace(status.st_ino, last_file_ + 1);
            last_file_ += added;
            // Read through the program's own descriptor where it may, which costs a share nothing.
            synced_content_[named->second] =
                (fcntl(descriptor, F_GETFL) & O_ACCMODE) != O_WRONLY
                    ? content_of(descriptor)
                    : content_of(qUtf8Printable(QString("/proc/self/fd/%1").arg(descriptor)));
        }
        return;
    }
    // Syncing a folder stores the names in it but not the contents of its files: a file that was
    // created and never synced itself can come out empty in an image.
    const Names now = names_now();
    const QString folder = QFile::symLinkTarget(QString("/proc/self/fd/%1").arg(descriptor));
    const auto lies_there = [&](const auto& file) { return QFileInfo(root_ + '/' + file.first).dir() == QDir(folder); };
    // The folder's old names go before the present ones are copied in, so that a removal or a
    // rename is stored as well as a creation. Only names directly in the folder are touched, not
    // those in its subfolders.
    std::erase_if(synced_names_, lies_there);
    std::ranges::copy_if(now, std::inserter(synced_names_, synced_names_.end()), lies_there);
}

// Runs a call that takes the name away from the file at this path, by unlinking it or by renaming
// another over it, and keeps the file's last content if the call succeeds. An image may need it,
// since a removal that was not synced can be undone by the cut.
int UnreliableDisk::removing(const char* path, const std::function<int()>& call) {
    const struct stat status = status_of(path);
    const auto named = named_.find(status.st_ino);
    // No image names a file that this has not seen, and one with another name goes on being read under it.
    if (status.st_ino == 0 || !S_ISREG(status.st_mode) || status.st_nlink > 1 || named == named_.end())
        return call();
    // Read before the call, after which the path leads to another file or to none.
    QByteArray content = content_of(path);
    const int result = call();
    if (result == 0) {
        removed_content_[named->second] = std::move(content);
        // The file system may give the inode to a new file, which must get a number of its own
        // rather than inherit this one's synced content.
        named_.erase(named);
    }
    return result;
}

// Names are relative to the root. Although const, this numbers files seen for the first time.
UnreliableDisk::Names UnreliableDisk::names_now() const {
    Names names;
    for (QDirIterator files(root_, QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        const QString path = files.next();
        const struct stat status = status_of(qUtf8Printable(path));
        if (status.st_ino == 0)
            continue; // Removed meanwhile.
        const auto [named, added] = named_.try_emplace(status.st_ino, last_file_ + 1);
        last_file_ += added;
        names[path.mid(root_.size() + 1)] = named->second;
    }
    return names;
}

QByteArray UnreliableDisk::content_now(File file, const Names& now) const {
    for (const auto& [name, named] : now)
        if (named == file)
            return content_of(qUtf8Printable(root_ + '/' + name));
    const auto removed = removed_content_.find(file);
    return removed == removed_content_.end() ? QByteArray() : removed->second;
}

// Names and contents are read together once and reused until image() or allows_call() drops them.
const UnreliableDisk::Look& UnreliableDisk::look() const {
    if (!look_) {
        look_.emplace(Look{names_now(), {}});
        for (const auto& [name, file] : look_->names)
            look_->contents[file] = content_of(qUtf8Printable(root_ + '/' + name));
    }
    return *look_;
}

// Builds one state that the disk could be left in. The answers of survives decide, apart from each
// other, whether a file's change of name, its new length and each of its sectors got through.
// Always true gives the present state, always false the synced one.
DiskImage UnreliableDisk::image(const std::function<bool()>& survives) const {
    const auto forget = qScopeGuard([&] {
        if (!calling_)
            look_.reset();
    });
    const Names& now = look().names;
    // A rename changes two names at once, so chance decides for each file that was removed, created or moved.
    std::map<File, bool> fates;
    // The first answer for a file stands for all its names, though survives is called again each
    // time.
    const auto has_happened = [&](File file) { return fates.try_emplace(file, survives()).first->second; };
    Names names;
    // Say a was file 1 and b was file 2 at the last sync, and a was then renamed over b. If that
    // happened, only b is left, as file 1; if not, a is file 1 and b is file 2 again.
    for (const auto& [name, file] : synced_names_)
        if (now.contains(name) || !has_happened(file))
            names[name] = file;
    for (const auto& [name, file] : now)
        if (has_happened(file))
            names[name] = file;

    DiskImage result;
    for (const auto& [name, file] : names) {
        const auto looked = look().contents.find(file);
        const auto removed = removed_content_.find(file);
        const QByteArray written = looked != look().contents.end()     ? looked->second
                                   : removed != removed_content_.end() ? removed->second
                                                                       : QByteArray();
        QByteArray content = synced_content_.contains(file) ? synced_content_.at(file) : QByteArray();
        // With 700 bytes synced and 1300 written, a surviving length gives 1300 bytes, zeros from
        // 700 on, until sectors are copied over them; the last sector copies 276 bytes. If the
        // length is lost, the content stays at 700 bytes and the second sector copies only 188.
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

// Three changes in four survive on average. The caller's generator decides, so the same seed and
// the same files give the same image.
DiskImage UnreliableDisk::by_chance(std::mt19937& random) const {
    return image([&] { return random() % 4 != 0; });
}

LikeAShare::LikeAShare() {
    share = this;
}

// The held descriptor is closed while share still points here, so that close() can still remove a
// file that only this descriptor kept.
LikeAShare::~LikeAShare() {
    if (held_ >= 0)
        close(held_);
    share = nullptr;
}

void LikeAShare::note_lengths(const QString& root) {
    for (QDirIterator files(root, QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        const struct stat status = status_of(qUtf8Printable(files.next()));
        lengths_[status.st_ino] = status.st_size;
    }
}

// The target loses its name although the rename fails: the unlink called here is the replaced one,
// which marks the open file as removed. errno is set after it, since that call may change it.
bool LikeAShare::refuses_rename(const char* to) {
    const struct stat target = status_of(to);
    if (target.st_ino == 0 || !is_open_here(target))
        return false;
    unlink(to);
    refused_a_rename = true;
    errno = EACCES;
    return true;
}

// A true result makes unlink report success while the file stays on the disk. From then on stat
// and open hide its name, until let_go_of_closed() removes it. A file that is not open here is
// left to the caller to remove at once.
bool LikeAShare::keeps_removed(const char* path) {
    const struct stat file = status_of(path);
    if (file.st_ino == 0 || !S_ISREG(file.st_mode) || !is_open_here(file))
        return false;
    removed_while_open_.emplace_back(file, path);
    removed_while_open << QFileInfo(QFile::decodeName(path)).fileName();
    return true;
}

// Opened by a direct call, so that it is not counted in opens. The descriptor keeps a removed
// file's name taken after the program has closed its own.
void LikeAShare::hold_open(const QString& path, int refusals) {
    held_ = int(syscall(SYS_openat, AT_FDCWD, QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    refusals_ = refusals;
}

// Compared by inode as well as by path, so that a new file made under the same name is not hidden.
bool LikeAShare::keeps_name_of(const char* path) const {
    const struct stat file = status_of(path);
    return file.st_ino != 0 && std::ranges::any_of(removed_while_open_, [&](const auto& removed) {
               return removed.first.st_dev == file.st_dev && removed.first.st_ino == file.st_ino;
           });
}

bool LikeAShare::refuses_open(const char* path) {
    if (!keeps_name_of(path))
        return false;
    // With refusals_ at 3 and the count at 0, two opens are refused and the third closes the held
    // descriptor and goes through. Closing it also removes the name if nothing else has the file
    // open. Where no descriptor is held, opens are refused for as long as the name is kept.
    if (++refused_opens >= refusals_ && held_ >= 0) {
        close(std::exchange(held_, -1)); // Lets go of the name.
        return false;
    }
    return true;
}

void LikeAShare::let_go_of_closed() {
    if (removed_while_open_.empty() || letting_go_)
        return;
    // A close made while the list is pruned comes back here; the flag keeps that inner call from
    // changing the list under the outer one.
    letting_go_ = true;
    const auto done = qScopeGuard([&] { letting_go_ = false; });
    std::erase_if(removed_while_open_, [](const auto& removed) {
        const auto& [file, path] = removed;
        if (is_open_here(file))
            return false;
        // The name may lead to another file by now, which must not be removed in place of this
        // one.
        if (status_of(path.constData()).st_ino == file.st_ino) {
            const auto call = [&] { return unlinkat(AT_FDCWD, path.constData(), 0); };
            installed ? installed->removing(path.constData(), call) : call();
        }
        return true;
    });
}

// Growth is hidden but shrinking shows: a file noted at 1000 bytes that now has 1500 is told as
// 1000, and one cut to 800 as 800. A file that was not noted keeps its true length.
void LikeAShare::lag(struct stat& status) const {
    if (const auto found = lengths_.find(status.st_ino); found != lengths_.end())
        status.st_size = std::min<qint64>(status.st_size, found->second);
    lag_time(status);
}

void LikeAShare::note_times(const QString& root) {
    for (QDirIterator files(root, QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        const struct stat status = status_of(qUtf8Printable(files.next()));
        times_[status.st_ino] = status.st_mtim;
    }
}

void LikeAShare::lag_time(struct stat& status) const {
    if (const auto found = times_.find(status.st_ino); found != times_.end())
        status.st_mtim = found->second;
}

void LikeAShare::note_names(const QString& root) {
    for (QDirIterator files(root, QDir::Files, QDirIterator::Subdirectories); files.hasNext();) {
        const QByteArray path = QFile::encodeName(files.next());
        names_[path] = status_of(path.constData());
    }
}

// Gives a descriptor of the file that the path led to when note_names() ran, if the path now leads
// elsewhere or nowhere and that file is still open here; otherwise -1. The path must be spelled as
// it was noted.
int LikeAShare::old_file_at(const char* path) const {
    if (!names_tell_open_files)
        return -1;
    const auto found = names_.find(QByteArray(path));
    if (found == names_.end() || status_of(path).st_ino == found->second.st_ino)
        return -1;
    return descriptor_of(found->second);
}

// Counts by file name alone, whatever the folder. Linux adds a mark to the link of a deleted file,
// so those are not counted.
int descriptors_of(const QString& name) {
    int count = 0;
    for (QDirIterator entries("/proc/self/fd", QDir::Files | QDir::System); entries.hasNext();)
        count += QFileInfo(QFile::symLinkTarget(entries.next())).fileName() == name;
    return count;
}

int lock_requests() {
    return lock_requests_made.load();
}

// Finds files that are open more than once with the same flags while one of those opens holds a
// lock, and describes each such group in a line. An empty list means that there are none.
QStringList locks_that_a_share_would_merge() {
    struct Open {
        bool locked = false;
        int count = 0;
    };
    std::map<std::tuple<dev_t, ino_t, int>, Open> opens; // By file and flags.
    for (QDirIterator entries("/proc/self/fdinfo", QDir::Files); entries.hasNext();) {
        QFile info(entries.next());
        struct stat status = {};
        if (syscall(SYS_fstat, entries.fileName().toInt(), &status) != 0 || !S_ISREG(status.st_mode) ||
            !info.open(QFile::ReadOnly))
            continue;
        const QString text = QString::fromLatin1(info.readAll());
        // The flags are told in octal. O_CLOEXEC is masked out because it belongs to the
        // descriptor, and two opens that differ only in it must fall into one group.
        const int flags = text.section("flags:", 1).section('\n', 0, 0).trimmed().toInt(nullptr, 8) & ~O_CLOEXEC;
        if ((flags & O_ACCMODE) == O_WRONLY)
            continue; // A share's client lets no other open use one for writing alone.
        Open& open = opens[{status.st_dev, status.st_ino, flags}];
        ++open.count;
        open.locked = open.locked || text.contains("\nlock:");
    }
    QStringList merged;
    for (const auto& [file, open] : opens)
        if (open.locked && open.count > 1)
            merged << QString("%1 opens of inode %2 with flags 0%3")
                          .arg(open.count)
                          .arg(std::get<1>(file))
                          .arg(std::get<2>(file), 0, 8);
    return merged;
}

// Goes through the statfs below, so it is true for every folder that can be asked while a
// LikeAShare exists. A folder that cannot be asked counts as local.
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

// Makes the tree under root hold exactly the image's files, removing other files first and then
// the folders left without any. Throws at the first step that fails, with the tree partly
// restored.
void restore_image(const DiskImage& image, const QString& root) {
    // The files that are there already are written over in place, since a share pays dearly for each file removed and
    // made anew.
    QStringList folders;
    constexpr auto everything = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (QDirIterator entries(root, everything, QDirIterator::Subdirectories); entries.hasNext();) {
        const QString name = entries.next().mid(root.size() + 1);
        if (entries.fileInfo().isDir() && !entries.fileInfo().isSymLink())
            folders << name;
        else if (!image.contains(name) && !QFile::remove(entries.filePath()))
            throw std::runtime_error("The image cannot be restored.");
    }
    std::ranges::sort(folders, std::greater()); // Each folder before the one that holds it.
    // Holds the folders known to exist, relative to the root, which is the empty name itself.
    QSet<QString> kept{""};
    for (const QString& folder : folders) {
        // The image is sorted by name, so the first name not below "other/" tells whether the
        // folder holds anything: with "other/VORN.LOG" in the image, the folder stays.
        const auto below = image.lower_bound(folder + '/');
        if (below != image.end() && below->first.startsWith(folder + '/'))
            kept.insert(folder);
        else if (!QDir(root).rmdir(folder))
            throw std::runtime_error("The image cannot be restored.");
    }
    for (const auto& [name, content] : image) {
        QFile file(root + '/' + name);
        const QString folder = QFileInfo(name).path() == "." ? "" : QFileInfo(name).path();
        if (!kept.contains(folder) && QDir().mkpath(QFileInfo(file).path()))
            kept.insert(folder);
        // ReadWrite does not empty an existing file, so the resize must cut off what a longer one
        // had after the new content.
        if (!kept.contains(folder) || !file.open(QFile::ReadWrite) || file.write(content) != content.size() ||
            !file.resize(content.size()))
            throw std::runtime_error("The image cannot be restored.");
    }
}

}

// Defined in the program, these take the place of the C library's.
extern "C" {

ssize_t pwrite(int descriptor, const void* bytes, size_t length, off_t offset) {
    if (!vorn::refused())
        return syscall(SYS_pwrite64, descriptor, bytes, length, offset);
    if (vorn::installed->failing_writes_begin) // A failing write gets part of the way.
        syscall(SYS_pwrite64, descriptor, bytes, length / 2, offset);
    // Set again, since the partial write may have changed errno.
    errno = vorn::installed->failure;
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

// Stores everything at once, names and contents, where fsync and fdatasync store one file or one
// folder.
int syncfs(int descriptor) {
    if (!vorn::installed)
        return int(syscall(SYS_syncfs, descriptor));
    if (vorn::refused())
        return -1;
    vorn::installed->note_sync_all();
    return 0;
}

int rename(const char* from, const char* to) noexcept {
    // The disk's refusal is asked first, since refuses_rename() takes the target's name away,
    // which a call that never reached the disk must not do.
    if (vorn::refused() || (vorn::share && vorn::share->refuses_rename(to)))
        return -1;
    const auto call = [&] { return renameat(AT_FDCWD, from, AT_FDCWD, to); };
    // The target is what needs keeping, as the rename may replace it; the moved file keeps its
    // inode and so its number.
    return vorn::installed ? vorn::installed->removing(to, call) : call();
}

int open(const char* path, int flags, ...) {
    int mode = 0;
    // The mode is passed only with these flags and must not be read without them. O_TMPFILE
    // consists of several bits, one of them shared with O_DIRECTORY, so all must match.
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        va_list arguments;
        va_start(arguments, flags);
        mode = va_arg(arguments, int);
        va_end(arguments);
    }
    if (vorn::share) {
        // Refused opens are counted too.
        ++vorn::share->opens[QFileInfo(QFile::decodeName(path)).fileName()];
        if (vorn::share->refuses_open(path)) {
            errno = ENOENT;
            return -1;
        }
        // Opening the link under /proc opens the old file anew, with an offset and locks of its
        // own.
        if (const int old = vorn::share->old_file_at(path); old >= 0)
            return int(syscall(SYS_openat, AT_FDCWD, ("/proc/self/fd/" + std::to_string(old)).c_str(), flags, mode));
    }
    return int(syscall(SYS_openat, AT_FDCWD, path, flags, mode));
}

// A share's client refuses a rename that may not replace its target by itself, and removes nothing on the way.
int renameat2(int from_folder, const char* from, int to_folder, const char* to, unsigned int flags) noexcept {
    if (vorn::refused() || (vorn::share && !(flags & RENAME_NOREPLACE) && vorn::share->refuses_rename(to)))
        return -1;
    const auto call = [&] { return int(syscall(SYS_renameat2, from_folder, from, to_folder, to, flags)); };
    return vorn::installed ? vorn::installed->removing(to, call) : call();
}

int statfs(const char* path, struct statfs* system) noexcept {
    constexpr long smb2 = 0xFE534D42;
    const int result = int(syscall(SYS_statfs, path, system));
    if (result == 0 && vorn::share)
        system->f_type = smb2;
    return result;
}

// Nor does it tell anything of it by its name.
int stat(const char* path, struct stat* status) noexcept {
    if (vorn::share && vorn::share->keeps_name_of(path)) {
        errno = ENOENT;
        return -1;
    }
    if (const int old = vorn::share ? vorn::share->old_file_at(path) : -1; old >= 0)
        return int(syscall(SYS_fstat, old, status));
    const int result = int(syscall(SYS_newfstatat, AT_FDCWD, path, status, 0));
    if (result == 0 && vorn::share)
        vorn::share->lag_time(*status);
    return result;
}

// Through a descriptor both length and time lag; by name, in stat, only the time does.
int fstat(int descriptor, struct stat* status) noexcept {
    const int result = int(syscall(SYS_fstat, descriptor, status));
    if (result == 0 && vorn::share)
        vorn::share->lag(*status);
    return result;
}

int close(int descriptor) {
    // Closed first, so that this descriptor no longer counts when the list of removed files is
    // checked.
    const int result = int(syscall(SYS_close, descriptor));
    if (vorn::share)
        vorn::share->let_go_of_closed();
    return result;
}

int fcntl(int descriptor, int command, ...) {
    va_list arguments;
    va_start(arguments, command);
    void* argument = va_arg(arguments, void*);
    va_end(arguments);
    // The command is tested before the argument is used, because only for some commands is it a
    // pointer to a lock. Unlocking is not counted, and a try that fails is.
    if ((command == F_OFD_SETLK || command == F_OFD_SETLKW) && static_cast<struct flock*>(argument)->l_type != F_UNLCK)
        vorn::lock_requests_made.fetch_add(1);
    // An unlock is refused and the lock stays until its open file is closed. The counter takes
    // only those tried through a descriptor that can read.
    if (vorn::share && command == F_OFD_SETLK && static_cast<struct flock*>(argument)->l_type == F_UNLCK) {
        vorn::share->given_up_through_reading += (syscall(SYS_fcntl, descriptor, F_GETFL) & O_ACCMODE) != O_WRONLY;
        errno = EIO;
        return -1;
    }
    return int(syscall(SYS_fcntl, descriptor, command, argument));
}

int unlink(const char* path) noexcept {
    if (vorn::refused())
        return -1;
    // Comes before the removal is noted, so that the disk learns of it only when the name really
    // goes.
    if (vorn::share && vorn::share->keeps_removed(path))
        return 0;
    const auto call = [&] { return unlinkat(AT_FDCWD, path, 0); };
    return vorn::installed ? vorn::installed->removing(path, call) : call();
}
}
