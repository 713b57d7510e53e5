/*
 * Registers gallery scenes for payment orders: the printed list, the output dialogs, the export
 * settings and one file per export kind. Most order scenes start from sample_batch, which opens a
 * new CrownOrders, fills in a rent payment and picks the offered invoices that have a payable
 * account. Scenes that need an export setting add a record first, then store its values, and for
 * the fixed-width kind also store sample_layout. ProposedDialogs answers for the user, so output
 * runs through without stopping.
 */
#include "dictionary/nastimp.h"
#include "dictionary/uhradyo.h"
#include "gallery.h"
#include "payments/crown_orders.h"
#include "payments/export_settings.h"
#include "payments/foreign_orders.h"
#include "payments/forms/payment_dialogs.h"
#include "payments/layout_editing.h"

namespace vorn {
namespace {

/// Confirms the payer's account and the file as proposed.
struct ProposedDialogs : CrownOrderDialogs {
    bool payer(QString&, QString&) override { return true; }
    bool generation(int&, QString&) override { return true; }
};

/// A batch of every offered invoice and a rent payment.
std::unique_ptr<CrownOrders> sample_batch(Kh& kh) {
    // The caller owns the batch, and each call opens another one, so scenes do not share an
    // object. The rent payment overwrites the first row of others(), which therefore must not be
    // empty.
    auto orders = CrownOrders::open(kh);
    Table& others = orders->others();
    Row rent = others.first().value();
    others.update(rent.set(UHRADYO::ZBYFA, 12'100_d)
                      .set(UHRADYO::UCTFA, "35-1234567805/0100")
                      .set(UHRADYO::CISFA, 201401)
                      .set(UHRADYO::KONFA, 308)
                      .set(UHRADYO::AD1FA, "Nájem kanceláře")
                      .set(UHRADYO::SPLFA, kh.datum()));
    // An invoice without a payee account that the bank takes is refused with a message, as a user's tick is.
    orders->offer().scan([&](const Row& row) {
        if (payable_account(row[PRIKAZYF::UCTFA]))
            orders->pridej_fa(row.number());
    });
    return orders;
}

// Tab-separated text in which each line ends in CR LF. The head line starts with # and has six
// fields; the four lines below it have seven each. Keep the tabs and the field counts when
// changing a line, since the same text is both stored with a setting and handed to LayoutEditing.
const char* sample_layout = "#\txplatby\t1\t1\t1\t1\r\n"
                            "kam_ucetk\tÚčet příjemce - bez předčíslí\tN\t10\t0\t2\t2\r\n"
                            "\"KB\t\"KB\tC\t2\t0\t1\t1\r\n"
                            "castka\tČástka k úhradě\tN\t14\t2\t2\t1\r\n"
                            "datum\tDatum úhrady\tD\t10\t0\t1\t4\r\n";

/// Opens the export settings at a new setting of that kind, and its further settings.
void further_settings(Kh& kh, WindowDriver& windows, ExportKind kind) {
    // add_export_setting returns a record number, so the row has to be read from the table before
    // it can be filled.
    const int record = add_export_setting(kh);
    Row setting = kh.table(NASTIMP::table).read(record);
    store_export_setting(kh, setting, {"Ukázka", int(kind), "EXPORTY\\", "PRIKDDMM.TXT", "1234567813/0300"});
    // Only the fixed-width kind gets a layout. The record is read again so that the layout goes
    // onto the row as the previous store left it.
    if (kind == ExportKind::FixedWidth)
        store_export_layout(kh, kh.table(NASTIMP::table).read(record), sample_layout);
    // End moves to the last setting, where the one just added is expected, before "dalsi" opens
    // its further settings.
    FormDriver form = windows.open("FMNASTDF");
    form.press("End");
    form.click("dalsi").close();
}

const GallerySection section([](Gallery& gallery) {
    gallery.add("r1pfakt", [](Kh& kh) { sample_batch(kh)->print_list(); });
    gallery.add("tiprew", [](Kh& kh) {
        ProposedDialogs dialogs;
        // The 0 is a position in the list that exports() returns, so this uses the first export
        // choice.
        sample_batch(kh)->output(0, dialogs);
    });
    gallery.add("rOVERENI", [](Kh& kh) { sample_batch(kh)->overeni_platcu(); });
    gallery.add("fmprikt", [](Kh& kh) {
        QString account = "19-2000145399/0100";
        QString bank = "Komerční banka";
        fmprikt(kh, account, bank);
    });
    gallery.add("fmprikgen", [](Kh& kh) {
        int accounting_file = 1;
        QString path = "EXPORTY\\PRIK0115.TXT";
        fmprikgen(kh, accounting_file, path);
    });
    gallery.add("fmuhradyk", [](Kh& kh) { fmuhradyk(kh); });
    gallery.add("nast_txt",
                [](Kh& kh, WindowDriver& windows) { further_settings(kh, windows, ExportKind::FixedWidth); });
    gallery.add("fmnastdf_cm",
                [](Kh& kh, WindowDriver& windows) { further_settings(kh, windows, ExportKind::MultiCashForeign); });
    gallery.add("nast_txt-print", [](Kh& kh) {
        LayoutEditing editing(sample_layout);
        print_layout(kh, editing);
    });
    gallery.add("r1pfakt_cm", [](Kh& kh) { ForeignOrders(kh).print_list(); });
    gallery.add("payment-files", [](Kh& kh) {
        const std::pair<ExportKind, const char*> files[] = {
            {ExportKind::Abo, "ABO.TXT"},          {ExportKind::AboWithAv, "ABO_AV.TXT"},
            {ExportKind::Best, "BEST.TXT"},        {ExportKind::CitiDirect, "CITI.TXT"},
            {ExportKind::SavingsBank, "CS.TXT"},   {ExportKind::MultiCash, "MULTICASH.TXT"},
            {ExportKind::FixedWidth, "PEVNY.TXT"},
        };
        for (const auto& [kind, name] : files) {
            const int record = add_export_setting(kh);
            store_export_setting(kh, kh.table(NASTIMP::table).read(record),
                                 {name, int(kind), Gallery::output_folder() + "/", name, "1234567813/0300"});
            if (kind == ExportKind::FixedWidth)
                store_export_layout(kh, kh.table(NASTIMP::table).read(record), sample_layout);
            // The batch is opened after the setting is stored, so that its exports() can include
            // the new record.
            auto orders = sample_batch(kh);
            // output wants a position in this list, not a record number. The search compares each
            // choice's record field: a match in the third choice gives 2, and a record that is not
            // in the list would give the list's size.
            const auto choices = orders->exports();
            ProposedDialogs dialogs;
            orders->output(
                int(std::ranges::find(choices, RecordNumber(record), &ExportChoice::record) - choices.begin()),
                dialogs);
        }
        sample_batch(kh)->print_list();
    });
});

}
}
