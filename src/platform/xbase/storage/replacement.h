#pragma once

#include "platform/xbase/storage/disk_file.h"

#include <QString>
#include <optional>
#include <vector>

namespace vorn {

/// The protocol by which new files take the place of some of a folder's, all of them or none, also when the program is
/// killed or the power fails part way. It works in a scratch folder inside the folder, whose name begins with
/// `replacement_prefix`, and which holds:
///
///   ZAMEK  locked by the living owner, so that nobody settles a replacement that is under way;
///   new/   the new files, under their staged names;
///   old/   the files replaced, linked there by their place in the plan before the new one is renamed over them;
///   PLAN   the steps, one a line. Its presence decides the replacement;
///   UNDO   present while a decided replacement is being taken back.
///
/// Invariants:
///  1. Nothing of the folder changes before PLAN is on the disk, and PLAN is written only once every new file is.
///  2. A target changes only by `replace_file` of its new file, after the file it replaces is linked into old/ and
///     both are on the disk. So a new file that is no longer in new/ is in place, and one still there is not, unless a
///     kill on a share left the target put aside, which settling without UNDO mends.
///  3. UNDO is written only once every rename and link made so far is on the disk.
///  4. Settling without UNDO puts the rest of the new files in place; with UNDO it puts the old files back and removes
///     the new ones that had none. Both may be cut short and repeated.
///  5. PLAN goes only when the folder is wholly old or wholly new and that is on the disk; the rest of the scratch
///     folder goes after it.
struct ReplacementStep {
    QString target;  ///< Relative to the folder, spelled as on the disk where it exists.
    QString staged;  ///< Relative to new/.
    bool replaces{}; ///< Whether a file lay at the target when the plan was made.
};

inline constexpr const char* replacement_prefix = "OBNOVA.";

/// Whether a name in a folder is the scratch folder of a replacement.
bool is_replacement_scratch(const QString& name);

/// What the owner of a replacement does, in this order.
void decide_replacement(const QString& scratch, const std::vector<ReplacementStep>& steps);
void put_in_place(const QString& folder, const QString& scratch, const std::vector<ReplacementStep>& steps);
/// After a failure of `put_in_place`; throws when it cannot be done, which leaves it to whoever next settles.
void take_back(const QString& folder, const QString& scratch, const std::vector<ReplacementStep>& steps);
/// Once the folder is wholly old or wholly new. The owner's ZAMEK, open and locked, is closed once PLAN is gone: a
/// share keeps the name of a removed file that is open, and so the folder that holds it.
void drop_scratch(const QString& scratch, std::optional<DiskFile> owner = {});

/// Finishes or takes back each replacement whose owner died, and removes its scratch folder. Replacements under way
/// are left alone. Called by whoever joins a folder, before anything else is read.
void settle_replacements(const QString& folder);

/// Whether a replacement in the folder is decided and not yet finished, as a reader who may not settle it must know.
bool has_unsettled_replacement(const QString& folder);

/// Makes every file written so far on the file system of the path durable, with its name.
void sync_everything(const QString& path);

}
