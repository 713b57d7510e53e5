#include "ledger/forms/fmnastupom.h"
#include "ledger/forms/ledger_forms.h"

#include "dictionary/platby.h"
#include "dictionary/pokladna.h"
#include "ledger/unposted_payments.h"
#include "platform/base/text.h"
#include "ui/forms.h"
#include "ui/lists.h"
#include "ui/windows/form_register.h"

namespace vorn {
namespace {

using namespace XPLATBY;

/// Every payment not yet fully posted, settled in one run by pairing with invoices and by the bank's rules.
class FmAutSpar final : public FrmParent {
public:
    explicit FmAutSpar(Station& station) : FrmParent(station), payments_(unposted_payments(kh)), list_(payments_) {
        const auto expense = [](const Row& row) { return row[ZBYTEK] < 0; };
        const auto red = [&](GridColumn column) { return column.text_colour(qRgb(200, 0, 0), expense); };
        grid_ = &grid(list_, {column("Období", OBDOBI, "9999/99"), column("DR", DRUH), column("Číslo", INTCIS),
                              column("Dat.př.", DATUM), red(column("K zaúčtování", ZBYTEK, "999 999 999.99")),
                              column("Původně", CASTKA, "999 999 999.99"), red(column("Měna", MENA)),
                              red(column("Var.symbol", VARS, "9999999999")), column("Popis 1", TEXT1).stretch(),
                              column("Popis 2", TEXT2), column("Konto", KONTO)})
                     .on_pick([this] { vyber(); })
                     .named("xplatby")
                     .lines(14)
                     .grow();
        add({buttons({button(" Účtovat", [this] { run(); }).tip("Odúčtovat celý zůstatek ze salda").named("uctovat"),
                      button(" Detail", [this] { vyber(); }).tip("Detail faktury").named("detail"), gap(),
                      cancel_button(" Konec").tip("Zabřít okno")}),
             *grid_});
        list_.move_to(0);
    }

private:
    void run() {
        oductovat(kh, payments_);
        list_.requery();
        list_.move_to(0);
        grid_->focus();
    }

    void vyber() {
        if (!list_.has_row())
            return;
        const Row row = list_.row();
        const QString id = row[ID];
        if (row[DRUH] == "P") {
            const auto document = kh.table(POKLADNA::table).find(POKLADNA::ID, id);
            if (!document) {
                kh.inform("Platba nebyla v pokladně nalezena.");
                return;
            }
            const QString period = QString::number((*document)[POKLADNA::OBDPO]);
            frm_reg(kh, "FMPOKL1",
                    (*document)[POKLADNA::OZNPO] + "-" + period.left(4) + "/" + period.mid(4) +
                        ((*document)[POKLADNA::CASPOP] != 0 ? "-PP/" : "-PV/") +
                        QString::number((*document)[POKLADNA::CVUPO]),
                    id);
        } else {
            const auto item = kh.table(PLATBY::table).find(PLATBY::ID, id);
            if (!item) {
                kh.inform("Platba nebyla v bance nalezena.");
                return;
            }
            const QString period = QString::number((*item)[PLATBY::OBDPL]);
            const int number = (*item)[PLATBY::CVUPL];
            frm_reg(kh, "FMBANK1",
                    (*item)[PLATBY::BANPL] + "-" + period.left(4) + "/" + period.mid(4) + "-" +
                        QString::number(number / 1000) + "/" + zero_padded(number % 1000, 3),
                    id);
        }
    }

    MemoryRows payments_;
    Cursor list_;
    KhGrid* grid_ = nullptr;
};

}

void register_ledger_forms(FormRegister& forms) {
    forms.add<FmAutSpar>("FMAUTSPAR");
    forms.add<FmNastUpom>("FMNASTUPOM");
}

}
