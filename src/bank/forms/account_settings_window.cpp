/*
 * Shows the firm's bank accounts as a code list with a detail page where one account is edited.
 * The firm's settings, read once when the window is made, decide whether the period columns are
 * shown and the period buttons work. Period changes, from the buttons and before saving alike, go
 * through change_periods to the shared unit_periods functions. Recalculating the opening balance
 * only fills the edited row, which is stored when the account is saved. After a save the firm's
 * own period is brought into line and the frame is refreshed.
 */
#include "bank/forms/account_settings_window.h"

#include "bank/account_settings.h"
#include "dictionary/dod.h"
#include "dictionary/uctyb.h"
#include "frame/shared_editor.h"
#include "posting/currency.h"
#include "posting/vat_rates.h"
#include "ui/forms.h"
#include "ui/lists.h"
#include "ui/lists/code_list.h"

namespace vorn {
namespace {

using namespace UCTYB;

QString rate_caption(const Decimal& rate) {
    return "DPH " + tx_sazba(rate) + "%:";
}

const SharedEditor bank_accounts_editor("bank_accounts");

/// The firm's bank accounts: their numbers at the bank, their accounts in the ledger, currency, balances and periods.
class Fmnbank final : public CodeList {
public:
    explicit Fmnbank(Station& station)
        : CodeList(station, bank_accounts_editor, UCTYB::table, DRUUC, Right::BankSettings) {
        // The periods are normalised before the list is queried again and the highest is taken, so
        // both work with the corrected values.
        unit_periods::normalise(kh, bank_periods);
        list.requery();
        obdmax_ = unit_periods::highest(kh, bank_periods);
        const Row dod = kh.dod();
        const bool per_account = dod[DOD::DOBDJB];
        // A separate period of entry counts only where each account keeps its own period; without
        // that, the second setting has no effect here.
        const bool separate_entry = per_account && dod[DOD::DBANK_POR];
        declare({
            .new_button = "Nový",
            .new_caption = "Označení nového účtu",
            .picture = "!!",
            .delete_question = "Vymazat z tabulky účet ",
            .list_caption = "Seznam účtů",
            .columns = {column("Označ.", DRUUC).sorts(), column("Název bank.účtu", NAZUC).sorts(),
                        column("Anal.účet", UCTUC, account_picture(kh)),
                        column("Období", OBDJB, "9999/99").visible_if(per_account),
                        column("Obd.poř.", OBDJB_POR, "9999/99").visible_if(separate_entry)},
            .detail_caption = "Nastavení bank.účtu",
            .detail = detail(per_account, separate_entry),
            .print = [this] { print_list("r0cbank"); },
        });
    }

private:
    Controls detail(bool per_account, bool separate_entry) {
        // Checked for a row first, because the list may be empty when the controls ask whether
        // they are enabled.
        const auto is_foreign = [this] { return list.has_row() && list[CIZMUC]; };
        const auto may_edit = [this] { return !is_read_only(); };
        // The test is captured by value: the controls keep it after this method has returned, when
        // a reference to the local would dangle.
        const auto in_currency = [is_foreign](const Field<Decimal>& field) -> Controls {
            return {label("v cizí měně:"),
                    amount({}, field).range(-999'999'999.99_d, 999'999'999.99_d).enabled_when(is_foreign),
                    shown({}, MENAUC).width(4)};
        };
        const auto crowns = [](const QString& caption, const Field<Decimal>& field) -> Controls {
            return {amount(caption, field).range(-999'999'999.99_d, 999'999'999.99_d), label("Kč")};
        };
        // The crown amount and its currency counterpart are joined into one list, so that each
        // balance stands on a single row of the page.
        Controls balance = crowns("Zůstatek na účtu:", ZUSTUC);
        std::ranges::move(in_currency(ZUSTMUC), std::back_inserter(balance));
        Controls opening = crowns("Zůstatek na počátku roku:", POC_ROK);
        std::ranges::move(in_currency(POC_ROKM), std::back_inserter(opening));
        Controls left{
            shown("Označení bank.účtu:", DRUUC),
            text("Název bank.účtu:", NAZUC).named("NAZUC"),
            row({number("Bankovní účet:", UCETB1, "999999"), label("-"), number({}, UCETB2, "9999999999"), label("/"),
                 number({}, KODB, "@L 9999")}),
            row({account("Účet banky / středisko:", UCTUC), centre({}, STRUC).enabled_if(kh.firm().cfstr)}),
            group("Nastavení účtování:",
                  {matrix({{label({}), label("Výdaje (MD):"), label("Příjmy (DAL):")},
                           {label(rate_caption(kh.firm().cfsd1)), account({}, UD1PLV), account({}, UD1PLP)},
                           {label(rate_caption(kh.firm().cfsd2)), account({}, UD2PLV), account({}, UD2PLP)},
                           {label("Protiúčet:"), account({}, PREPLV), account({}, PREPLP)},
                           {label("Neidentifikované platby:"), account({}, STAUCD), account({}, STAUCM)}})}),
            check_box("Povolit import banky z jiné instalace účetnictví", IMP_ANO),
        };
        Controls right{
            row(balance),
            row({check_box("Devizový účet - měna:", CIZMUC).on_change([this] {
                     // Clearing the foreign currency mark puts the currency back to crowns, as the
                     // choice beside it is then disabled and could not be corrected there.
                     if (!list[CIZMUC])
                         list.set(MENAUC, QString(crown_currency));
                 }),
                 choice({}, MENAUC, currency_choices(kh, crown_currency)).enabled_when(is_foreign)}),
            row({shown("Období:", OBDJB, "9999/99"),
                 button("-", [this] { change_periods(&Fmnbank::step_back); })
                     .named("obdobi_zpet")
                     .tip("O měsíc zpět")
                     .enabled_when([may_edit, per_account] { return per_account && may_edit(); })}),
            row({shown("Pořizování:", OBDJB_POR, "9999/99"),
                 button("-", [this] { change_periods(&Fmnbank::entry_to_posting); })
                     .named("porizovani_zpet")
                     .tip("Pořizovat v období účtu")
                     .enabled_when([may_edit, separate_entry] { return separate_entry && may_edit(); })}),
            row(opening),
            button("Nastavit počáteční stav", [this] { set_opening_balance(); })
                .named("pocatecni_stav")
                .tip("Konec minulého roku nebo zadané hodnoty se nastaví jako stav na počátku roku a dopočte se "
                     "aktuální stav."),
        };
        return {beside({stack(left), stack(right)})};
    }

    // A recalled row keeps the currency it came with, and any other starts in crowns. The periods
    // are started in both cases.
    void prepare_row(Row& account, bool recalled) override {
        if (!recalled)
            account.set(MENAUC, QString(crown_currency));
        unit_periods::start(kh, bank_periods, account);
    }

    void showing_detail() override {
        // A crown account keeps its currency balance at its crowns.
        if (list.has_row() && !list[CIZMUC] && list[ZUSTMUC] != list[ZUSTUC])
            list.set(ZUSTMUC, list[ZUSTUC]);
    }

    bool may_save() override {
        // The period of entry is checked against the account's period at the last moment before
        // saving, whichever control changed them. The lambda captures nothing, which lets it pass
        // as the plain function pointer that change_periods takes.
        change_periods([](Fmnbank&, Row& account) { unit_periods::entry_not_below(bank_periods, account); });
        return true;
    }

    // Runs on the row as saved: the firm's period can only follow the account's once that is
    // stored.
    void saved() override {
        unit_periods::lower_firm_period(kh, bank_periods, list.row());
        kh.aktualizuj();
    }

    // Static, with the window as a parameter, so that it has the same signature as the changes
    // that need no window. It passes on the highest period found when the window was made.
    static void step_back(Fmnbank& window, Row& account) {
        unit_periods::step_back(window.kh, bank_periods, account, window.obdmax_);
    }
    static void entry_to_posting(Fmnbank&, Row& account) { unit_periods::entry_to_posting(bank_periods, account); }

    // The single way in which this window changes periods. The change is wrapped, so
    // unit_periods::change sees only a function of the row, while the window reaches those that
    // need it.
    void change_periods(void (*change)(Fmnbank&, Row&)) {
        unit_periods::change(list, bank_periods, [&](Row& account) { change(*this, account); });
    }

    void set_opening_balance() {
        if (!list.has_row())
            return;
        // The question comes first and the calculation second; giving up at the question, or a
        // calculation without a result, leaves the account as it was.
        const auto from =
            ask_opening_balance(kh, "Zůstatek na počátku roku", "Storno - stav na účtu se nebude přepočítávat.");
        if (!from)
            return;
        const auto result = recalculate_bank_account(kh, list.row(), *from);
        if (!result)
            return;
        // A change of the edited account, saved or discarded with it.
        list.set(POC_ROK, result->opening);
        // All four amounts are set together, since the balances were calculated from these opening
        // values and would not agree with older ones.
        list.set(POC_ROKM, result->opening_currency);
        list.set(ZUSTUC, result->balance);
        list.set(ZUSTMUC, result->currency_balance);
        kh.inform(kh.tx("Zůstatek v bance byl přepočítán."));
    }

    // Taken once in the constructor and not renewed while the window is open.
    int obdmax_ = 0;
};

}

void register_account_settings(FormRegister& forms) {
    forms.add<Fmnbank>("FMNBANK");
}

}
