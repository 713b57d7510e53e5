#include "dictionary/uctyb.h"
#include "gallery.h"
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

const GallerySection section([](Gallery& gallery) {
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
