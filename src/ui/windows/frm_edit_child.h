#pragma once

#include "frame/shared_editor.h"
#include "ui/controls/containers.h"
#include "ui/windows/frm_parent.h"

namespace vorn {

struct TableDeclaration;

/// A record editor: a work form whose edits stay in buffers until the save dialog writes them, all or nothing. Only the
/// changed fields are written. When another station stored other values in the same fields since the form showed them,
/// the user is told and chooses whether to write over them; otherwise the other station's values stay.
class FrmEditChild : public FrmParent {
public:
    enum class Occasion { Save = 1, Cancel = 2, Close = 3 };

    /// The save dialog; true when the form may close.
    virtual bool ulozeni_dat(Occasion occasion);
    bool bylo_ulozeno() const { return bylo_ulozeno_; }

protected:
    /// Its saves are those of `editor`.
    FrmEditChild(Station& station, const SharedEditor& editor) : FrmParent(station), editor_(editor) {}

    /// Buffers the table's cursor, hands it to the save dialog and binds the form to it.
    Cursor& edit(const TableDeclaration& table);
    /// The bar with the save and the cancel button; `further` controls stand at its left.
    FormRow& save_buttons(Controls further = {});

    /// Asked after the user chose to save; false keeps the editor open.
    virtual bool may_save() { return true; }
    /// Runs inside the save's transaction, before the buffers are written.
    virtual void saving() {}
    /// What the refusal calls the record when another station removed it meanwhile, as the object of the sentence
    /// ("Partnera"); "Záznam" without it.
    virtual QString record_name() const { return {}; }
    virtual bool is_changed() const;
    bool may_close() override;

private:
    bool save();

    const SharedEditor& editor_;
    std::vector<Cursor*> aliases_;
    bool bylo_ulozeno_ = false;
};

}
