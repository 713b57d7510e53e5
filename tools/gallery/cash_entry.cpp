/*
 * Plays the entry of cash documents by payment type and shows the dialogs that belong to it. The
 * scenes for FMPOKL0 start from entry_of_type(), which sets the firm's option, opens the form and
 * types the payment type; they then continue on the form it returns. The split dialog is shown
 * twice, once reached from the form and once opened on lines made by SplitEditor.
 */
#include "cash/cash_entry.h"
#include "cash/forms/fmpokl_r.h"
#include "cash/forms/fmvyberp.h"
#include "cash/split_editor.h"
#include "dictionary/dod.h"
#include "gallery.h"
#include "ledger/forms/fa_saldo.h"
#include "posting/dd_pl.h"
#include "posting/forms/fmdd_pl.h"
#include "posting/kinds.h"

namespace vorn {
namespace {

using namespace POKLADNA;

FormDriver entry_of_type(Kh& kh, WindowDriver& windows, const QString& type) {
    // PD_ROZ is written for every type, true for a split and false otherwise, so a split entry
    // does not leave it on for the next one. It is saved before the form opens.
    kh.save_only_row(DOD::table, kh.dod().set(DOD::PD_ROZ, type == payment_type::split));
    return windows.open("FMPOKL0").keys("\n" + type + "\n");
}

void tax_document(Kh& kh, WindowDriver& windows) {
    entry_of_type(kh, windows, payment_type::tax_document)
        .keys("\n1452\n\n")
        .fill("NAZPO", "Papírnictví Růžička")
        .fill("NAZ2PO", "Kancelářské potřeby")
        .click("účtovat");
}

void split_document(Kh& kh, WindowDriver& windows) {
    // The dialog opens during the click on "rozepsat" below, so its script is registered first.
    windows.on_dialog("fmpokl_r",
                      [](FormDriver& editor) { editor.keys("\n2014002\n").click("řádek").click("uložit"); });
    entry_of_type(kh, windows, payment_type::split).click("rozepsat");
}

void summary_expense(Kh& kh, WindowDriver& windows) {
    // Enters two items in one document, fuel and parking, and confirms each with its own "OK".
    FormDriver form = entry_of_type(kh, windows, payment_type::summary_expense).keys("Karel Malý\n\n847\n1401\n\n");
    form.fill("NAZPO", "Nafta").fill("UCET", "50100").click("OK").keys("U60\n").fill("NAZPO", "Parkovné").click("OK");
}

void split_editor(Kh& kh) {
    CashEntry entry(kh);
    // The receipt of 20,000 is split into a payment of invoice 2014002 and an overpayment on
    // account 32400. The invoice number must be on the line before take_invoice(), which gets no
    // argument. After accept() the same editor.line is filled in for the next part.
    entry.pokladna.set(CASPOPM, 20'000);
    SplitEditor editor(kh, entry.pokladna, entry.split_lines);
    editor.line.set(CISPO, 2014002);
    editor.take_invoice();
    editor.accept();
    editor.line.set(TYPPO, payment_type::universal).set(NAZ2PO, "Přeplatek").set(DOKLPR::UCET, 32400);
    editor.accept();
    fmpokl_r(kh, entry.pokladna, entry.split_lines);
}

Row taxed_receipt(Kh& kh) {
    // Looks for a receipt with tax in DANPO2, since the tax document needs both amounts. Without
    // one, value() throws and the scene ends.
    return kh.table(POKLADNA::table).first([](const Row& row) { return row[CASPOP] != 0 && row[DANPO2] != 0; }).value();
}

const GallerySection section([](Gallery& gallery) {
    gallery.add("FMPOKL0", tax_document);
    gallery.add("FMPOKL0-split", split_document);
    gallery.add("FMPOKL0-bulk", [](Kh& kh, WindowDriver& windows) {
        entry_of_type(kh, windows, payment_type::bulk_receipt).keys("Karel Malý\n2014002\n\n\n");
    });
    gallery.add("FMPOKL0-summary", summary_expense);
    gallery.add("fmpokl_r", split_editor);
    gallery.add("fmvyberp", [](Kh& kh) {
        CashEntry entry(kh);
        fmvyberp(kh, entry.pokladna.row);
    });
    gallery.add("fa_saldo", [](Kh& kh) { fa_saldo(kh, {}, 55107); });
    // The same receipt goes first through the dialog and then, in the next entry, straight to the
    // print.
    gallery.add("fmdd_pl", [](Kh& kh) { tisk_ddpl(kh, taxed_receipt(kh)); });
    gallery.add("r_dd_pl", [](Kh& kh) { print_dd_pl(kh, dd_pl_of(kh, taxed_receipt(kh))); });
});

}
}
