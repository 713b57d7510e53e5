/*
 * Takes write permission away from folder trees for as long as an object lives, so that writes
 * into them fail even for root. The constructor records the permissions of each path, strips them,
 * then drops the calling thread's overriding capabilities; the destructor undoes this.
 */
#include "unwritable_folders.h"

#include <QDirIterator>
#include <linux/capability.h>
#include <stdexcept>
#include <sys/syscall.h>
#include <unistd.h>

namespace vorn {
namespace {

/// The powers that let root write where the rights forbid it.
constexpr quint32 overriding = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_FOWNER) | (1u << CAP_LINUX_IMMUTABLE);

// Pid 0 in the header means the calling thread, so other threads keep their capabilities. Version
// 3 splits each set into 32-bit words; the three overriding bits (1, 3 and 9) lie in `data[0]`.
struct Powers {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
};

Powers own_powers() {
    Powers powers;
    if (syscall(SYS_capget, &powers.header, powers.data) != 0)
        throw std::runtime_error("The thread's powers cannot be read.");
    return powers;
}

bool set_effective(quint32 effective) {
    // Starts from the current sets because capset replaces them all; the permitted set stays,
    // which lets the destructor raise the dropped bits again.
    Powers powers = own_powers();
    powers.data[0].effective = effective;
    return syscall(SYS_capset, &powers.header, powers.data) == 0;
}

constexpr QFile::Permissions readable = QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther | QFile::ReadUser;
constexpr QFile::Permissions enterable = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther | QFile::ExeUser;

}

UnwritableFolders::UnwritableFolders(const QStringList& folders) {
    for (const QString& folder : folders) {
        former_[folder] = QFile::permissions(folder);
        for (QDirIterator found(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                QDirIterator::Subdirectories);
             found.hasNext();) {
            const QString path = found.next();
            former_[path] = QFile::permissions(path);
        }
    }
    // Changed only after everything is recorded: with nested or repeated folders, a later walk
    // would otherwise record permissions already stripped.
    for (const auto& [path, permissions] : former_)
        QFile::setPermissions(path, QFileInfo(path).isDir() ? readable | enterable : readable);
    const quint32 effective = own_powers().data[0].effective;
    if (effective & overriding) {
        if (!set_effective(effective & ~overriding))
            throw std::runtime_error("The thread cannot give up its powers.");
        former_powers_ = effective;
    }
}

UnwritableFolders::~UnwritableFolders() {
    // Powers come back first, since changing the permissions of a path owned by another user needs
    // CAP_FOWNER. Empty when the constructor had nothing to drop.
    if (former_powers_)
        set_effective(*former_powers_);
    for (const auto& [path, permissions] : former_)
        QFile::setPermissions(path, permissions);
}

}
