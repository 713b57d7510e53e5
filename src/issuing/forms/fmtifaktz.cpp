/*
 * Builds the advance invoice window on top of the shared issued-document editor and enters it in
 * the form register. The base loads or starts the document first; the controls then write straight
 * into its row and its separate advance fields, and the buttons of the base store, print or mail
 * it.
 */
#include "issuing/advance_entry.h"
#include "issuing/forms/issued_editor.h"

namespace vorn {
namespace {

using namespace OPISY;

/// An advance invoice: a request for an advance whose body is free text and whose amount is one base at one rate.
class FmTifaktZ final : public IssuedEditor {
public:
    FmTifaktZ(Station& station, const FormArguments& arguments)
        : IssuedEditor(station, arguments, issued_kind::advance) {}

private:
    bool usefiles() override {
        if (!IssuedEditor::usefiles())
            return false;
        // Leaving the base, the rate or the total runs the same recompute over the whole document.
        // The VAT has no handler: it is read through a function, so it shows what the last
        // recompute left.
        const auto recompute = [this] { advance_amounts(document_, kh.firm()); };
        add({
            pages({page("Hlavní", {customer_block(), recipient_box(),
                                   row({number("Splatnost:", OSPL, "999"), label("dnů")}), currency_row()}),
                   page("Další", {more_page()})}),
            memo("Hlavička:", OZBOZI),
            row({number("Číslo:", CIS, "9999999999"), dates(), account_box(), language_box()}),
            row({number("Základ:", &document_.zal_zaklad, "999 999 999.99").on_leave(recompute),
                 number("% DPH:", &document_.zal_saz, "99.99").on_leave(recompute),
                 shown(
                     "DPH:", [this] { return document_.zal_dph; }, "999 999 999.99"),
                 number("Celkem včetně DPH:", OCASTKA, "999 999 999.99").on_leave(recompute)}),
            button_bar({footer_button()}),
        });
        return true;
    }
};

}

void register_advance_editor(FormRegister& forms) {
    forms.add<FmTifaktZ>("FMTIFAKTZ");
}

}
