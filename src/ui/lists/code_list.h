#pragma once

#include "frame/rights.h"
#include "frame/shared_editor.h"
#include "platform/xbase/declaration.h"
#include "platform/xbase/table.h"
#include "ui/controls/containers.h"
#include "ui/grid/kh_grid.h"
#include "ui/windows/frm_parent.h"

namespace vorn {

/// What makes one code list differ from the others.
struct CodeListPlan {
    /// The button for a new code, in the gender of the thing: "Nový", "Nová" or "Nové".
    QString new_button = "Nový";
    QString new_tip = "Nová položka";
    /// The caption of the dialog that asks for the code.
    QString new_caption;
    /// The code's picture, in that dialog and in the question before deleting.
    QString picture;
    /// That question, up to the code: "Vymazat z tabulky středisko ".
    QString delete_question;

    QString list_caption;
    GridColumns columns;
    /// The page for the current row, with controls bound to bare fields. A list that has none overrides `vyber`.
    QString detail_caption;
    Controls detail;

    /// The action of the button "Opis"; without one there is no such button.
    Action print;
    Controls more_buttons;
};

/// The window of a code list: a list, and the detail of its current row. A new code is asked for first, and a deleted
/// one comes back with its old contents. The row being edited is locked from its first change until it is stored, by
/// the save button, by moving to another row or by closing the window.
class CodeList : public FrmParent {
protected:
    /// Without full access to `right` the window only shows and prints. The saves of its detail are those of `editor`.
    CodeList(Station& station, const SharedEditor& editor, const TableDeclaration& table, const AnyField& key,
             Right right);
    /// A list without a detail, whose rows open in an editor of their own.
    CodeList(Station& station, const TableDeclaration& table, const AnyField& key, Right right);

    void declare(CodeListPlan plan);
    KhGrid& table() const { return *grid_; }
    /// Prints a layout over the rows in the order of the list.
    void print_list(const QString& layout);
    /// Writes the pending changes of the current row. False when they stay unsaved: the user kept another station's
    /// values ("Ne"), or the save was refused; the row is then not to be left.
    bool store();
    void show_list();

    /// Opens the current row: by default on the detail page.
    virtual void vyber();
    /// What the dialog for a new code starts with.
    virtual Value proposed_code() { return {}; }
    /// Completes a row, about to be written, whose code is new or, when `recalled`, was deleted.
    virtual void prepare_row(Row&, bool /*recalled*/) {}
    /// Asked before the question whether to delete; says why not.
    virtual bool may_delete() { return true; }
    /// The save button's own check, which may also adjust the row; false stays on the detail page.
    virtual bool may_save() { return true; }
    /// Runs inside the save button's transaction, before the row is written.
    virtual void saving() {}
    /// Runs after the save button has stored the row.
    virtual void saved() {}
    /// Runs when the detail page comes to show a row: on opening it and on stepping to another row.
    virtual void showing_detail() {}
    bool may_close() override;

    Cursor& list;

private:
    FormRow& list_buttons(const CodeListPlan& plan);
    FormRow& detail_buttons();
    void add_code();
    void delete_code();
    void save_detail();
    void revert_detail();
    void step(int direction);
    void focus_detail();

    const SharedEditor* editor_;
    Table& codes_;
    AnyField key_;
    QString new_caption_;
    QString picture_;
    QString delete_question_;
    KhGrid* grid_ = nullptr;
    FormPage* detail_page_ = nullptr;
};

/// Asks for the code of a new item, of the type of `proposal`. Nothing after a cancel or for an empty code.
std::optional<Value> fmnew(Kh& kh, const QString& caption, const QString& picture, Value proposal);

}
