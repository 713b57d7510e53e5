#pragma once

#include "masterdata/partner_registers.h"
#include "ui/forms.h"

namespace vorn {

/// The fields of one partner on the six pages that the partner editor and the partner dialog share, and the buttons
/// that ask the public registers. The controls are bound to the bare fields of AFM; the register buttons read and
/// change the partner through `read` and `write`, so that their results stay pending like anything typed.
class PartnerPages {
public:
    enum class Window { Editor, Dialog };

    PartnerPages(Kh& kh, Window window, std::function<Row()> read, std::function<void(const Row&)> write);

    /// The number, the name, the inactive mark and, in the editor, the partner's number in the sales program.
    Controls top();
    FormPages& pages();
    /// "DPH", "OR" and "Živ.R".
    Controls register_buttons();

private:
    FormPage& basic_page();
    FormPage& more_page();
    FormPage& contacts_page();
    FormPage& accounts_page();
    FormPage& recipients_page();
    FormPage& foreign_payments_page();
    void check_vat_payer_now();
    void ask_register(FirmRegister source);
    void derive_vat_id_now();

    Kh& kh_;
    Window window_;
    std::function<Row()> read_;
    std::function<void(const Row&)> write_;
    FormPage* basic_ = nullptr;
    Control* company_number_ = nullptr;
};

/// Lays the changed fields of `edited` over the current row of a buffered cursor.
void take_changes(Cursor& cursor, const Row& edited);

}
