#pragma once

#include <QString>

#include <memory>

namespace vorn {

/// While it lives, no station saves in a folder and its tables lie complete on the disk, so that they can be copied or
/// replaced as files. Other stations wait meanwhile: keep it short, show nothing, and touch no table of the folder.
class FolderAtRest {
public:
    /// Waits for a save under way; throws LockError when that takes too long.
    explicit FolderAtRest(const QString& resolved_folder);
    ~FolderAtRest();

private:
    struct Held;
    std::unique_ptr<Held> held_;
};

}
