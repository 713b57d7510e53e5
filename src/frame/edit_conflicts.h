#pragma once

#include "platform/xbase/row.h"

#include <functional>
#include <map>

namespace vorn {

class Kh;

/// What the user chose when another station had changed the fields that a save was about to write.
enum class EditChoice {
    Write,      ///< Nobody else changed them, or the user chose to write over the other station's values.
    KeepTheirs, ///< The other station's values stay; only those edits are dropped.
};

/// How the question names a field: a window gives the caption of the box that shows it. Without one, or for a field
/// that no box shows, the field's own name stands. An empty name leaves out a field that the window does not show,
/// such as the crowns of a document in crowns, while another is named.
using FieldCaption = std::function<QString(const QString& field)>;

/// Before a save: when another station stored other values in the fields about to be written since they were read,
/// tells the user which fields, with both values, and asks whether to write over them. The answer is no unless the user
/// says otherwise.
EditChoice ask_about_conflicts(Kh& kh, const std::vector<EditConflict>& conflicts, const FieldCaption& caption = {});

/// The same for an edited copy of a row: on KeepTheirs the copy becomes the record as it is stored now with the other
/// edits laid over it.
EditChoice settle_conflicts(Kh& kh, Row& edited, const Row& stored, const FieldCaption& caption = {});
/// The row as it was read with the fields of `wanted` that differ from it laid over it, so that they count as changed:
/// how an object that keeps its own copy of a record, and the record as read, asks about conflicts.
Row with_changes(const Row& read, const Row& wanted);
/// Makes the edited copy the record as it is stored now with the edits laid over it that are not among the conflicts.
void keep_theirs(Row& edited, const Row& stored, const std::vector<EditConflict>& conflicts);

/// A list that a save writes anew as a whole, such as the invoices of an offset: each entry by its key, with the text
/// that the question shows for it.
using ListedEntries = std::map<QString, QString>;
/// The entries that another station changed, added or removed since the list was read, and that are not as they are
/// here: a save would write over them. Each is named by `caption` and its key.
std::vector<EditConflict> list_conflicts(const QString& caption, const ListedEntries& read, const ListedEntries& ours,
                                         const ListedEntries& theirs);

/// Inside the save, once the record is read again: throws when it holds a conflict that the user was not asked about,
/// because another station stored it after the question.
void require_asked(const std::vector<EditConflict>& conflicts, const std::vector<EditConflict>& asked);

}
