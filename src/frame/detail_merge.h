#pragma once

#include "frame/edit_conflicts.h"
#include "frame/kh.h"

namespace vorn {

/// One field of a detail that a window edits in place of its stored row: the name of the box that shows it, its value
/// as the merge compares it, and how it is copied from one detail into another.
template <class Detail>
struct DetailField {
    QString name;
    std::function<Value(const Detail&)> value;
    std::function<void(Detail& into, const Detail& from)> copy;
};

/// The field of a detail held by `member`, under the name of its box.
template <class Detail, class Member>
DetailField<Detail> detail_field(const QString& name, Member Detail::*member) {
    return {name, [member](const Detail& detail) { return Value(detail.*member); },
            [member](Detail& into, const Detail& from) { into.*member = from.*member; }};
}

/// How the detail of one stored row is saved through the merge: the row, how a detail is read from it and stored
/// into it, and which of its fields the window edits.
template <class Detail>
struct DetailSave {
    /// The editor whose save this is.
    const SharedEditor& editor;
    Table& table;
    int record;
    std::vector<DetailField<Detail>> fields;
    /// Whether the row is still one of this detail; a deleted row, or one of another kind, counts as removed.
    std::function<bool(const Row&)> belongs;
    std::function<Detail(const Row&)> of;
    /// Writes the detail into the stored row, which is locked, inside the save's transaction; a refusal answers its
    /// words, and nothing is written.
    std::function<Verdict(Row stored, const Detail&)> store;
    FieldCaption captions;
    /// What the refusal calls the row when another station removed it meanwhile.
    QString record_name;
};

/// Saves the detail of a stored row through the three-way merge of what the window read, what it holds and what is
/// stored now, so that another station's change of the row meanwhile is never written over unasked; only the fields
/// that the merge writes are laid over the row as it is stored at the moment of writing. After "Ne" `window` holds
/// what is stored with the user's other edits laid over it, `read` what counts as read, and false is answered; after a
/// save both hold what is stored. A row removed meanwhile is told, and nothing is stored.
template <class Detail>
bool save_detail(Kh& kh, const DetailSave<Detail>& how, Detail& read, Detail& window) {
    const auto state_of = [&](const Detail& detail) {
        EditState state;
        for (const DetailField<Detail>& field : how.fields)
            state.fields.emplace_back(field.name, field.value(detail));
        return state;
    };
    const auto lay_over = [&](Detail& into, const Detail& from, const auto& takes) {
        for (const DetailField<Detail>& field : how.fields)
            if (takes(field.name))
                field.copy(into, from);
    };
    const auto stored_now = [&]() -> std::optional<Detail> {
        const Row stored = how.table.read(how.record);
        if (stored.is_deleted() || !how.belongs(stored))
            return std::nullopt;
        return how.of(stored);
    };
    ThreeWayEdit edit(how.editor);
    edit.read(state_of(read));
    return edit.save(
        kh, {.window = [&] { return state_of(window); },
             .stored = [&]() -> std::optional<EditState> {
                 const auto stored = stored_now();
                 return stored ? std::optional(state_of(*stored)) : std::nullopt;
             },
             .take_stored =
                 [&](const EditMerge& merge) {
                     if (const auto stored = stored_now()) {
                         lay_over(window, *stored, [&](const QString& name) { return merge.takes_stored(name); });
                         // What counts as read is what is stored, but in a field still in conflict what was read.
                         Detail after = *stored;
                         lay_over(after, read,
                                  [&](const QString& name) { return merge.field(name) == MergeSide::Conflict; });
                         read = after;
                     }
                 },
             .write =
                 [&](const EditMerge& merge, Transaction&) {
                     const Lock lock = how.table.lock_record(how.record);
                     if (!lock)
                         return kh.busy(how.table);
                     const Row stored = how.table.read(how.record);
                     Detail written = how.of(stored);
                     lay_over(written, window, [&](const QString& name) { return merge.writes(name); });
                     return how.store(stored, written);
                 },
             .captions = how.captions,
             .record = how.record_name});
}

/// What the save of a window's edited copy of a stored row came to.
enum class RowSave { Stored, KeptTheirs, Failed };

/// Saves a window's edited copy of one stored row through the three-way merge of what it read (the row's original),
/// what it holds and what is stored now, so that another station's change of the row meanwhile is never written over
/// unasked; only the fields that the merge writes are laid over the row as it is stored, under its lock. After "Ne"
/// `row` holds what is stored with the user's other edits laid over it; after a save what is stored with them. A row
/// removed meanwhile is told, naming it by `record_name` ("Partnera", "Doklad"), and nothing is stored.
RowSave save_row(Kh& kh, const SharedEditor& editor, Table& table, Row& row, const FieldCaption& captions = {},
                 const QString& record_name = {});

}
