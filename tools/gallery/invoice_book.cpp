/*
 * Registers the gallery's scenes for the invoice book, for single invoices and for the book's
 * reports. The section object only hands over a lambda: main.cpp calls it in whole_gallery, and
 * the scenes themselves play later, each on a station of its own. A window still open when its
 * scene returns is pictured then, so a scene that ends in close() must have had a print or a
 * dialog saved on the way. Scenes about one invoice find it by variable symbol and so depend on
 * the two symbols fixed below.
 */
#include "dictionary/blokypoh.h"
#include "dictionary/faktury.h"
#include "frame/tiskw.h"
#include "gallery.h"
#include "invoices/book_prints.h"
#include "invoices/forms/invoice_notes.h"
#include "invoices/invoice_browser.h"
#include "invoices/other_reports.h"
#include "posting/forms/document_windows.h"
#include "posting/kinds.h"

namespace vorn {
namespace {

using namespace FAKTURY;

// The variable symbols of the sample firm's invoices.
constexpr qint64 paid_invoice = 2014001;
constexpr qint64 open_invoice = 2014002;

// Turns a variable symbol into the record ID that the dialogs take. With no such invoice value()
// throws std::bad_optional_access, which main.cpp counts as a skip on the empty firm but which
// fails the entry on the sample firm.
QString sample_invoice(Kh& kh, qint64 symbol) {
    return kh.table(FAKTURY::table).find(CISFA, symbol).value()[ID];
}

const GallerySection section([](Gallery& gallery) {
    // An entry that bears a form's exact name also keeps whole_gallery from adding its own entry,
    // which would open the form without the "O" or "D" argument.
    gallery.add("FMFAKT", [](Kh&, WindowDriver& windows) { windows.open("FMFAKT", "O"); });
    gallery.add("FMFAKT-received", [](Kh&, WindowDriver& windows) { windows.open("FMFAKT", "D"); });
    gallery.add("r0faktw", [](Kh& kh) {
        // One mode both filters the rows and supplies the heading, so the title always matches the
        // invoices listed.
        const BrowserMode issued{invoice_side::issued};
        tiskw(kh, PrintJob("r0faktw", listed_for_print(kh, [&](const Row& row) { return issued.admits(row); }))
                      .value("napis", issued.napis()));
    });
    gallery.add("FMFAKT1", [](Kh& kh, WindowDriver&) {
        (void)show_document(kh, sample_invoice(kh, paid_invoice), DocumentMode::View);
    });
    gallery.add("FMFAKT1-correction", [](Kh& kh, WindowDriver&) {
        (void)show_document(kh, sample_invoice(kh, open_invoice), DocumentMode::Correct);
    });
    gallery.add("FMKURSFA", [](Kh&, WindowDriver& windows) { windows.open("FMKURSFA", "O"); });
    gallery.add("r0faktpk", [](Kh&, WindowDriver& windows) {
        // On the empty firm, with no foreign invoice to revalue, the window refuses to open.
        if (FormDriver form = windows.open("FMKURSFA", "O"); form.is_open())
            form.click("tisk").close();
    });
    gallery.add("T0FAKT", [](Kh&, WindowDriver& windows) { windows.open("T0FAKT", "O"); });
    const std::pair<const char*, BookShape> shapes[] = {
        {"r0faktaw", BookShape::Total},   {"r0faktb", BookShape::WithoutVat},      {"r0faktcw", BookShape::Currencies},
        {"r0fakto", BookShape::Turnover}, {"r0fakto2", BookShape::TurnoverDetail}, {"r0faktu", BookShape::Postings},
    };
    // The shape is captured by value because the scene plays long after this array is gone.
    for (const auto& [layout, shape] : shapes)
        gallery.add(layout, [shape](Kh& kh) {
            tiskni_sbornik(kh, {.selection = BookSelection::starting(kh, invoice_side::issued), .shape = shape});
        });
    // The entry r0faktb prints the same shape for issued invoices; this one takes the received
    // side and sets both_rates.
    gallery.add("r0faktb2", [](Kh& kh) {
        tiskni_sbornik(kh, {.selection = BookSelection::starting(kh, invoice_side::received),
                            .shape = BookShape::WithoutVat,
                            .both_rates = true});
    });
    gallery.add("T2FAKT", [](Kh&, WindowDriver& windows) { windows.open("T2FAKT", "D"); });
    gallery.add("r1faktw", [](Kh& kh) { tiskni_ostatni(kh, invoice_side::received, OtherReport::ForPaymentOrders); });
    gallery.add("FMPRUVODKY", [](Kh&, WindowDriver& windows) { windows.open("FMPRUVODKY", "O"); });
    gallery.add("r0cfakt", [](Kh&, WindowDriver& windows) { windows.open("FMNFAKT").click("Opis").close(); });
    gallery.add("r0blokypoh", [](Kh& kh, WindowDriver& windows) {
        // The two blocks are appended before the window opens, so its print has one row flagged
        // KONKURZ and one flagged U_SOUDU even on the empty firm.
        Table& blocks = kh.table(BLOKYPOH::table);
        blocks.append(
            blocks.blank().set(BLOKYPOH::DRUBL, "IN").set(BLOKYPOH::NAZBL, "Insolvence").set(BLOKYPOH::KONKURZ, true));
        blocks.append(
            blocks.blank().set(BLOKYPOH::DRUBL, "SO").set(BLOKYPOH::NAZBL, "Žalované").set(BLOKYPOH::U_SOUDU, true));
        windows.open("FMBLOKYPOH").click("Opis").close();
    });
    gallery.add("fmods_dobropis", [](Kh& kh) { fmods_dobropis(kh, sample_invoice(kh, open_invoice)); });
    gallery.add("fmpozn_fa", [](Kh& kh) { fmpozn_fa(kh, sample_invoice(kh, open_invoice)); });
});

}
}
