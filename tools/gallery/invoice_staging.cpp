/*
 * Registers the scenes for staged invoices: the staging window in its modes "D", "O" and "N", the
 * entry form, and the prints made from them. Several scenes first change a staged record in the
 * table and only then open the window, because the special print needs data that they put there
 * themselves. The register of verified accounts is built in memory instead and leaves the staging
 * tables as they were.
 */
#include "dictionary/fakturyr.h"
#include "gallery.h"
#include "invoices/forms/account_choice.h"
#include "invoices/staging.h"
#include "invoices/staging_prints.h"
#include "platform/xbase/memory_rows.h"

namespace vorn {
namespace {

// The ID is read through FAKTURYR's column whichever table is passed, so a table given here must
// share that column. An empty table makes value() throw.
QString first_staged(Kh& kh, const TableDeclaration& table) {
    return kh.table(table).first().value()[FAKTURYR::ID];
}

const GallerySection section([](Gallery& gallery) {
    gallery.add("FMIFAKT", [](Kh&, WindowDriver& windows) { windows.open("FMIFAKT", "D"); });
    gallery.add("FMIFAKT-issued", [](Kh&, WindowDriver& windows) { windows.open("FMIFAKT", "O"); });
    gallery.add("FMIFAKT-imported", [](Kh&, WindowDriver& windows) { windows.open("FMIFAKT", "N"); });
    gallery.add("FMIFAKT0", [](Kh& kh, WindowDriver& windows) {
        windows.open("FMIFAKT0", "nová faktura", "D", first_staged(kh, FAKTURYD::table));
    });
    gallery.add("FMIFAKT0-new", [](Kh&, WindowDriver& windows) {
        // The leading newline passes the first field with Enter before the number is typed into
        // the next.
        windows.open("FMIFAKT0", "nová faktura", "O", "R").keys("\n2014202\n");
    });
    gallery.add("avfaktu", [](Kh& kh) { avfaktu(kh, 101, "19-2000145399/0800"); });
    gallery.add("r0faktrw", [](Kh&, WindowDriver& windows) { windows.open("FMIFAKT", "D").click("Opis").close(); });
    // The first staged invoice becomes a foreign one of 880 EUR before the window opens.
    gallery.add("r0faktrz", [](Kh& kh, WindowDriver& windows) {
        Table& staged = kh.table(FAKTURYR::table);
        Row row = staged.first().value();
        staged.update(row.set(FAKTURYR::CIZMFA, true).set(FAKTURYR::MENAFA, "EUR").set(FAKTURYR::CASMFA, 880));
        windows.open("FMIFAKT", "O").click("Opis").close();
    });
    // Gives the last staged invoice the symbol of the first, so that two rows share one. With a
    // single row it would only copy its own symbol and there would be no duplicate.
    gallery.add("r0kontvs", [](Kh& kh, WindowDriver& windows) {
        Table& staged = kh.table(FAKTURYD::table);
        Row row = last_of(staged.rows());
        staged.update(row.set(FAKTURYR::CISFA, staged.rows().at(0)[FAKTURYR::CISFA]));
        windows.open("FMIFAKT", "D").click("Var.s.").close();
    });
    gallery.add("r0obratw", [](Kh&, WindowDriver& windows) { windows.open("FMIFAKT", "D").click("Obraty").close(); });
    gallery.add("rovereni", [](Kh& kh) {
        MemoryRows rows(OVERENI::columns);
        for (const Row& staged : Staging(kh, *staging_mode("D")).rows()) {
            Row row = rows.blank().copy_from(staged);
            // is_empty() is evaluated before the append, so it is true for the first row only.
            // Three staged invoices give UCET_OK true, false, false, and the register shows both
            // outcomes.
            rows.append(row.set(OVERENI::OVERENO, true).set(OVERENI::UCET_OK, rows.is_empty()));
        }
        staging_prints::print_register(kh, rows);
    });
});

}
}
