/*
 * Registers the gallery scenes for bank accounts, bank documents and their printed lists. Helpers
 * adjust the sample firm first, adding a euro account, altering an account or saving items without
 * posting them. A scene then opens a window, clicks through it or calls a print function directly.
 * Families of prints that differ only in a layout and an enum value are registered from small
 * tables.
 */
#include "bank/bank_book.h"
#include "bank/forms/fmbank0.h"
#include "bank/forms/fmvyber_fa.h"
#include "bank/list_prints.h"
#include "dictionary/platby.h"
#include "dictionary/uctyb.h"
#include "gallery.h"
#include "posting/banka.h"
#include "posting/forms/document_windows.h"
#include "posting/payment_book.h"
#include "posting/payment_list.h"
#include "support/forms/grid_driver.h"

namespace vorn {
namespace {

/// The sample firm banks in crowns; these windows are shown with an account in euros as well.
void add_euro_account(Kh& kh) {
    // Calling this again changes nothing, because an existing BE ends it early. The new row starts
    // as a copy of the first account, so there must be one, and fields not set here keep that
    // account's values. The balances 27,800 and 1,000 stand at 27.80 to one.
    Table& accounts = kh.table(UCTYB::table);
    if (accounts.find(UCTYB::DRUUC, "BE"))
        return;
    Row account = *accounts.first();
    account.set(UCTYB::DRUUC, "BE").set(UCTYB::NAZUC, "Devizový účet EUR").set(UCTYB::CIZMUC, true);
    account.set(UCTYB::MENAUC, "EUR").set(UCTYB::ZUSTUC, 27'800).set(UCTYB::ZUSTMUC, 1'000);
    accounts.append(account.set(UCTYB::UCETB1, 35).set(UCTYB::UCETB2, 2'001'234'567).set(UCTYB::KODB, 2'010));
}

// The change works on a copy of the row and reaches the table only through the update. The code
// must belong to an existing account.
void change_account(Kh& kh, const QString& code, const std::function<void(Row&)>& change) {
    Table& accounts = kh.table(UCTYB::table);
    Row account = accounts.find(UCTYB::DRUUC, code).value();
    change(account);
    accounts.update(account);
}

/// Items of a statement typed without posting, to be posted later; the receipt among them is given.
Row save_unposted(Kh& kh) {
    (void)kh.table(UCTYB::table).find(UCTYB::DRUUC, "B1").value();
    const struct {
        int day;
        const char* description;
        int symbol;
        int amount;
    } items[] = {{8, "Stavby Dvořák záloha", 140'027, 12'100}, {9, "Poplatek za vedení účtu", 0, -120}};
    // Ends up as the id of the one item with a positive amount, the 12,100 of 8 January; the fee
    // of -120 is skipped. With several positive items the last would win.
    QString receipt;
    for (const auto& [day, description, symbol, amount] : items) {
        Banka item(kh);
        item.cvupl3 = 9;
        item.set(PLATBY::BANPL, "B1").set(PLATBY::DATPL, Date(2014, 1, day)).set(PLATBY::ADRPL, description);
        item.set(PLATBY::CISPL, symbol).set(PLATBY::CASPL, amount);
        item.uloz();
        if (amount > 0)
            receipt = item.id();
    }
    // Read back from the table by id, so the caller gets the row as it was stored.
    return kh.table(PLATBY::table).find(PLATBY::ID, receipt).value();
}

// ZRUPL is what tells the items apart: a row in which it is false counts as not yet posted.
std::vector<Row> unposted(Kh& kh) {
    return kh.table(PLATBY::table).rows([](const Row& row) { return !row[PLATBY::ZRUPL]; });
}

const GallerySection section([](Gallery& gallery) {
    gallery.add("FMBANK", [](Kh&, WindowDriver& windows) { windows.open("FMBANK"); });
    gallery.add("FMBANK-odlozene", [](Kh& kh, WindowDriver& windows) {
        save_unposted(kh);
        windows.open("FMBANK", true);
    });
    gallery.add("fmvyber_fa", [](Kh& kh) {
        // Only the receipt is turned into a movement, although the fee is saved as well.
        bank::BulkMovement movement = bank::BulkMovement::of(save_unposted(kh));
        // Every open invoice of the sample, not only those of the item's partner.
        movement.nazev.clear();
        (void)bank::fmvyber_fa(kh, movement);
    });
    gallery.add("r_bank1", [](Kh& kh) {
        const Table& items = kh.table(PLATBY::table);
        // Passing the record numbers of the whole table makes the selection cover all its items.
        payment_list::tisk_vyberu(kh, bank_book, items, items.record_numbers(), {});
    });
    const struct {
        const char* layout;
        bank::UnpostedOverview overview;
    } overviews[] = {{"r1bankw", bank::UnpostedOverview::ByPeriod},
                     {"r1bank2w", bank::UnpostedOverview::ByAccount},
                     {"r1bank3w", bank::UnpostedOverview::ByCurrency}};
    // Each scene copies its enum value, as the array is local to this function and must not be
    // referred to later.
    for (const auto& [layout, overview] : overviews)
        gallery.add(layout, [overview](Kh& kh) {
            // The items are saved before unposted() collects them, so the print has at least these
            // two to show.
            save_unposted(kh);
            bank::tisk_nezauctovanych(kh, unposted(kh), overview);
        });
    // Shows the first payment in the table, so the sample firm must have at least one.
    gallery.add("FMBANK1", [](Kh& kh, WindowDriver&) {
        (void)show_document(kh, kh.table(PLATBY::table).rows().at(0)[PLATBY::ID]);
    });
    gallery.add("FMBANK0", [](Kh&, WindowDriver& windows) {
        windows.open("FMBANK0").keys("12\n\nD\n\n-4840\n").fill("ADRPL", "Servis tiskáren").click(" účtovat");
    });
    gallery.add("FMBANK0-foreign", [](Kh& kh, WindowDriver& windows) {
        add_euro_account(kh);
        // The click on the change button below brings up the account picker, so its handler has to
        // be set beforehand. Down leaves the first account before the choice is made.
        windows.on_dialog("fmvyberb", [](FormDriver& picker) { picker.press("Down").click("Vybrat"); });
        windows.open("FMBANK0").click(" změnit").keys("4\n\nF\n\n250\n");
    });
    gallery.add("fmvyberb", [](Kh& kh) {
        add_euro_account(kh);
        fmvyberb(kh, "B1");
    });
    gallery.add("T0BANK", [](Kh&, WindowDriver& windows) { windows.open("T0BANK"); });
    const struct {
        const char* layout;
        BankBookShape shape;
    } shapes[] = {{"r0bankw", BankBookShape::Crowns},
                  {"r0bankw2", BankBookShape::Currencies},
                  {"r0banku", BankBookShape::Posting},
                  {"obraty_pl", BankBookShape::DailyTurnover}};
    // One print function serves all four layouts, and the shape alone selects between them. The
    // empty braces leave its selection at the default.
    for (const auto& [layout, shape] : shapes)
        gallery.add(layout, [shape](Kh& kh) { tisk_bankovnich_vypisu(kh, {}, shape); });
    gallery.add("obraty_pl2", [](Kh& kh) {
        // An account in euros turns the overview to both currencies.
        change_account(kh, "B1", [](Row& row) { row.set(UCTYB::CIZMUC, true).set(UCTYB::MENAUC, "EUR"); });
        tisk_bankovnich_vypisu(kh, {}, BankBookShape::DailyTurnover);
    });
    gallery.add("FMNBANK", [](Kh& kh, WindowDriver& windows) {
        add_euro_account(kh);
        // Down moves off the first account, and Return then acts on the row reached.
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
        // PREPOC is clicked in the first row, numbered 0, before the print button, so the list is
        // printed with that change already made.
        GridDriver(form, "units").click(0, "PREPOC");
        form.click("opis").close();
    });
});

}
}
