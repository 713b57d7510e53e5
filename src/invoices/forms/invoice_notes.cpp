/*
 * Runs two modal dialogs over one invoice found by its ID. Each reads the invoice into a local
 * object, binds the boxes to the fields of that object and passes it to a save function when the
 * user presses the save button. Both begin with the same read-only lines from invoice_lines(). An
 * unknown ID answers false before any dialog is made.
 */
#include "invoices/forms/invoice_notes.h"

#include "dictionary/faktury.h"
#include "frame/periods.h"
#include "invoices/credit_notes.h"
#include "invoices/invoice_browser.h"
#include "posting/kinds.h"
#include "ui/forms.h"

namespace vorn {
namespace {

using namespace FAKTURY;

/// What both dialogs show of the invoice, without the focus.
Controls invoice_lines(const Row& invoice, const char* number_caption) {
    // The functions capture by value, so each carries its own copy of the invoice row and does not
    // depend on how long the caller keeps its own.
    return {shown(
                number_caption, [=] { return invoice[CISFA]; }, "9999999999"),
            shown("Odběratel:", [=] { return invoice[AD1FA]; }), shown("Ze dne:", [=] { return invoice[PRIFA]; }),
            row({shown(
                     "Na částku:", [=] { return invoice[CASFA]; }, "999 999 999.99"),
                 label("Kč")})};
}

}

bool fmods_dobropis(Kh& kh, const QString& invoice_id) {
    const auto invoice = kh.table(FAKTURY::table).find(ID, invoice_id);
    if (!invoice)
        return false;
    CreditNoteState chosen = CreditNoteState::of(kh, *invoice);
    // Separates the state as stored from one picked in this dialog, because the date box is
    // unlocked by a different test in each case.
    bool choice_changed = false;
    FrmModal dialog(kh, "fmods_dobropis", "Odsouhlasení dobropisu");
    Controls lines = invoice_lines(*invoice, "Dobropis č.:");
    lines.push_back(
        choice("Nastavit na:", &chosen.state,
               {{" - ", credit_note::none}, {"Neověřený", credit_note::unverified}, {"Ověřený", credit_note::verified}})
            .named("dobropis")
            .on_change([&] {
                // From here on the date box asks date_enabled() instead of looking at the stored
                // state.
                choice_changed = true;
                chosen.state_chosen();
            }));
    // With a stored state of 0 the date is locked when the dialog opens; after a choice,
    // date_enabled() decides. Leaving the box recomputes the period shown below it.
    lines.push_back(date("Ke dni:", &chosen.date)
                        .named("datum")
                        .enabled_when([&] { return choice_changed ? chosen.date_enabled() : chosen.stored != 0; })
                        .on_leave([&] { chosen.shown_period = chosen.period(); }));
    lines.push_back(shown("Bude uplatněn v přiznání k DPH v období:", &chosen.shown_period, "9999/99"));
    lines.push_back(buttons({gap(),
                             button("uložit",
                                    [&] {
                                        // A failed save leaves the dialog open with everything the
                                        // user has entered.
                                        if (save_credit_note_state(kh, invoice_id, chosen))
                                            dialog.accept();
                                    })
                                 .key("Ctrl+Return"),
                             cancel_button("konec")}));
    dialog.add(lines);
    return dialog.run();
}

bool fmpozn_fa(Kh& kh, const QString& invoice_id) {
    const auto invoice = kh.table(FAKTURY::table).find(ID, invoice_id);
    if (!invoice)
        return false;
    // Any side other than received counts as issued, and the two receivable boxes depend on it.
    const bool issued = (*invoice)[SMEFA] != invoice_side::received;
    InvoiceNotes notes = InvoiceNotes::of(*invoice);
    FrmModal dialog(kh, "fmpozn_fa", "Oprava poznámky na faktuře");
    Controls lines = invoice_lines(*invoice, "Faktura č.:");
    lines.push_back(text("Poznámka k faktuře:", &notes.tip).length(TIP.width).named("TIP"));
    // For a received invoice this box and the next stay hidden, so the save gets their values just
    // as InvoiceNotes::of() read them.
    lines.push_back(
        choice("Blok pohledávek:", &notes.blok, choices_of(block_codes(kh))).named("BLOK").visible_if(issued));
    lines.push_back(text("Poznámka k pohled.:", &notes.pozn).length(POZN.width).named("POZN").visible_if(issued));
    lines.push_back(buttons({gap(),
                             button("uložit",
                                    [&] {
                                        if (save_invoice_notes(kh, invoice_id, notes))
                                            dialog.accept();
                                    })
                                 .key("Ctrl+Return"),
                             cancel_button("konec")}));
    dialog.add(lines);
    return dialog.run();
}

}
