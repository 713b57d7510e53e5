#pragma once

#include <QString>

#include <memory>

namespace vorn {

/// Who holds a folder at rest and what for, as the stations that wait are told: "právě zálohuje jiný uživatel
/// (stanice …)".
struct RestHolder {
    QString station;
    QString act = "ukládá";
};

/// While it lives, no station saves in a folder and its tables lie complete on the disk, so that they can be copied or
/// replaced as files. Other stations wait meanwhile: keep it short, show nothing, and touch no table of the folder.
class FolderAtRest {
public:
    /// Waits for a save under way; throws LockError when that takes too long.
    explicit FolderAtRest(const QString& resolved_folder, const RestHolder& holder = {});
    ~FolderAtRest();

    /// Tells the other stations that files of the folder are replaced or removed while it lives, which some shares do
    /// not tell by the files' names.
    void will_replace();

private:
    struct Held;
    std::unique_ptr<Held> held_;
};

}
