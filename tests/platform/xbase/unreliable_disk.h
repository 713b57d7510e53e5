#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <map>
#include <random>
#include <sys/stat.h>
#include <vector>

namespace vorn {

/// The files below a folder, by relative path.
using DiskImage = std::map<QString, QByteArray>;

/// While it lives, it stands between this program and the system calls that change files. It can make them fail, and
/// it knows what of a folder has been synced and so what a power cut could leave. Nothing is really synced meanwhile.
class UnreliableDisk {
public:
    /// What lies in the folder now counts as synced.
    explicit UnreliableDisk(QString root);
    ~UnreliableDisk();

    /// Called before each write, sync, rename and removal; when it answers false, that call fails for lack of room.
    std::function<bool()> before_call = [] { return true; };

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

private:
    using Names = std::map<QString, quint64>; ///< Inodes by relative path.

    Names names_now() const;
    QByteArray content_now(quint64 inode) const;
    DiskImage image(const std::function<bool()>& survives) const;

    QString root_;
    Names synced_names_;
    std::map<quint64, QByteArray> synced_content_;
    mutable std::map<quint64, int> descriptors_; ///< Kept open, so that no inode is used twice.
};

/// While it lives, the system behaves in two ways as a network share does. A rename over a file that this program holds
/// open is refused, and the file is removed on the way, as the share's client in the system removes it. The length of a
/// file that has grown since lags behind: `fstat` gives the length that it had when this began.
class LikeAShare {
public:
    LikeAShare();
    ~LikeAShare();
    LikeAShare(const LikeAShare&) = delete;
    LikeAShare& operator=(const LikeAShare&) = delete;

    /// From now on, lengths lag behind those of this moment.
    void note_lengths(const QString& root);
    /// Whether a rename was refused.
    bool refused_a_rename = false;

    // For the intercepted calls.
    bool refuses_rename(const char* to);
    void lag(struct stat& status) const;

private:
    std::map<quint64, qint64> lengths_; ///< By inode.
};

/// Whether the folder lies on a share of a file server, which keeps the name of a removed file that is open until it is
/// closed. An UnreliableDisk keeps every file open, so there a station could make no file anew under a name it removed.
bool lies_on_a_share(const QString& folder);

#define SKIP_THE_UNRELIABLE_DISK_ON_A_SHARE(folder)                                                                    \
    if (lies_on_a_share(folder))                                                                                       \
    GTEST_SKIP() << "The unreliable disk keeps every file open, which a share does not allow for."

/// Makes a folder hold exactly that, without syncing.
void restore_image(const DiskImage& image, const QString& root);

}
