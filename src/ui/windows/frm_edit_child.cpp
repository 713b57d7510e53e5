/*
 * Holds a record editor's changes in buffered cursors and settles what becomes of them when the
 * editor is left. `edit` collects the cursors, and the save button, the cancel button and the
 * close request all go through `ulozeni_dat`. That asks the user, then saves or reverts the
 * cursors, and its result tells whether the form may close.
 */
#include "ui/windows/frm_edit_child.h"

#include "frame/kh.h"
#include "platform/base/error.h"
#include "ui/controls/button.h"
#include "ui/controls/labels.h"
#include "ui/icons.h"
#include "ui/windows/edit_conflicts.h"

namespace vorn {
namespace {

Answer ask(Kh& kh, FrmEditChild::Occasion occasion) {
    using enum FrmEditChild::Occasion;
    const char* question = occasion == Save     ? "Skutečně chcete uložit provedené změny ?"
                           : occasion == Cancel ? "Uzavírám formulář. Chcete zrušit změny?"
                                                : "Došlo ke změně dat. Přejete si uložit změny ?";
    // Only closing needs a third answer: there "No" throws the changes away, while for the two
    // buttons "No" already means to go on editing.
    return kh.prompts().show({kh.tx(question), kh.tx("Uložení dat"), Icon::Warning,
                              occasion == Close ? Buttons::YesNoCancel : Buttons::YesNo, Answer::Yes});
}

}

Cursor& FrmEditChild::edit(const TableDeclaration& table) {
    Cursor& cursor = kh.cursor(table);
    cursor.set_buffering(Buffering::OptimisticTable);
    // The change check, the save and the revert go through this list, so a cursor opened without
    // `edit` takes part in none of them.
    aliases_.push_back(&cursor);
    bind_to(cursor);
    return cursor;
}

FormRow& FrmEditChild::save_buttons(Controls further) {
    const auto end_with = [this](Occasion occasion) {
        return [this, occasion] {
            if (ulozeni_dat(occasion))
                release();
        };
    };
    further.push_back(gap());
    further.push_back(button("Uložit", end_with(Occasion::Save)).tip("Uložit změny").key("Ctrl+Return"));
    further.push_back(button("Zrušit", end_with(Occasion::Cancel)).tip("Zrušit změny").cancels());
    return buttons(std::move(further));
}

bool FrmEditChild::may_close() {
    return ulozeni_dat(Occasion::Close);
}

bool FrmEditChild::is_changed() const {
    return std::ranges::any_of(aliases_, &Cursor::is_changed);
}

// Without changes it agrees at once and asks nothing. Otherwise true means that the buffers were
// saved or reverted; after false the form stays open.
bool FrmEditChild::ulozeni_dat(Occasion occasion) {
    if (!is_changed())
        return true;
    const Answer answer = ask(kh, occasion);
    if (answer == Answer::Yes && occasion != Occasion::Cancel) {
        // A close request comes without the rules of the box being typed in.
        return (occasion == Occasion::Save || commit()) && may_save() && save();
    }
    // Changes are dropped on "Yes" to Cancel and on "No" to Close. "No" to Save or Cancel, and
    // "Cancel" to Close, keep the buffers.
    const bool discards =
        occasion == Occasion::Cancel ? answer == Answer::Yes : occasion == Occasion::Close && answer == Answer::No;
    if (discards)
        std::ranges::for_each(aliases_, &Cursor::revert);
    return discards;
}

bool FrmEditChild::save() {
    try {
        if (!save_edits(
                kh, editor_, *this, aliases_, [this] { saving(); },
                record_name().isEmpty() ? QString() : kh.tx(record_name())))
            return false;
    } catch (const Error& failure) {
        return kh.refuse(failure.message(), kh.tx("Uložení dat"));
    }
    // Set only after a successful save, so `bylo_ulozeno` stays false for an editor that was
    // merely cancelled.
    bylo_ulozeno_ = true;
    kh.notice(kh.tx("Změny uloženy..."));
    return true;
}

}
