/*
 * Reads, writes, copies, moves and removes whole files, and turns the errno of a refused call into
 * a FileError in the user's language. New content, except an append, goes through a staged file
 * beside the target: FileWriter fills it, commit syncs and closes it, and put_in_place renames it
 * to the target. On an SMB share that takes more than one rename, so read_file looks for the file
 * put aside when the target's name is empty, and remove_put_aside clears such leftovers. The steps
 * share errno, which has to be cleared before a QFile call and saved before another call can
 * change it.
 */
#include "platform/base/files.h"

#include "platform/base/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QRandomGenerator>
#include <QSet>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>
#include <utility>

namespace vorn {
namespace {

constexpr mode_t everyone_reads_and_writes = 0666; // Less the umask.
constexpr char staged_suffix[] = ".VORN-NEW";

/// A failed call through a QFile leaves the errno of its system call; the caller clears it before.
void require(bool succeeded, const QFileDevice& file, const char* action) {
    if (succeeded)
        return;
    // A code of 0 means that no system call reported a failure, so there are no system words to
    // quote.
    if (const int code = errno; code != 0)
        throw refusal(file.fileName(), action, code);
    throw FileError(file.fileName(), QString("nelze jej %1.").arg(action));
}

// The path in the bytes that system calls take. The result is a temporary that lives to the end of
// the full expression, so its constData() may be used only within the same call.
QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

/// A name beside the path that nobody else picks.
QString beside(const QString& path, const char* suffix) {
    // Eight hex digits, padded with zeros: data.txt becomes, for example,
    // data.txt.0a1b2c3d.VORN-OLD. remove_put_aside relies on this fixed length to get the name
    // back.
    return QString("%1.%2%3").arg(path).arg(QRandomGenerator::global()->generate(), 8, 16, QChar('0')).arg(suffix);
}

/// The errno of the refusal, or 0. A share's client, unlike with a plain rename, never removes a target on the way.
int rename_without_replacing(const QString& from, const QString& to) {
    return ::renameat2(AT_FDCWD, native(from).constData(), AT_FDCWD, native(to).constData(), RENAME_NOREPLACE) == 0
               ? 0
               : errno;
}

/// The errno of the refusal, or 0.
int put_in_place(const QString& staged, const QString& target) {
    // A local rename swaps the name in one step, so no reader finds it empty and nothing has to go
    // aside.
    if (!lies_on_an_smb_share(target))
        return ::rename(native(staged).constData(), native(target).constData()) == 0 ? 0 : errno;
    const QString aside = beside(target, put_aside_suffix);
    const int put_aside = rename_without_replacing(target, aside);
    // ENOENT means that there was no target yet: nothing went aside, so nothing is brought back or
    // removed below.
    if (put_aside != 0 && put_aside != ENOENT)
        return put_aside;
    if (const int code = rename_without_replacing(staged, target); code != 0) {
        // The old file goes back under its name. If this fails too, the target's name stays empty
        // and the message tells where the old file lies. The words still explain the refusal of
        // the new file, not that of the way back.
        if (put_aside == 0 && rename_without_replacing(aside, target) != 0) {
            const SystemAnswer answer = system_answer(code);
            throw FileError(target,
                            "nelze jej nahradit. " + answer.words + " Původní soubor zůstal jako " + aside + ".",
                            answer.fault);
        }
        return code;
    }
    if (put_aside == 0)
        ::unlink(native(aside).constData()); // One left behind is never read while the target is there.
    return 0;
}

/// The old files of replacements of the target cut short between their two renames, the newest first.
QStringList put_aside(const QString& target) {
    const QFileInfo file(target);
    const QDir folder = file.absoluteDir();
    QStringList found;
    for (const QString& name : folder.entryList({file.fileName() + ".*" + put_aside_suffix},
                                                QDir::Files | QDir::Hidden | QDir::System, QDir::Time))
        found << folder.filePath(name);
    return found;
}

// The newest file put aside for the path, but only when nothing bears the path's own name. lstat
// does not follow links, so a link whose target is gone counts as present. Any failure but ENOENT,
// such as a denied access, gives nothing: the file may be there and merely out of reach.
std::optional<QString> put_aside_instead_of(const QString& path) {
    struct stat status;
    if (::lstat(native(path).constData(), &status) == 0 || errno != ENOENT)
        return std::nullopt;
    const QStringList found = put_aside(path);
    return found.isEmpty() ? std::nullopt : std::optional(found.first());
}

}

bool lies_on_an_smb_share(const QString& path) {
    constexpr long smb = 0x517B;
    constexpr long cifs = 0xFF534D42;
    constexpr long smb2 = 0xFE534D42;
    struct statfs system = {};
    // Asks about the folder, since the file itself need not exist yet. Without an answer the path
    // counts as local, and put_in_place then uses the plain rename.
    if (statfs(native(QFileInfo(path).absolutePath()).constData(), &system) != 0)
        return false;
    const long type = long(system.f_type);
    return type == smb || type == cifs || type == smb2;
}

/// The new file, written at the position of the device, so that a writer may also go back.
class FileWriter::Staged : public QIODevice {
public:
    explicit Staged(const QString& target) {
        // O_EXCL makes the file only under a free name. A taken one is drawn again, about a
        // hundred times at most; any other refusal throws at once and names the target, the file
        // that the caller asked for. The throw leaves nothing to clean up, as no file was made.
        for (int tries = 0; descriptor_ < 0; ++tries) {
            path_ = beside(target, staged_suffix);
            descriptor_ =
                ::open(native(path_).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, everyone_reads_and_writes);
            if (descriptor_ < 0 && (errno != EEXIST || tries > 100))
                throw refusal(target, "zapsat", errno);
        }
        if (struct stat old; ::stat(native(target).constData(), &old) == 0)
            ::fchmod(descriptor_, old.st_mode & 07777); // The new file keeps the rights of the old one.
        // Without a buffer the bytes go to writeData within the write call, so a failure is known
        // when that call returns and finish has nothing left to flush.
        QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    // Before forget, this removes the staged file and leaves the target untouched. The descriptor
    // is still open only if finish was not reached.
    ~Staged() override {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        if (!path_.isEmpty())
            ::unlink(native(path_).constData());
    }

    const QString& path() const { return path_; }
    /// The errno of the first write that failed, or 0.
    int failure() const { return failure_; }

    /// Makes it durable and closes it; the errno of a failure, or 0.
    int finish() {
        // An earlier failed write counts even if the sync would succeed, which is how a failure
        // through device() reaches commit. The sync has to come before the rename, or a power cut
        // could leave the target's name on content that never reached the disk.
        int code = failure_ != 0 ? failure_ : ::fdatasync(descriptor_) == 0 ? 0 : errno;
        // The exchange marks the descriptor as closed, so that the destructor does not close a
        // number which may by then belong to another file. close can itself report a late write
        // error; it counts only if nothing failed before.
        if (::close(std::exchange(descriptor_, -1)) != 0 && code == 0)
            code = errno;
        QIODevice::close();
        return code;
    }
    /// Once it has taken the target's place.
    void forget() { path_.clear(); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* bytes, qint64 length) override {
        for (qint64 done = 0; done < length;) {
            // pwrite may take fewer bytes than asked: if it takes 600 of 1000, the next turn
            // writes 400 at pos() + 600. pos() stays put during the loop, as QIODevice moves it
            // only after this method returns.
            const ssize_t count = ::pwrite(descriptor_, bytes + done, length - done, pos() + done);
            if (count > 0)
                done += count;
            else if (count == 0 || errno != EINTR) {
                // Keeps the first failure, which is the cause of those after it. A write of 0
                // bytes sets no errno and is reported as a full disk.
                if (failure_ == 0)
                    failure_ = count == 0 ? ENOSPC : errno;
                return -1;
            }
        }
        return length;
    }

private:
    QString path_;
    int descriptor_ = -1;
    int failure_ = 0;
};

QByteArray read_file(const QString& path) {
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        // The search for a file put aside makes system calls of its own, so the errno of the
        // failed open is kept and restored for require.
        const int code = errno;
        if (const auto aside = put_aside_instead_of(path))
            return read_file(*aside);
        errno = code;
    }
    require(file.isOpen(), file, "otevřít");
    errno = 0;
    QByteArray content = file.readAll();
    // readAll returns what it has even when it breaks off, so only error() tells a failed read
    // from a short or empty file.
    require(file.error() == QFile::NoError, file, "přečíst");
    return content;
}

void write_file(const QString& path, const QByteArray& content) {
    FileWriter file(path);
    file.write(content);
    file.commit();
}

FileWriter::FileWriter(const QString& path) : path_(path), staged_(std::make_unique<Staged>(path)) {}

FileWriter::~FileWriter() = default;

void FileWriter::write(QByteArrayView bytes) {
    // Staged has kept the errno of the failed write; errno itself may have changed since.
    if (staged_->write(bytes.data(), bytes.size()) != bytes.size())
        throw refusal(path_, "zapsat", staged_->failure());
}

QIODevice& FileWriter::device() {
    return *staged_;
}

// The staged file is synced and closed before it takes the target's name, and forgotten only
// afterwards, so if either step throws, the destructor of Staged still removes it. Call this once,
// as the descriptor is closed from then on.
void FileWriter::commit() {
    if (const int code = staged_->finish(); code != 0)
        throw refusal(path_, "zapsat", code);
    replace_file(staged_->path(), path_);
    staged_->forget();
}

void append_to_file(const QString& path, const QByteArray& content) {
    QFile file(path);
    errno = 0;
    // This writes straight into the file, with no staged copy, so a failure can leave part of the
    // content at its end. flush hands Qt's buffer to the system here, where a refusal can still be
    // reported.
    require(file.open(QIODevice::Append) && file.write(content) == content.size() && file.flush(), file, "zapsat");
}

void copy_file(const QString& source, const QString& target) {
    constexpr qint64 block_size = 1 << 20;
    QFile from(source);
    errno = 0;
    require(from.open(QIODevice::ReadOnly), from, "otevřít");
    FileWriter to(target);
    // errno is cleared before each read, since the writes in between may set it. An empty block
    // means the end or an error, which the check after the loop tells apart; an empty source gives
    // an empty target.
    for (QByteArray block; (errno = 0, !(block = from.read(block_size)).isEmpty());)
        to.write(block);
    require(from.error() == QFile::NoError, from, "přečíst");
    from.close(); // Nothing of ours holds a file open while it is renamed.
    to.commit();
}

void move_file(const QString& source, const QString& target) {
    // Between volumes the rename answers EXDEV, and put_in_place has by then brought back a target
    // it put aside. The source is removed last: if the copy throws, it is still there, and if only
    // the removal fails, both files remain.
    if (const int code = put_in_place(source, target); code == EXDEV) {
        copy_file(source, target);
        remove_file(source);
    } else if (code != 0)
        throw refusal(target, "nahradit", code);
}

void remove_file(const QString& path) {
    if (::unlink(native(path).constData()) != 0 && errno != ENOENT)
        throw refusal(path, "smazat", errno);
}

void replace_file(const QString& staged, const QString& target) {
    if (const int code = put_in_place(staged, target); code != 0)
        throw refusal(target, "nahradit", code);
}

void remove_put_aside(const QString& folder, const QStringList& names) {
    QSet<QString> targets;
    // Both sides are compared in capitals, so a leftover is found whatever the case of its
    // letters.
    for (const QString& name : names)
        targets.insert(name.toUpper());
    const QDir directory(folder);
    const qsizetype added = QString(".12345678").size() + QString(put_aside_suffix).size();
    for (const QString& name :
         directory.entryList({QString("*") + put_aside_suffix}, QDir::Files | QDir::Hidden | QDir::System)) {
        // The digits with their point and the suffix make 9 + 9 = 18 characters:
        // data.txt.0a1b2c3d.VORN-OLD less 18 is data.txt. A name no longer than that has nothing
        // in front and is skipped.
        if (name.size() <= added || !targets.contains(name.chopped(added).toUpper()))
            continue;
        // A share lists a removed file that is still open until it is closed, and it cannot be removed again.
        if (const QString path = directory.filePath(name); ::unlink(native(path).constData()) != 0 && errno != ENOENT)
            throw refusal(path, "smazat", errno);
    }
}

SystemAnswer system_answer(int code) {
    // These codes carry a fault that a caller can tell apart; the rest are Other and differ in
    // their words alone.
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
        break;
    }
    // The system's own words are in English; the user is told in Czech, with the number for whoever helps him.
    static const std::map<int, const char*> words = {
        {EIO, "Disk nebo síť hlásí chybu při čtení či zápisu"},
        {EBUSY, "Soubor nebo zařízení je právě používáno"},
        {EEXIST, "Soubor už existuje"},
        {ENOTDIR, "Část cesty není složka"},
        {EISDIR, "Je to složka, ne soubor"},
        {EINVAL, "Systém tento požadavek nepřijal"},
        {ENFILE, "V systému je otevřeno příliš mnoho souborů"},
        {EMFILE, "Program má otevřeno příliš mnoho souborů"},
        {ETXTBSY, "Soubor je právě spuštěn jako program"},
        {EFBIG, "Soubor by byl větší, než disk dovoluje"},
        {ESPIPE, "Souborem nelze procházet"},
        {EMLINK, "Soubor má příliš mnoho odkazů"},
        {ENAMETOOLONG, "Název souboru nebo cesta je příliš dlouhá"},
        {ENOLCK, "Systému došly zámky souborů"},
        {ENOTEMPTY, "Složka není prázdná"},
        {ELOOP, "Cesta vede odkazy v kruhu"},
        {EAGAIN, "Soubor je právě zamčen nebo systém žádá opakování"},
        {EINTR, "Akce byla přerušena"},
        {ENOMEM, "Počítači došla paměť"},
        {ENXIO, "Zařízení není dostupné"},
        {ENODEV, "Zařízení není dostupné"},
        {EXDEV, "Soubor nelze přesunout na jiný disk"},
        {ENOTSUP, "Disk tuto akci nepodporuje"},
        {EOVERFLOW, "Soubor je pro tuto akci příliš velký"},
        {ESTALE, "Soubor na sdíleném disku už není dostupný; otevřete jej znovu"},
        {ETIMEDOUT, "Server sdíleného disku neodpověděl včas"},
        {ECONNRESET, "Spojení se serverem sdíleného disku bylo přerušeno"},
        {ECONNREFUSED, "Server sdíleného disku spojení odmítl"},
        {ECONNABORTED, "Spojení se serverem sdíleného disku bylo přerušeno"},
        {ENOTCONN, "Sdílený disk není připojen"},
        {EHOSTDOWN, "Server sdíleného disku není dostupný"},
        {EHOSTUNREACH, "Server sdíleného disku není dostupný"},
        {ENETDOWN, "Síť není dostupná"},
        {ENETUNREACH, "Síť není dostupná"},
        {ENETRESET, "Spojení se sítí bylo přerušeno"},
        {ENOMEDIUM, "V mechanice není médium"},
        {EREMOTEIO, "Server sdíleného disku hlásí chybu"},
    };
    // EIO, which is 5 on Linux, gives its words and then the number 5 in brackets; a code without
    // an entry gives the number alone.
    if (const auto found = words.find(code); found != words.end())
        return {FileFault::Other, QString("%1 (chyba systému %2).").arg(QString::fromUtf8(found->second)).arg(code)};
    return {FileFault::Other, QString("Systém hlásí chybu %1.").arg(code)};
}

FileError refusal(const QString& path, const QString& action, int code) {
    const SystemAnswer answer = system_answer(code);
    return FileError(path, QString("nelze jej %1. %2").arg(action, answer.words), answer.fault);
}

std::optional<SystemAnswer> refusal_to_write_in(const QString& folder) {
    const QByteArray path = QFile::encodeName(folder + "/.zapis-" + QUuid::createUuid().toString(QUuid::Id128));
    // Really making a file also finds what permission bits do not show, such as a volume mounted
    // read-only. The random name and O_EXCL keep it from touching a file that is already there.
    const int descriptor = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return system_answer(errno);
    ::close(descriptor);
    ::unlink(path.constData());
    return std::nullopt;
}

}
