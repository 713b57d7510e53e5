/*
 * Shows the bulk settlement of a chain's file and the offsetting of invoices against each other.
 * The settlement is built in memory from the firm's own invoices. The offset scenes share
 * new_offset(), which fills the editor and returns it, so that the caller decides whether to leave
 * it open, print it or save it.
 */
#include "dictionary/faktury.h"
#include "gallery.h"
#include "ledger/bulk_settlement.h"
#include "ledger/forms/chain_settlement.h"
#include "ledger/forms/offsets_forms.h"
#include "ledger/offsets.h"

namespace vorn {
namespace {

/// A new offset, with the invoices of the sample's customer who has an unpaid one all ticked; with no such invoice, an
/// empty offset.
FormDriver new_offset(Kh& kh, WindowDriver& windows) {
    // Picks the first invoice with SMEFA "O" that has neither ZRUFA nor CIZMFA set; its CFMFA is
    // the customer typed into the form.
    const auto open = kh.table(FAKTURY::table).first([](const Row& row) {
        return row[FAKTURY::SMEFA] == "O" && !row[FAKTURY::ZRUFA] && !row[FAKTURY::CIZMFA];
    });
    FormDriver editor = windows.open("FMZAPOC1", 0, QString());
    // Tab leaves the number field before "oznac" is clicked, so the marking works with the
    // customer just typed.
    if (open)
        editor.fill("zcfm1", QString::number((*open)[FAKTURY::CFMFA])).press("Tab").click("oznac");
    return editor;
}

const GallerySection section([](Gallery& gallery) {
    gallery.add("fmuctfas_h", [](Kh& kh) {
        ChainFileContent file;
        for (const Row& invoice :
             kh.table(FAKTURY::table).rows([](const Row& row) { return row[FAKTURY::SMEFA] == "O"; }))
            file.rows.append(file.rows.blank()
                                 .set(XFA_AHOLD::SMER, "O")
                                 .set(XFA_AHOLD::VS, invoice[FAKTURY::CISFA])
                                 .set(XFA_AHOLD::CASTKA, invoice[FAKTURY::CASFA])
                                 .set(XFA_AHOLD::ZAPOC, invoice[FAKTURY::ZBYFA]));
        // One more row whose number, 999, is not taken from an invoice and which has no CASTKA, so
        // the list also shows a payment of 100 without its invoice.
        file.rows.append(
            file.rows.blank().set(XFA_AHOLD::SMER, "O").set(XFA_AHOLD::VS, 999).set(XFA_AHOLD::ZAPOC, 100));
        // The file is moved into the settlement and must not be used after this line.
        BulkSettlement settlement = prepare_bulk_settlement(kh, std::move(file), kh.datum());
        (void)fmuctfas_h(kh, settlement);
    });
    gallery.add("FMZAPOC1", [](Kh& kh, WindowDriver& windows) { new_offset(kh, windows); });
    gallery.add("r0zapoc", [](Kh& kh, WindowDriver& windows) { new_offset(kh, windows).click("opis").close(); });
    gallery.add("FMZAPOC", [](Kh& kh, WindowDriver& windows) {
        // The list is opened before the new offset is saved and is left open for the picture.
        FormDriver list = windows.open("FMZAPOC");
        new_offset(kh, windows).click("ulozit");
    });
    gallery.add("fmzapoc_uc", [](Kh& kh) {
        // The booking is made up here, so the dialog does not need a stored offset.
        OffsetBooking booking{.number = 1, .partner = "Zámečnictví Kříž", .datum = kh.datum(), .sparzn = "ZAP1"};
        (void)fmzapoc_uc(kh, booking);
    });
});

}
}
