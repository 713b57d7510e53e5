#pragma once

#include <QByteArray>
#include <QString>
#include <cerrno>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <vector>

namespace vorn {

/// The files below a folder, by relative path.
using DiskImage = std::map<QString, QByteArray>;

/// While it lives, it stands between this program and the system calls that change files. It can make them fail, and
/// it knows what of a folder has been synced and so what a power cut could leave. Nothing is really synced meanwhile.
/// It holds no file open, as a killed program holds none, so that a removed name is free at once on a share too: what a
/// file held when its name went is kept instead.
class UnreliableDisk {
public:
    /// What lies in the folder now counts as synced.
    explicit UnreliableDisk(QString root);
    ~UnreliableDisk();

    /// Called before each write, sync, rename and removal; when it answers false, that call fails for lack of room. The
    /// images it takes are of one look at the folder, since nothing changes meanwhile.
    std::function<bool()> before_call = [] { return true; };
    /// The errno of a call that fails.
    int failure = ENOSPC;
    /// Whether a write that fails gets part of the way, as on a disk that fills up. Else it writes nothing, as where
    /// the program was killed before it: what it then leaves is what a kill at the first call that failed leaves.
    bool failing_writes_begin = true;

    /// What a killed program leaves.
    DiskImage everything() const;
    /// What a power cut leaves at the least.
    DiskImage only_synced() const;
    /// Each unsynced sector and each unsynced name is lost or kept by chance.
    DiskImage by_chance(std::mt19937& random) const;

    // For the intercepted calls.
    bool allows_call();
    void note_sync(int descriptor);
    /// A sync of the whole file system.
    void note_sync_all();
    /// Makes a call that may remove the file of that name, keeping what the file held if it does.
    int removing(const char* path, const std::function<int()>& call);

private:
    using File = quint64; ///< A file as this knows it: the system gives a removed file's inode to later ones.
    using Names = std::map<QString, File>; ///< By relative path.

    /// What the folder holds at one moment.
    struct Look {
        Names names;
        std::map<File, QByteArray> contents;
    };

    Names names_now() const;
    QByteArray content_now(File file, const Names& now) const;
    const Look& look() const;
    DiskImage image(const std::function<bool()>& survives) const;

    QString root_;
    Names synced_names_;
    std::map<File, QByteArray> synced_content_;
    mutable std::map<quint64, File> named_; ///< By inode, the files that have a name.
    mutable File last_file_ = 0;
    std::map<File, QByteArray> removed_content_; ///< What each file held when its last name went.
    bool calling_ = false;                       ///< While `before_call` runs.
    mutable std::optional<Look> look_;           ///< Kept while `before_call` runs.
};

/// While it lives, the system behaves in five ways as an SMB share does. A rename over a file that this program holds
/// open is refused, and the file is removed on the way, as the share's client in the system removes it; one that may
/// not replace its target is not. A removed file that this program holds open keeps its name until it is closed, so its
/// folder cannot be removed meanwhile, and nothing opens it, looks at it or makes it anew under that name. The length
/// of a file that has grown since lags behind: `fstat` gives the length that it had when this began, and the time of
/// change may lag too. Giving up a lock fails, and the lock stays until its file is closed, as the share's client keeps
/// a lock that it lost track of. And every folder says that it lies on such a share. It counts the opens of each file,
/// which cost a share a round trip each.
class LikeAShare {
public:
    LikeAShare();
    ~LikeAShare();
    LikeAShare(const LikeAShare&) = delete;
    LikeAShare& operator=(const LikeAShare&) = delete;

    /// From now on, lengths lag behind those of this moment.
    void note_lengths(const QString& root);
    /// From now on, each file tells the time of change that it has at this moment, by its name and through its open
    /// files, whatever is written, as a share's server sets the time of a write seconds later; until `show_times`.
    void note_times(const QString& root);
    void show_times() { times_.clear(); }
    /// Notes which file each name of the folder leads to. While `names_tell_open_files` is set, a name that this
    /// program still has the noted file of open tells that file's state, and opens it, though another file took its
    /// place, as another connection's client does after another computer put a file in place.
    void note_names(const QString& root);
    bool names_tell_open_files = false;
    /// Holds the file open, as a station that is leaving holds it for a moment, until that many opens of it have been
    /// refused since it was removed.
    void hold_open(const QString& path, int refusals);
    /// Opens refused since, for a removed file's name that stayed.
    int refused_opens = 0;
    /// Whether a rename was refused.
    bool refused_a_rename = false;
    /// The files that were removed while this program held them open, whose names a share's client may keep for a
    /// moment after they are closed.
    QStringList removed_while_open;
    /// By file name, how often a file was opened.
    std::map<QString, int> opens;
    /// How often a byte was given up through a file open for reading. A share's client may let programs of one
    /// computer that read a file use one open of the server's, and gives the byte up for each of them.
    int given_up_through_reading = 0;

    // For the intercepted calls.
    bool refuses_rename(const char* to);
    /// Whether the file is open, so that its name stays until it is closed.
    bool keeps_removed(const char* path);
    /// Whether the path leads to a removed file whose name stays, so that it can be neither opened nor looked at.
    bool keeps_name_of(const char* path) const;
    /// The same for an open, which counts the refusal.
    bool refuses_open(const char* path);
    /// Removes the names kept whose files are closed now.
    void let_go_of_closed();
    void lag(struct stat& status) const;
    void lag_time(struct stat& status) const;
    /// A descriptor of the noted file that the name still opens, or -1.
    int old_file_at(const char* path) const;

private:
    std::map<quint64, qint64> lengths_;                                  ///< By inode.
    std::map<quint64, struct timespec> times_;                           ///< By inode.
    std::map<QByteArray, struct stat> names_;                            ///< By path, the file noted there.
    std::vector<std::pair<struct stat, QByteArray>> removed_while_open_; ///< With the path of each.
    bool letting_go_ = false; ///< Finding what is open closes descriptors too.
    int held_ = -1;           ///< The descriptor of `hold_open`.
    int refusals_ = 0;        ///< Until it is closed.
};

/// How many descriptors of this program a file of that name has open.
int descriptors_of(const QString& name);
/// How often this program has asked the system for a lock, from any thread. Each costs a share a round trip.
int lock_requests();

/// The files of this program that a share's client would open on the server only once, since they are open for reading
/// with the same flags, where one of them holds a lock: closing either would give up the locks of both. Each is named
/// with the flags.
QStringList locks_that_a_share_would_merge();

/// Whether the folder lies on a share of a file server, which keeps the name of a removed file that is open until it is
/// closed.
bool lies_on_a_share(const QString& folder);

/// Makes a folder hold exactly that, without syncing.
void restore_image(const DiskImage& image, const QString& root);

}
