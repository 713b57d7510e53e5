/*
 * Replaces a set of files in a folder together, or takes the replacement back when a step fails.
 * The constructor makes a scratch folder inside the target folder, locks a file in it as the sign
 * of its owner and creates the staging folder, where the new files must lie before `commit`.
 * `commit` matches each name to the disk's own spelling, plans the steps, puts the folder at rest
 * and moves the files. The destructor drops the scratch folder unless a failed undo still needs
 * it.
 */
#include "platform/xbase/folder_replacement.h"

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/xbase/folder_at_rest.h"
#include "platform/xbase/storage/replacement.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <cerrno>

namespace vorn {
namespace {

/// The names of a folder and of the folders below it as the disk spells them, each folder listed once.
class Spelling {
public:
    explicit Spelling(const QString& root) : root_(root), canonical_root_(QFileInfo(root).canonicalFilePath()) {}

    /// The target of a relative name, and whether something lies there now.
    std::pair<QString, bool> target(const QString& name) {
        const QStringList parts = name.split(u'/', Qt::SkipEmptyParts);
        if (parts.isEmpty() || is_replacement_scratch(parts.first()))
            throw FileError(root_ + '/' + name, "nelze obnovit");
        QString folder;
        // Each part but the last must be a folder. With "DATA/STR.DBF" on the disk, "data/str.dbf"
        // passes through "DATA/" and yields that stored spelling.
        for (qsizetype index = 0; index + 1 < parts.size(); ++index) {
            const Entry entry = enter(folder, parts[index], true);
            if (entry.is_link && !leads_inside(folder + entry.name))
                throw FileError(root_ + '/' + folder + entry.name, "vede mimo složku firmy");
            if (!entry.is_folder)
                throw FileError(root_ + '/' + folder + entry.name, "není složka");
            folder += entry.name + '/';
        }
        const Entry file = enter(folder, parts.last(), false);
        if (file.is_folder)
            throw FileError(root_ + '/' + folder + file.name, "je složka");
        return {folder + file.name, file.existed};
    }

private:
    struct Entry {
        QString name;
        bool is_folder = false;
        bool is_link = false;
        bool existed = true;
    };
    using Listing = QHash<QString, Entry>;

    /// The entry of that name in the folder; one that is missing is made up, so that names that differ only in letter
    /// case meet in it.
    Entry enter(const QString& folder, const QString& name, bool as_folder) {
        Listing& entries = listing(folder);
        const QString key = name.toUpper();
        // Answers a made-up entry again too, still with `existed` false, so "New/a.dbf" and
        // "new/b.dbf" both go to the folder "New".
        if (const auto found = entries.constFind(key); found != entries.constEnd())
            return *found;
        const Entry made{name, as_folder, false, false};
        entries.insert(key, made);
        // The new folder gets an empty listing at once, so the disk is not asked about it. This
        // insertion may move the listings, so `entries` must not be used after it.
        if (as_folder)
            listings_.insert((folder + name + '/').toUpper(), {});
        return made;
    }

    // Each folder is read from the disk once; what changes there later is not noticed by this
    // object.
    Listing& listing(const QString& folder) {
        const QString key = folder.toUpper();
        if (const auto found = listings_.find(key); found != listings_.end())
            return *found;
        Listing entries;
        constexpr auto every_entry = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        // Where the disk holds two names that differ only in case, the later in the sorted order
        // takes the key.
        for (const QFileInfo& info : QDir(root_ + '/' + folder).entryInfoList(every_entry, QDir::Name))
            entries.insert(info.fileName().toUpper(), {info.fileName(), info.isDir(), info.isSymLink()});
        return *listings_.insert(key, entries);
    }

    bool leads_inside(const QString& path) const {
        const QString canonical = QFileInfo(root_ + '/' + path).canonicalFilePath();
        // The closing slash keeps "/data/firm2" from passing as inside "/data/firm". A broken link
        // has an empty canonical path and is refused.
        return !canonical.isEmpty() && canonical.startsWith(canonical_root_ + '/');
    }

    QString root_;
    QString canonical_root_;
    QHash<QString, Listing> listings_; ///< By the folder's relative path in capitals, with its closing slash.
};

}

FolderReplacement::FolderReplacement(const QString& resolved_folder, RestHolder holder)
    : folder_(resolved_folder), holder_(std::move(holder)) {
    // Cleared so that a code left by an earlier call is not reported as the reason for this
    // failure.
    errno = 0;
    QTemporaryDir scratch(folder_ + '/' + replacement_prefix + "XXXXXX");
    if (!scratch.isValid()) {
        if (const int code = errno; code != 0)
            throw refusal(folder_, "zapsat", code);
        throw FileError(folder_, "nelze do ní zapsat.");
    }
    // The local object ends with the constructor and would otherwise take the folder with it. From
    // here on the removal is this class's task.
    scratch.setAutoRemove(false);
    scratch_ = scratch.path();
    // The lock lies on an open for writing alone, which a share's client lets no other open use.
    { const DiskFile created(scratch_ + "/ZAMEK", DiskFile::Access::CreateIfMissing); }
    owner_.emplace(scratch_ + "/ZAMEK", DiskFile::Access::WriteOnly);
    if (!owner_->try_lock({lock_area}, LockKind::Exclusive) || !QDir().mkpath(staging())) {
        // A constructor that throws gets no destructor call, so the scratch folder is removed
        // here.
        QDir(scratch_).removeRecursively();
        throw FileError(scratch_, "nelze zapsat");
    }
}

FolderReplacement::~FolderReplacement() {
    if (left_for_settling_)
        return;
    try {
        drop_scratch(scratch_, std::move(owner_));
    } catch (const Error&) {
        // Whoever next joins the folder removes it.
    }
}

void FolderReplacement::commit(const QStringList& names) {
    Spelling spelling(folder_);
    std::vector<ReplacementStep> steps;
    QSet<QString> planned;
    for (const QString& name : names) {
        const auto [target, exists] = spelling.target(name);
        // Two names that differ only in case share a target; the first one listed is used.
        if (planned.contains(target.toUpper()))
            continue;
        planned.insert(target.toUpper());
        steps.push_back({target, name, exists});
        // The staged file takes over the permissions of the file it replaces.
        if (exists)
            QFile::setPermissions(staging() + '/' + name, QFile::permissions(folder_ + '/' + target));
    }

    // Taken only after the planning, to keep the other stations' wait short. It lasts to the end
    // of the function, so it also covers taking the files back.
    FolderAtRest rest(folder_, holder_);
    rest.will_replace();
    // Must precede the first move. If this throws, no file has been put in place and the
    // destructor drops the scratch folder.
    decide_replacement(scratch_, steps);
    try {
        put_in_place(folder_, scratch_, steps);
    } catch (const Error&) {
        try {
            take_back(folder_, scratch_, steps);
        } catch (const Error&) {
            // The undo failed as well, so the destructor must leave the scratch folder and what it
            // holds for a later settling.
            left_for_settling_ = true;
        }
        // Rethrows the error of `put_in_place`, not that of the undo, even when the undo
        // succeeded.
        throw;
    }
}

}
