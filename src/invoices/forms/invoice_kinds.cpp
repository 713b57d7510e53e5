/*
 * Builds the code-list window in which the kinds of invoices are kept. The constructor gives the
 * base class the table, its key and the right it asks for, then declares columns, detail boxes and
 * printing in one call. The list inherited from the base class holds the current row, and the
 * functions attached to the boxes read and write that row. The period is shown but not typed:
 * prepare_row() fills it in and step_back() moves it.
 */
#include "invoices/invoice_kinds.h"
#include "dictionary/dod.h"
#include "dictionary/drufakt.h"
#include "frame/shared_editor.h"
#include "frame/tiskw.h"
#include "invoices/forms/invoice_book_forms.h"
#include "platform/base/picture.h"
#include "posting/currency.h"
#include "posting/kinds.h"
#include "posting/vat_rates.h"
#include "ui/lists.h"
#include "ui/lists/code_list.h"
#include "ui/windows/form_register.h"

namespace vorn {
namespace {

using namespace DRUFAKT;

const SharedEditor invoice_kinds_editor("invoice_kinds");

/// The kinds of invoices: their side, accounts, own series of numbers, currency and current period.
class Fmnfakt final : public CodeList {
public:
    explicit Fmnfakt(Station& station)
        : CodeList(station, invoice_kinds_editor, DRUFAKT::table, DRUFA, Right::InvoiceKinds),
          highest_(normalise_kind_periods(kh)) {
        const Choices currencies = currency_choices(kh, {});
        const Row dod = kh.dod();
        // The rates are read once, while the window is built, and each caption serves both the
        // ordinary account and the one for imports. Where tx_sazba() gives 21, the caption becomes
        // "DPH 21%:".
        const QString reduced = "DPH " + tx_sazba(dod[DOD::DSD1]) + "%:";
        const QString basic = "DPH " + tx_sazba(dod[DOD::DSD2]) + "%:";
        // A function rather than a value, so that the import accounts follow the side chosen in
        // the current row instead of the one it had when the window was built.
        const auto received = [this] { return list[SMEFA] == invoice_side::received; };
        declare({
            .new_button = "Nový",
            .new_caption = "Označení nového druhu",
            .picture = "!!",
            .delete_question = "Vymazat z tabulky druh ",
            .list_caption = "Seznam druhů faktur",
            .columns = {column("Označ.", DRUFA).sorts(), column("Název dr.faktur", NAZFA).sorts(),
                        column("Anal.účet", [this](const Row& kind) { return account_text(kind[UCTFA]); }),
                        column("Období", OBDJF, "9999/99")},
            .detail_caption = "Nastavení faktur",
            .detail =
                {
                    shown("Označení druhu faktur:", DRUFA),
                    text("Název druhu faktur:", NAZFA).named("NAZFA"),
                    choice("Směr (došlá / odeslaná):", SMEFA,
                           {{"D", QString(invoice_side::received)}, {"O", QString(invoice_side::issued)}}),
                    row({account("Účet faktur / středisko:", UCTFA), centre({}, STRFA).for_account(UCTFA)}),
                    account(reduced, UD1FA),
                    account(basic, UD2FA),
                    account("Protiúčet:", PREFA),
                    group("Přiznání DPH při dovozu", {account(reduced, UD1FAP).enabled_when(received),
                                                      account(basic, UD2FAP).enabled_when(received)}),
                    row({check_box("V cizí měně:", CIZMFA).on_change([this] {
                             // The currency box is disabled once the tick is gone, so a currency
                             // left in the row could no longer be removed by hand.
                             if (!list[CIZMFA])
                                 list.set(MENAFA, QString());
                         }),
                         choice({}, MENAFA, currencies).enabled_when([this] { return list[CIZMFA]; })}),
                    check_box("Zálohová", ZALOHOVA),
                    row({check_box("Vlastní číselná řada - násl. sb.číslo:", VL_RADA),
                         number({}, CISFA, "999999").enabled_when([this] { return list[VL_RADA] || list[ZALOHOVA]; })}),
                    number("Konstantní symbol:", KONFA, "9999"),
                    row({shown("Období:", OBDJF, "9999/99"),
                         button("-", [this] { step_back(); }).tip("Vrátit období o měsíc")}),
                    check_box("Povolit import faktur z jiné instalace účetnictví", IMP_ANO),
                },
            .print = [this] { print_list("r0cfakt"); },
        });
    }

private:
    QString account_text(int account) const { return format(account, "@L " + kh.firm().cfpic); }

    // A recalled row keeps everything but its period, which is taken afresh for the side it
    // already has. Any other row starts as a received kind in crowns, with the period of that same
    // side.
    void prepare_row(Row& kind, bool recalled) override {
        if (recalled) {
            kind.set(OBDJF, side_period(kh, kind[SMEFA]));
            return;
        }
        kind.set(SMEFA, invoice_side::received)
            .set(MENAFA, crown_currency)
            .set(OBDJF, side_period(kh, invoice_side::received));
    }

    // Works on a copy of the current row. The list is written only when step_period_back() reports
    // success, so a refused step leaves the row untouched.
    void step_back() {
        Row kind = list.row();
        if (step_period_back(kind, highest_))
            list.set(OBDJF, kind[OBDJF]);
    }

    // Result of the normalisation done once at construction; step_back() passes it on with each
    // step.
    const KindPeriods highest_;
};

}

void register_invoice_kinds(FormRegister& forms) {
    forms.add<Fmnfakt>("FMNFAKT");
}

}
