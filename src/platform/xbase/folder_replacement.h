#pragma once

#include "platform/xbase/folder_at_rest.h"

#include "platform/xbase/storage/disk_file.h"

#include <QStringList>

#include <optional>

namespace vorn {

/// Puts new files in place of some of a folder's, all of them or none, also when the program is killed or the power
/// fails part way: whoever next joins the folder finishes a replacement that was decided and drops one that was not.
/// The new files are written into `staging()`, a scratch folder inside the folder, which goes with this object.
class FolderReplacement {
public:
    /// Throws FileError when the folder cannot be written. `holder` is what the stations that wait are told.
    explicit FolderReplacement(const QString& resolved_folder, RestHolder holder = {});
    ~FolderReplacement();
    FolderReplacement(const FolderReplacement&) = delete;
    FolderReplacement& operator=(const FolderReplacement&) = delete;

    /// Where the new files lie, under the relative names that `commit` is given.
    QString staging() const { return scratch_ + "/new"; }
    /// Puts the staged files in place, while no station saves in the folder. Each name is resolved inside the folder,
    /// ignoring letter case as the folder spells it; a name that would lead through a link out of the folder, or onto a
    /// folder, is refused before anything changes. Throws FileError, and the folder is then as it was.
    void commit(const QStringList& names);

private:
    QString folder_;
    RestHolder holder_;
    QString scratch_;
    std::optional<DiskFile> owner_;
    bool left_for_settling_ = false;
};

}
