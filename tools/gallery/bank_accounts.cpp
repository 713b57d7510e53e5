#include "bank/bank_book.h"
#include "dictionary/platby.h"
#include "dictionary/uctyb.h"
#include "gallery.h"
#include "posting/forms/document_windows.h"
#include "support/forms/grid_driver.h"

namespace vorn {
namespace {

/// The sample firm banks in crowns; these windows are shown with an account in euros as well.
void add_euro_account(Kh& kh) {
    Table& accounts = kh.table(UCTYB::table);
    if (accounts.find(UCTYB::DRUUC, "BE"))
        return;
    Row account = *accounts.first();
    account.set(UCTYB::DRUUC, "BE").set(UCTYB::NAZUC, "Devizový účet EUR").set(UCTYB::CIZMUC, true);
    account.set(UCTYB::MENAUC, "EUR").set(UCTYB::ZUSTUC, 27'800).set(UCTYB::ZUSTMUC, 1'000);
    accounts.append(account.set(UCTYB::UCETB1, 35).set(UCTYB::UCETB2, 2'001'234'567).set(UCTYB::KODB, 2'010));
}

void change_account(Kh& kh, const QString& code, const std::function<void(Row&)>& change) {
    Table& accounts = kh.table(UCTYB::table);
    Row account = accounts.find(UCTYB::DRUUC, code).value();
    change(account);
    accounts.update(account);
}

const GallerySection section([](Gallery& gallery) {
    gallery.add("FMBANK", [](Kh&, WindowDriver& windows) { windows.open("FMBANK"); });
    gallery.add("FMBANK1", [](Kh& kh, WindowDriver&) {
        (void)show_document(kh, kh.table(PLATBY::table).rows().at(0)[PLATBY::ID]);
    });
    gallery.add("T0BANK", [](Kh&, WindowDriver& windows) { windows.open("T0BANK"); });
    const struct {
        const char* layout;
        BankBookShape shape;
    } shapes[] = {{"r0bankw", BankBookShape::Crowns},
                  {"r0bankw2", BankBookShape::Currencies},
                  {"r0banku", BankBookShape::Posting},
                  {"obraty_pl", BankBookShape::DailyTurnover}};
    for (const auto& [layout, shape] : shapes)
        gallery.add(layout, [shape](Kh& kh) { tisk_bankovnich_vypisu(kh, {}, shape); });
    gallery.add("obraty_pl2", [](Kh& kh) {
        // An account in euros turns the overview to both currencies.
        change_account(kh, "B1", [](Row& row) { row.set(UCTYB::CIZMUC, true).set(UCTYB::MENAUC, "EUR"); });
        tisk_bankovnich_vypisu(kh, {}, BankBookShape::DailyTurnover);
    });
    gallery.add("FMNBANK", [](Kh& kh, WindowDriver& windows) {
        add_euro_account(kh);
        windows.open("FMNBANK").press("Down").press("Return");
    });
    gallery.add("r0cbank", [](Kh& kh, WindowDriver& windows) {
        add_euro_account(kh);
        windows.open("FMNBANK").click("Opis").close();
    });
    gallery.add("FMZUSTBANK", [](Kh& kh, WindowDriver& windows) {
        add_euro_account(kh);
        windows.open("FMZUSTBANK");
    });
    gallery.add("r0zuucty", [](Kh& kh, WindowDriver& windows) {
        add_euro_account(kh);
        windows.open("FMZUSTBANK").click("opis").close();
    });
    gallery.add("FMKURSB", [](Kh& kh, WindowDriver& windows) {
        add_euro_account(kh);
        windows.open("FMKURSB");
    });
    gallery.add("r0pkursb", [](Kh& kh, WindowDriver& windows) {
        add_euro_account(kh);
        FormDriver form = windows.open("FMKURSB");
        GridDriver(form, "units").click(0, "PREPOC");
        form.click("opis").close();
    });
});

}
}
