#pragma once

#include "frame/shared_editor.h"
#include "frame/verdict.h"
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

class Transaction;

/// One side of an edit as the three-way merge sees it: the fields of its record by name, and each of its lists by
/// caption, as entries in their order. An entry has a key that stays with its line wherever the line moves (its
/// record, its `ID`; a line typed since the read has one that nothing stored has), never its place, and the text that
/// the question shows for it, which also tells whether two versions of the entry differ. `KeyedList` builds them.
struct EditState {
    struct Entry {
        QString key;
        QString text;
        /// How the question names the line after the list's caption, such as an invoice's symbol; by its place
        /// without it.
        QString name;
        /// What a line typed since the read shares with a line that another station added meanwhile when both stand
        /// for one thing (the row of one invoice): the two are known as one. Empty where no two lines are alike.
        QString alike;
        /// The line's fields one by one, as `text` shows them, in a list whose records move: a line that moved and
        /// changed is known again as the stored line that shares the most of them with it.
        QStringList parts;
    };
    using Entries = std::vector<Entry>;

    std::vector<std::pair<QString, Value>> fields;
    std::map<QString, Entries> lists;
    /// The lists whose keys are records that move: the file's record order is the lines' order, so that a line put
    /// between others stores those after it anew, by the rule of `line_records`. The merge knows their lines again by
    /// aligning what is stored with what was read, as that rule allows.
    std::set<QString> moving;

    /// Adds every field of the row, under its own name or with `prefix` before it ("ZAHLAVI.CPLFA").
    EditState& add_fields(const Row& row, const QString& prefix = {});
    /// Adds the named fields of the row only.
    EditState& add_fields(const Row& row, const QStringList& names);
    /// A duplicate or an empty key is a `Bug`: two lines would merge as one. `moves` marks a list whose records move.
    EditState& add_list(const QString& caption, Entries entries, bool moves = false);
    const Value* field(const QString& name) const;
};

/// Where a field or an entry comes from after the merge.
enum class MergeSide {
    Same,     ///< Both sides hold it alike: nothing to write, nothing to take.
    Ours,     ///< Only the window changed it, or the user chose to write over the other station's value: it is written.
    Theirs,   ///< Only the other station changed it, or the user kept that change: it comes into the window as stored.
    Conflict, ///< Both changed it to different values and the user has not answered yet.
};

/// The merge of what an editor read, what its window holds and what is stored now, for each field and for each entry
/// of each list by its key: what only one side changed is taken from that side, what both changed alike is left, and
/// what both changed otherwise is a conflict, asked about and then resolved one way for all.
class EditMerge {
public:
    /// An entry of a merged list, in the order the list takes: from the window or as stored.
    struct Entry {
        QString key;
        bool stored = false;
        /// The key by which the window knows the entry: `key`, unless the merge knew the window's line again as a
        /// stored one of another key (a line whose record moved, a line alike to one the other station added).
        QString here;
    };

    EditMerge(const EditState& read, const EditState& window, const EditState& stored);

    /// The conflicts: fields by name, entries as "caption key".
    const std::vector<EditConflict>& conflicts() const { return conflicts_; }
    bool has_conflicts() const { return !conflicts_.empty(); }
    /// How the question names a conflict's field or entry: an entry by its caption and its place in the window, or
    /// where the window no longer holds it, as stored ("Položka 3").
    QString label(const EditConflict& conflict) const;
    /// Settles every conflict: Write takes the window's side, KeepTheirs what is stored.
    void resolve(EditChoice choice);
    /// Settles the conflicts of the fields and entries that `asked` names; the others stay conflicts, which the window
    /// keeps as it holds them.
    void resolve(EditChoice choice, const std::vector<EditConflict>& asked);
    /// What counts as read once the window has taken what is stored: `stored`, except that every field and entry still
    /// in conflict keeps its value of `read`, so that the next save asks about it.
    EditState read_after(const EditState& read_before, const EditState& stored) const;

    MergeSide field(const QString& name) const;
    /// The field is written: only the window changed it, or the user chose to write over the other station's value.
    bool writes(const QString& name) const { return field(name) == MergeSide::Ours; }
    /// The field comes into the window as stored.
    bool takes_stored(const QString& name) const { return field(name) == MergeSide::Theirs; }
    /// By the merged key, or by the key the window or the read knows the entry by.
    MergeSide entry(const QString& list, const QString& key) const;
    /// The key that the merge knows the window's or the read's entry by: its own, or that of the stored line it was
    /// known again as.
    QString known_as(const QString& list, const QString& key) const;
    /// The merged list: the stored entries in their order, with the entries that only the window holds after the
    /// entry before them in the window, without the entries that the merge removes.
    std::vector<Entry> list(const QString& caption) const;
    /// Nothing changed on either side since the read.
    bool changes_nothing() const;

    /// Lays over `window` the stored value of every field of it that the merge takes as stored.
    void take_stored_fields(Row& window, const Row& stored, const QString& prefix = {}) const;
    /// Lays over `stored` the window's value of every field of it that the merge writes.
    void write_fields(const Row& window, Row& stored, const QString& prefix = {}) const;
    /// The record as stored with the window's value laid over it in every field that the merge writes or that is
    /// still in conflict: what a window that keeps its record as a Row holds after "Ne", or after a save. Its original
    /// is what is stored, but in a field still in conflict the window's original, so that the next save asks.
    Row rebased(const Row& window, const Row& stored, const QString& prefix = {}) const;
    /// What counts as read of a record once the window has taken what is stored: `stored`, but in every field still in
    /// conflict the value of `read`.
    Row read_after(const Row& read, const Row& stored, const QString& prefix = {}) const;

private:
    std::map<QString, MergeSide> fields_;
    std::map<QString, std::map<QString, MergeSide>> entries_;
    /// By list: the key of the read or the window that stands for the key of a stored entry.
    std::map<QString, std::map<QString, QString>> known_;
    /// By list: the window's own key of a merged entry that it knows by another.
    std::map<QString, std::map<QString, QString>> here_;
    struct Placed {
        QString key;
        bool in_window = false;
        bool in_stored = false;
    };
    std::map<QString, std::vector<Placed>> order_;
    std::map<QString, QString> labels_;
    std::vector<EditConflict> conflicts_;
};

/// How an editor saves through the merge: what its window holds, what is stored now, how its window takes what the
/// merge keeps as stored, and how it writes what the merge decided.
struct MergedSave {
    /// What the window holds now.
    std::function<EditState()> window;
    /// What is stored now, read anew at each call; nothing when the record is gone: the save is then refused in
    /// words, nothing is written, and the window keeps what it holds.
    std::function<std::optional<EditState>()> stored;
    /// Lays into the window every field and entry that the merge takes as stored, and keeps the user's other edits:
    /// after "Ne", and after a save for what only the other station changed.
    std::function<void(const EditMerge& merge)> take_stored;
    /// Inside the transaction, where no other station saves: writes what the merge decided, and nothing else. It
    /// shows nothing: an expected refusal answers its words, which are shown once the transaction is rolled back.
    /// Whatever the window takes from the write (record numbers, lines) goes into it in `after_commit`.
    std::function<Verdict(const EditMerge& merge, Transaction& transaction)> write;
    /// How the question names fields; entries are named by their caption and place.
    FieldCaption captions;
    /// What the refusal calls the record when another station removed it meanwhile, as the object of the sentence
    /// ("Doklad", "Fakturu", "Partnera"); "Záznam" without it.
    QString record;
};

/// The one way an editor writes over a record that another station may change. It keeps what the editor counts as
/// read. A save merges that, the window and what is stored three ways: at the question, after the answer and again
/// under the lock at the moment of writing, so that nothing another station stored meanwhile is written over unless
/// the user was shown it and chose so. After "Ne" the window holds what is stored with the user's other edits laid
/// over it, and that counts as read; after a save, what was stored does. It belongs to one editor of shared records,
/// which its saves name.
class ThreeWayEdit {
public:
    explicit ThreeWayEdit(const SharedEditor& editor) : editor_(&editor) {}

    /// What the editor read: when it loads the record, and whenever it takes it anew from the table.
    void read(EditState state) { read_ = std::move(state); }
    const EditState& as_read() const { return read_; }

    /// Saves as the merge decides. False when the user kept the other station's values (the window then shows them),
    /// when the write refused, when another station removed the record, or when another station kept changing the
    /// record through three rounds.
    bool save(Kh& kh, const MergedSave& how);
    /// Writes as the merge decides inside the caller's transaction, for a record that a save of another one writes
    /// with it and that nothing uses after it. Nothing can be asked there: a field or an entry that another station
    /// changed since the read refuses the save in words, to be saved again. What counts as read is not taken anew.
    Verdict write_within(Kh& kh, const MergedSave& how, Transaction& transaction);
    /// Whether the last save that answered false did so because the user kept the other station's values.
    bool kept_theirs() const { return kept_theirs_; }
    /// Whether the last save that answered false did so because another station had removed the record.
    bool found_removed() const { return found_removed_; }

private:
    bool removed(Kh& kh, const MergedSave& how);
    /// One round under the lock: nothing when the record changed during the question and the round must be asked
    /// again, else what the write decided.
    std::optional<Verdict> write_round(Kh& kh, const MergedSave& how, const std::vector<EditConflict>& asked,
                                       EditState& window);

    const SharedEditor* editor_;
    EditState read_;
    bool kept_theirs_ = false;
    bool found_removed_ = false;
};

/// Tells that another station removed the record meanwhile and that nothing was stored, and answers false. `record`
/// names it as the object of the sentence ("Doklad", "Fakturu", "Partnera"); "Záznam" without it.
bool refuse_removed(Kh& kh, const QString& record = {});
/// The same refusal as the words of a write, for inside a transaction.
Verdict removed_meanwhile(const Kh& kh, const QString& record = {});

/// The one rule for the keys of lines whose records never move, in the order of the list: a line goes by its record,
/// the one it was read from or last written to (`records`, 0 for none); a line typed since, or one that claims a
/// record that a line before it claims too, as a copy of it does, goes by "+" and its place, which nothing stored has.
std::vector<QString> record_keys(const std::vector<qint64>& records);

/// One list of an editor's lines as the merge sees it: the key of a line (an identity that stays with it: its
/// record, its `ID`, never its place) and the text the question shows for it. It makes the list's entries, and from
/// what the merge decided, the merged lines that the window takes and the writes that the save makes.
template <class Line>
struct KeyedList {
    QString caption;
    std::function<QString(const Line&)> key;
    std::function<QString(const Line&)> text;
    /// How the question names a line after the caption; by its place where this is not given.
    std::function<QString(const Line&)> name = {};
    /// What a line typed here and one that another station added share when they stand for one thing; see
    /// `EditState::Entry::alike`.
    std::function<QString(const Line&)> alike = {};
    /// The keys are records that move when a line is put between others; see `EditState::moving`.
    bool moves = false;
    /// The line's fields one by one, where its records move; see `EditState::Entry::parts`.
    std::function<QStringList(const Line&)> parts = {};

    EditState::Entries entries(const std::vector<Line>& lines) const {
        EditState::Entries listed;
        listed.reserve(lines.size());
        for (const Line& line : lines)
            listed.push_back({key(line), text(line), name ? name(line) : QString(), alike ? alike(line) : QString(),
                              parts ? parts(line) : QStringList()});
        return listed;
    }
    EditState& add_to(EditState& state, const std::vector<Line>& lines) const {
        return state.add_list(caption, entries(lines), moves);
    }

    /// The lines as the merge leaves them, in its order, each with the key the merge knows it by: as the window holds
    /// it, or as stored where the merge takes the other station's version.
    std::vector<std::pair<QString, Line>> merged_keyed(const EditMerge& merge, const std::vector<Line>& window,
                                                       const std::vector<Line>& stored) const {
        std::vector<std::pair<QString, Line>> lines;
        for (const EditMerge::Entry& entry : merge.list(caption))
            if (const Line* line = entry.stored ? find(stored, entry.key) : find(window, entry.here))
                lines.emplace_back(entry.key, *line);
        return lines;
    }
    std::vector<Line> merged(const EditMerge& merge, const std::vector<Line>& window,
                             const std::vector<Line>& stored) const {
        std::vector<Line> lines;
        for (auto& [merged_key, line] : merged_keyed(merge, window, stored))
            lines.push_back(std::move(line));
        return lines;
    }

    /// What a save writes of the list: the stored lines that the merge leaves out, and the window's lines that it
    /// writes, each with its stored version where there is one (an update) or without (an append), in the merged
    /// order. The lines the merge takes as stored, or that both sides hold alike, are not written.
    struct Writes {
        std::vector<Line> removed;
        std::vector<std::pair<Line, std::optional<Line>>> written;
    };
    Writes writes(const EditMerge& merge, const std::vector<Line>& window, const std::vector<Line>& stored) const {
        Writes writes;
        const std::vector<EditMerge::Entry> listed = merge.list(caption);
        for (const Line& line : stored)
            if (std::ranges::find(listed, key(line), &EditMerge::Entry::key) == listed.end())
                writes.removed.push_back(line);
        for (const EditMerge::Entry& entry : listed) {
            if (entry.stored || merge.entry(caption, entry.key) != MergeSide::Ours)
                continue;
            if (const Line* line = find(window, entry.here)) {
                const Line* before = find(stored, entry.key);
                writes.written.emplace_back(*line, before ? std::optional(*before) : std::nullopt);
            }
        }
        return writes;
    }

    const Line* find(const std::vector<Line>& lines, const QString& wanted) const {
        const auto found = std::ranges::find_if(lines, [&](const Line& line) { return key(line) == wanted; });
        return found == lines.end() ? nullptr : &*found;
    }
};

}
