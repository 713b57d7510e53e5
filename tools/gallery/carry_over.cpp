#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "gallery.h"
#include "platform/xbase/memory_rows.h"
#include "platform/xbase/table.h"

namespace vorn {
namespace {

/// A previous year whose book holds this year's invoices and one more open invoice, so that the carry-over has
/// something to add on any firm.
void previous_year(Kh& kh) {
    const QString folder = kh.paths().make_folder("LONI");
    Table& book = kh.table(FAKTURY::table);
    MemoryRows rows(book.schema(), book.rows({}, {}));
    Row added = book.blank();
    rows.append(added.set(FAKTURY::ID, QString("O9999999999"))
                    .set(FAKTURY::OBDFA, 201312)
                    .set(FAKTURY::SMEFA, QString("O"))
                    .set(FAKTURY::DRUFA, QString("OF"))
                    .set(FAKTURY::SBOFA, 998)
                    .set(FAKTURY::CASFA, 12100)
                    .set(FAKTURY::ZBYFA, 12100)
                    .set(FAKTURY::AD1FA, QString("Stavby Dvořák")));
    create_table(folder + "/FAKTURY.DBF", rows);
    kh.save_only_row(DOD::table, kh.dod().set(DOD::DCKNIHAS, QString("LONI\\")));
    kh.session().close_all(); // the carry-over needs the book to itself
}

const GallerySection section([](Gallery& gallery) {
    gallery.add("fmaktual_fa1", [](Kh& kh, WindowDriver& windows) {
        previous_year(kh);
        windows.on_dialog("fmaktual_fa1", [&windows](FormDriver& dialog) {
            windows.on_other_dialog(dialog.form<Form>());
            dialog.click("Ano");
        });
        windows.open("FMAKTUAL_FA").click("provest").close();
    });
});

}
}
