/*
 * Holds the modal dialogs used while issuing: picking an invoice or a group of prepared items,
 * checking a proposed posting and editing an advance deduction. Each one builds its controls,
 * runs, and hands back a value or a yes or no; storing is left to the caller. The two pickers wrap
 * a lookup over rows, while the other two edit data bound directly to their fields.
 */
#include "issuing/forms/issuing_dialogs.h"

#include "dictionary/opisy.h"
#include "issuing/invoicing_preparation.h"
#include "issuing/issued_list.h"
#include "issuing/tisk_fa.h"
#include "posting/faktura.h"
#include "posting/forms/uct_grid.h"
#include "ui/lists.h"
#include "ui/lists/lookup.h"

namespace vorn {

std::optional<QString> fmvyb_opis(Kh& kh, qint64 customer) {
    using namespace OPISY;
    Table& copies = kh.table(OPISY::table);
    QString search;
    // The filter holds the search text by reference. Typing alone changes nothing in the list;
    // leaving the field requeries it, and the filter then sees the new text.
    Lookup dialog(kh, "fmvyb_opis", "Výběr pro fakturaci", copies, {},
                  [&](const Row& row) { return is_copy_for(row, customer, search); });
    // With no invoice to offer, the dialog is not shown at all, and the caller gets the same
    // answer as when the user backs out.
    if (dialog.list.size() == 0)
        return std::nullopt;
    dialog.add({
        text("Hledat:", &search).on_leave([&] { dialog.list.requery(); }),
        dialog.table({column("Dr.", DRU, "!"), column("Var.symbol", CIS, "9999999999"),
                      column("Datum", DAT, "99.99.9999"), column("Částka", OCASTKA, "999 999 999.99"),
                      column("Měna", ONAPMENA, "!!!"), column("Odběratel", ADR1).stretch()}),
        buttons(
            {dialog.pick_button("Vyber").tip("Vyfakturovat"), gap(), cancel_button("Zpět").tip("Konec bez výběru")}),
    });
    const auto picked = dialog.choose();
    return picked ? std::optional((*picked)[ID]) : std::nullopt;
}

std::optional<std::pair<qint64, qint64>> vybvstup(Kh& kh, RowSet& groups) {
    using namespace SUMVSTUP;
    Lookup dialog(kh, "vybvstup", "Výběr odběratele k fakturaci", groups);
    dialog.add({
        dialog.table({column("Odběratel", ZCFM, "9999999999"), column("Číslo PF", ZCIS, "@Z 9999999999"),
                      column("Název odběratele", FNA1).stretch(), column("Doplněk názvu", FNA2),
                      column("Město", FOBE)}),
        buttons({dialog.pick_button("vybrat"), gap(), cancel_button("konec")}),
    });
    const auto picked = dialog.choose();
    if (!picked)
        return std::nullopt;
    return std::pair((*picked)[ZCFM], (*picked)[ZCIS]);
}

// The controls work on the caller's invoice itself, not on a copy. Changes to the text or the
// posting lines therefore remain in the object after "Neúčtovat" too; the returned value only
// tells whether to store it.
bool fmfaktw1(Kh& kh, Faktura& invoice) {
    using namespace FAKTURY;
    FrmModal dialog(kh, "fmfaktw1", "Zaúčtování faktury");
    dialog.bind_to(invoice.row);
    UctGrid& posting = uct_grid(kh, invoice.doklad, {.lines = 6});
    bool confirmed = false;
    const auto confirm = [&] {
        // Both sides must balance before the dialog lets go: 1 210.00 against 1 000.00 and 200.00
        // leaves 10.00, so the user is told and returned to the lines.
        if (!invoice.doklad.rozdil().is_zero()) {
            kh.stop("Rozdíl ve stranách.");
            posting.focus();
            return;
        }
        // Set only on this path; every other way of closing leaves it false and the invoice
        // unstored.
        confirmed = true;
        dialog.release();
    };
    dialog.add({
        row({shown("Variabilní symbol:", CISFA, "9999999999"), shown("Částka:", CASFA, "999 999 999.99"), label("Kč")}),
        row({shown("Odběratel:", CFMFA, "9999999999"), shown({}, AD1FA)}),
        text("Text:", AD2FA).length(AD2FA.width),
        posting,
        buttons({button("Zaúčtovat", confirm).key("Ctrl+Return"), gap(),
                 button("Neúčtovat", [&] { dialog.release(); }).skip_tab()}),
    });
    posting.nastav();
    dialog.run();
    return confirmed;
}

// Takes the deduction by value, so the user edits a copy and backing out leaves the caller's
// amounts alone. Leaving the total or the rate recomputes. The net amount and the VAT have no such
// handler, so a correction typed there stands as long as the other two are not left again.
std::optional<AdvanceDeduction> fmfa_zaloha(Kh& kh, AdvanceDeduction deduction) {
    constexpr auto money = "999 999 999.99";
    FrmModal dialog(kh, "fmfa_zaloha", "Odpočet zálohy");
    const auto is_deduction = [&] { return deduction.is_deduction; };
    dialog.add({
        check_box("Částka je odpočet zálohy", &deduction.is_deduction),
        number("Částka zálohy včetně DPH:", &deduction.with_vat, money).enabled_when(is_deduction).on_leave([&] {
            deduction.recompute();
        }),
        number("Sazba DPH v %", &deduction.rate, "99.99").enabled_when(is_deduction).on_leave([&] {
            deduction.recompute();
        }),
        number("Částka zálohy bez DPH:", &deduction.without_vat, money).enabled_when(is_deduction),
        number("Částka DPH ze zálohy:", &deduction.vat, money).enabled_when(is_deduction),
        text("Popis:", &deduction.text).length(30),
        buttons({ok_button(" OK"), cancel_button(" zpět")}),
    });
    return dialog.run() ? std::optional(deduction) : std::nullopt;
}

}
