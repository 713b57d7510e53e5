#pragma once

#include "platform/base/error.h"
#include "platform/xbase/row.h"

#include <functional>
#include <map>
#include <set>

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

/// Another station stored the record, or one of its lists, after the user was asked about it, or after the save found
/// nothing to ask: the save is abandoned whole, and `save_asking` asks again with what is stored now.
class ChangedMeanwhile : public Error {
public:
    ChangedMeanwhile();
};

/// The question about what other stations stored since a record was read, for one save, and the check of its answer
/// at the moment of writing: the one rule of every editor that writes over a record that another station may change.
///
/// The question is asked before the save's transaction opens, so that no station waits for an answer. Inside the
/// transaction, where no other station can save in the folder, the save reads the record and its lists again and hands
/// `check` what it would now write over: fields and list entries alike. Anything the user did not choose to write over,
/// because it changed during the question, abandons the save.
class ConflictQuestion {
public:
    /// Asks about what a save would write over, when there is anything, and keeps the answer for `check`. The answer
    /// is no unless the user says otherwise.
    EditChoice ask(Kh& kh, const std::vector<EditConflict>& conflicts, const FieldCaption& caption = {});
    /// Throws ChangedMeanwhile when `now` holds a conflict that the user did not choose to write over as it is now.
    void check(const std::vector<EditConflict>& now) const;
    /// The answer holds for one save.
    void forget() { written_over_.clear(); }

private:
    std::vector<EditConflict> written_over_;
};

/// Runs a save that asks a ConflictQuestion before its transaction and checks it inside: when the check abandons it,
/// the save runs again from the question, so that the user is asked about what is stored now. A station that keeps
/// changing the record outlasts three rounds; then the save is refused and the edits stay where they were.
bool save_asking(Kh& kh, const std::function<bool()>& save);

/// Asks about the conflicts of an edited copy of a row: on KeepTheirs the copy becomes the record as it is stored now
/// with the other edits laid over it.
EditChoice settle_conflicts(Kh& kh, ConflictQuestion& question, Row& edited, const Row& stored,
                            const FieldCaption& caption = {});
/// The row as it was read with the fields of `wanted` that differ from it laid over it, so that they count as changed:
/// how an object that keeps its own copy of a record, and the record as read, asks about conflicts.
Row with_changes(const Row& read, const Row& wanted);
/// Makes the edited copy the record as it is stored now with the edits laid over it that are not among the conflicts.
void keep_theirs(Row& edited, const Row& stored, const std::vector<EditConflict>& conflicts);

/// A list that a save writes anew as a whole, such as the invoices of an offset: each entry by its key, with the text
/// that the question shows for it.
using ListedEntries = std::map<QString, QString>;
/// The place of a line in a list of lines by their places ("Řádek 1", "Řádek 2", … as `list_conflicts` names them)
/// from the conflict about it; 0 for another conflict.
int conflict_place(const EditConflict& conflict, const QString& caption);
/// The keys of the entries named by `caption` that are among the conflicts ("7" of "Faktura 7"): after the user kept
/// the other station's values, these entries come into the window as stored and every other one stays as typed.
std::set<QString> conflicting_keys(const QString& caption, const std::vector<EditConflict>& conflicts);

/// One line of such a list after the user kept the other station's values: the line typed here or the one stored now,
/// by its index among them.
struct KeptLine {
    bool stored = false;
    size_t index = 0;
};
/// The lines that the window then holds, in order: at each place the line typed here, or where the two conflict the
/// line as stored now, or nothing where that one is gone.
std::vector<KeptLine> kept_lines(const QString& caption, const std::vector<EditConflict>& conflicts, size_t typed,
                                 size_t stored);

/// The entries that another station changed, added or removed since the list was read, and that are not as they are
/// here: a save would write over them. Each is named by `caption` and its key.
std::vector<EditConflict> list_conflicts(const QString& caption, const ListedEntries& read, const ListedEntries& ours,
                                         const ListedEntries& theirs);

}
