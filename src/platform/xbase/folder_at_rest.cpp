/*
 * Keeps a folder's hold for the lifetime of an object, checkpointing the log and naming the holder
 * to other stations; where no log could be started, those steps are skipped.
 */
#include "platform/xbase/folder_at_rest.h"

#include "platform/xbase/storage/folder.h"

namespace vorn {

struct FolderAtRest::Held {
    explicit Held(const QString& path) : folder(path), has_log(folder.start_log()), hold(folder) {}

    // Members are built in this order and destroyed in reverse: the log starts before the hold is
    // taken.
    Folder folder;
    bool has_log;
    Folder::Hold hold;
};

FolderAtRest::FolderAtRest(const QString& resolved_folder, const RestHolder& holder)
    : held_(std::make_unique<Held>(resolved_folder)) {
    if (!held_->has_log)
        return;
    held_->folder.tell_holder(holder.station, holder.act);
    held_->folder.checkpoint(); // Nothing logged so far may ever be applied to a replaced file.
}

void FolderAtRest::will_replace() {
    if (held_->has_log)
        held_->folder.tell_replaced();
}

FolderAtRest::~FolderAtRest() {
    if (held_->has_log)
        held_->folder.tell_holder({}, {});
}

}
