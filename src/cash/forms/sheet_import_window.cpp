/*
 * Takes a cash book from a workbook into a chosen desk in two steps. Reading fills the preview of
 * SheetImport, which the grid shows through a cursor, and saving is a separate button, so the user
 * can look the rows over in between. The form keeps only the chosen desk; the rows and the period
 * belong to the import.
 */
#include "cash/forms/cash_import_window.h"

#include "cash/sheet_import.h"
#include "dictionary/pokl.h"
#include "ui/forms.h"
#include "ui/lists.h"
#include "ui/windows/form_register.h"
#include "ui/windows/frm_parent.h"

namespace vorn {
namespace {

using namespace IPOKL1;

constexpr auto money = "999 999 999.99";

/// A cash book of a workbook, looked over in a preview of the chosen desk's documents and then saved unposted.
class FmImpPoXls final : public FrmParent {
public:
    explicit FmImpPoXls(Station& station) : FrmParent(station), import_(kh) {
        Choices desks;
        for (const Row& desk : kh.table(POKL::table).rows())
            desks.push_back(desk[POKL::DRUPO]);
        // Sorted by caption, so the order offered does not depend on the order of the table.
        std::ranges::sort(desks, {}, &Choice::caption);
        grid_ =
            &grid(list_, {column("PO", OZNPO), column("Řádek", CVUPO).width(6), column("Imp.ř.", IRADEK).width(6),
                          column("Rozdíl", RRADEK).width(6), column("Datum", DATPO), column("Příjem Kč", CASPOP, money),
                          column("Výdej Kč", CASPOV, money), column("Popis 1", NAZPO).width(18).stretch(),
                          column("Popis 2", NAZ2PO).width(18).stretch(), column("T", TYPPO),
                          column("Čís.VS", CISPO).width(10), column("Kon.stav Kč", CASPOK, money)})
                 .named("ipokl1")
                 .lines(15)
                 .grow();
        add({
            row({shown(
                     "Období (aktuální období nastavené pokladny):", [this] { return import_.obdobi(); }, "9999/99")
                     .named("obdobi"),
                 choice("Pokladna:", &oznpo_, desks).named("oznpo"), gap(),
                 button("načíst soubor XLS", [this] { nacist(); }).named("nacist"),
                 button("uložit do pokladny", [this] { ulozit(); }).named("ulozit")}),
            *grid_,
        });
    }

private:
    void nacist() {
        // A desk of spaces alone counts as not chosen, and nothing is read then.
        if (oznpo_.trimmed().isEmpty()) {
            kh.stop("Vyberte pokladnu!");
            return;
        }
        // The list goes to its first row only after a successful reading, but the grid gets the
        // focus either way.
        if (import_.nahled(oznpo_))
            list_.move_to(0);
        grid_->focus();
    }

    void ulozit() {
        // Any outcome except a refusal closes the window. After a refusal it stays open with the
        // preview.
        if (import_.ulozit(oznpo_) != SheetImport::Saved::Refused)
            release();
    }

    // Declared before the list, whose cursor is opened over the preview held in here.
    SheetImport import_;
    QString oznpo_;
    Cursor list_{import_.preview};
    KhGrid* grid_ = nullptr;
};

}

void register_sheet_import(FormRegister& forms) {
    forms.add<FmImpPoXls>("FMIMPPO_XLS");
}

}
