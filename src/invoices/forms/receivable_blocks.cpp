/*
 * Declares a code list for the blocks of receivables, keyed by DRUBL. The base class gets the
 * table, the key and the right, while the declaration supplies the texts, columns, detail boxes
 * and printing. The code itself is only shown in the detail, whereas the name and the two flags
 * can be edited.
 */
#include "dictionary/blokypoh.h"
#include "frame/shared_editor.h"
#include "frame/tiskw.h"
#include "invoices/forms/invoice_book_forms.h"
#include "ui/lists.h"
#include "ui/lists/code_list.h"
#include "ui/windows/form_register.h"

namespace vorn {
namespace {

using namespace BLOKYPOH;

const SharedEditor receivable_blocks_editor("receivable_blocks");

/// The blocks into which issued invoices are put, such as those of debtors in insolvency or at court.
class Fmblokypoh final : public CodeList {
public:
    explicit Fmblokypoh(Station& station)
        : CodeList(station, receivable_blocks_editor, BLOKYPOH::table, DRUBL, Right::ReceivableBlocks) {
        declare({
            .new_button = "Nové",
            .new_caption = "Označení nového bloku",
            .picture = "!!",
            .delete_question = "Vymazat z tabulky blok ",
            .list_caption = "Seznam bloků",
            .columns = {column("Ozn.bloku", DRUBL).sorts(), column("Název bloku", NAZBL).sorts()},
            .detail_caption = "Nastavení bloku",
            .detail = {shown("Označení bloku", DRUBL), text("Název bloku:", NAZBL).named("NAZBL"),
                       check_box("V konkurzu", KONKURZ), check_box("Žalované", U_SOUDU)},
            .print =
                [this] {
                    // Printing reads the table without a filter and orders it by code, so the
                    // paper does not depend on how the list is sorted on screen.
                    const Table& blocks = kh.table(BLOKYPOH::table);
                    tiskw(kh, PrintJob("r0blokypoh", blocks.schema(), blocks.rows({}, {DRUBL})));
                },
        });
    }
};

}

void register_receivable_blocks(FormRegister& forms) {
    forms.add<Fmblokypoh>("FMBLOKYPOH");
}

}
