#include "ui/windows/edit_conflicts.h"

#include "frame/kh.h"
#include "platform/xbase/cursor.h"
#include "platform/xbase/transaction.h"
#include "ui/controls/box.h"
#include "ui/controls/containers.h"
#include "ui/controls/control.h"
#include "ui/windows/form.h"

#include <QPointer>
#include <algorithm>

namespace vorn {

namespace {

QString plain_caption(const Control& control) {
    QString caption = control.caption().trimmed().remove(u'&');
    if (caption.endsWith(u':'))
        caption.chop(1);
    return caption;
}

/// The caption of the last box in the members that has one, the boxes of rows and stacks within them included.
QString last_box_caption(const Controls& members) {
    for (auto member = members.rbegin(); member != members.rend(); ++member) {
        const Control& control = *member;
        if (dynamic_cast<const Box*>(&control) && !plain_caption(control).isEmpty())
            return plain_caption(control);
        if (!control.takes_focus() && control.caption().isEmpty())
            if (QString caption = last_box_caption(control.members()); !caption.isEmpty())
                return caption;
    }
    return {};
}

/// What names a box without a caption of its own, such as the name lines of a customer under its number: the caption
/// of the last box before it that has one, in its container and the containers around it, up to a group, whose caption
/// names it where no box before it has one, or a page.
QString caption_over(const Control& box) {
    const Control* inner = &box;
    for (const Control* outer = box.container(); outer; inner = outer, outer = outer->container()) {
        const Controls& members = outer->members();
        const auto at = std::ranges::find_if(members, [&](const Control& member) { return &member == inner; });
        if (QString caption = last_box_caption(Controls(members.begin(), at)); !caption.isEmpty())
            return caption;
        // A page's caption tells nothing of the box.
        if (dynamic_cast<const FormPage*>(outer))
            break;
        if (!plain_caption(*outer).isEmpty())
            return plain_caption(*outer);
    }
    return {};
}

}

FieldCaption captions_of(const Form& form) {
    return [form = QPointer<const Form>(&form)](const QString& field) {
        bool hidden = false;
        if (form)
            for (const Control* control : form->controls()) {
                if (control->objectName().compare(field, Qt::CaseInsensitive) != 0)
                    continue;
                // A hidden box shows nothing to be asked about, such as the foreign amount of a document in crowns.
                if (!control->is_visible()) {
                    hidden = true;
                    continue;
                }
                if (const QString caption = plain_caption(*control); !caption.isEmpty())
                    return caption;
                if (dynamic_cast<const Box*>(control))
                    if (const QString caption = caption_over(*control); !caption.isEmpty())
                        return caption;
            }
        return hidden ? QString() : field;
    };
}

namespace {

/// A field that one of the cursors holds edited, named for the merge: by the field, and where two cursors or two
/// records edit the same field, by the field and its place among them ("SNAZ 2").
struct EditedField {
    Cursor* cursor;
    RecordNumber number;
    QString field;
    QString name;
    Value seen;
};

std::vector<EditedField> edited_fields(const std::vector<Cursor*>& cursors) {
    std::vector<EditedField> edited;
    for (Cursor* cursor : cursors)
        for (const PendingEdit& edit : cursor->edits()) {
            const auto same = std::ranges::count(edited, edit.field, &EditedField::field);
            edited.push_back({cursor, edit.number, edit.field,
                              same == 0 ? edit.field : edit.field + " " + QString::number(same + 1), edit.seen});
        }
    return edited;
}

/// What the window holds in the field: the user's value, or what is stored once the edit was dropped.
Value held(const EditedField& edited) {
    for (const PendingEdit& edit : edited.cursor->edits())
        if (edit.number == edited.number && edit.field == edited.field)
            return edit.wanted;
    return edited.cursor->rows().read(edited.number).value(edited.field);
}

/// Drops the edits of the cursor's fields that the merge takes as stored, so that the window shows what is stored.
void take_stored(const EditMerge& merge, const std::vector<EditedField>& edited, const Cursor* cursor = nullptr) {
    std::map<Cursor*, std::vector<EditConflict>> dropped;
    for (const EditedField& field : edited)
        if ((!cursor || field.cursor == cursor) && merge.takes_stored(field.name))
            dropped[field.cursor].push_back({field.number, field.field, {}, {}});
    for (auto& [holder, fields] : dropped)
        holder->drop_edits(fields);
}

}

bool save_edits(Kh& kh, const SharedEditor& editor, const Form& form, const std::vector<Cursor*>& cursors,
                const std::function<void()>& saving, const QString& record) {
    const std::vector<EditedField> edited = edited_fields(cursors);
    const auto state = [&](const std::function<Value(const EditedField&)>& value) {
        EditState fields;
        for (const EditedField& field : edited)
            fields.fields.emplace_back(field.name, value(field));
        return fields;
    };
    ThreeWayEdit edit(editor);
    edit.read(state(&EditedField::seen));
    const FieldCaption caption = captions_of(form);
    return edit.save(kh, {
                             .window = [&] { return state(held); },
                             .stored = [&]() -> std::optional<EditState> {
                                 // A record that another station removed meanwhile is not written into.
                                 for (const EditedField& field : edited)
                                     if (field.cursor->rows().read(field.number).is_deleted())
                                         return std::nullopt;
                                 return state([](const EditedField& field) {
                                     return field.cursor->rows().read(field.number).value(field.field);
                                 });
                             },
                             .take_stored = [&](const EditMerge& merge) { take_stored(merge, edited); },
                             .write =
                                 [&](const EditMerge& merge, Transaction& transaction) {
                                     if (saving)
                                         saving();
                                     for (Cursor* cursor : cursors) {
                                         // The buffer writes only the fields edited here, over the record as it is
                                         // stored now.
                                         take_stored(merge, edited, cursor);
                                         if (!cursor->save_in(transaction, true))
                                             return Verdict::refuses(kh.tx("Oprava nebyla uložena."));
                                     }
                                     return Verdict::stores();
                                 },
                             .captions = [&](const QString& name) { return caption(name.section(u' ', 0, 0)); },
                             .record = record,
                         });
}

}
