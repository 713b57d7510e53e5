/*
 * Lists the cash desks and edits the chosen one on top of CodeList. Opening the window first puts
 * the periods of the desks in order and reads the list again, then declares columns and detail to
 * the base class. The period buttons and the check before saving all go through change_periods,
 * and after a save the firm's period is adjusted to the desk. Setting the opening balance is a
 * separate path that recalculates the desk's cash book and then refreshes the edited row.
 */
#include "cash/forms/desk_settings_window.h"

#include "cash/desk_settings.h"
#include "cash/forms/cash_controls.h"
#include "dictionary/dod.h"
#include "dictionary/pokl.h"
#include "frame/shared_editor.h"
#include "posting/currency.h"
#include "posting/unit_periods.h"
#include "posting/vat_rates.h"
#include "ui/forms.h"
#include "ui/lists.h"
#include "ui/lists/code_list.h"

namespace vorn {
namespace {

using namespace POKL;

QString rate_caption(const Decimal& rate) {
    return "DPH " + tx_sazba(rate) + "%:";
}

const SharedEditor desk_settings_editor("desk_settings");

/// The cash desks: their accounts, number series, balances, currency, periods and the persons who sign.
class Fmnpokl final : public CodeList {
public:
    explicit Fmnpokl(Station& station)
        : CodeList(station, desk_settings_editor, POKL::table, DRUPO, Right::CashSettings) {
        // The base class has set up the list by now, so it is queried again after the periods were
        // normalised; otherwise it could show the old ones. The highest period is taken last, from
        // the normalised desks.
        unit_periods::normalise(kh, cash_periods);
        list.requery();
        obdmax_ = unit_periods::highest(kh, cash_periods);
        const Row dod = kh.dod();
        const bool per_desk = dod[DOD::DOBDJP];
        // Entry periods have a meaning only where desks have periods of their own. With DPOKL_POR
        // set but DOBDJP not, this is false: the column stays hidden and its button disabled.
        const bool separate_entry = per_desk && dod[DOD::DPOKL_POR];
        declare({
            .new_button = "Nová",
            .new_caption = "Označení nové pokladny",
            .picture = "!!",
            .delete_question = "Vymazat z tabulky pokladnu ",
            .list_caption = "Seznam pokladen",
            .columns = {column("Označ.", DRUPO).sorts(), column("Název pokladny", NAZPO).sorts(),
                        column("Anal.účet", UCTPO, account_picture(kh)),
                        column("Období", OBDJP, "9999/99").visible_if(per_desk),
                        column("Obd.poř.", OBDJP_POR, "9999/99").visible_if(separate_entry)},
            .detail_caption = "Nastavení pokladny",
            .detail = detail(per_desk, separate_entry),
            .print = [this] { print_list("r0cpokl"); },
        });
    }

private:
    Controls detail(bool per_desk, bool separate_entry) {
        // The row is tested first because the list may be empty, and then there is no field to
        // read. The && keeps that order.
        const auto is_foreign = [this] { return list.has_row() && list[CIZMPO]; };
        const auto may_edit = [this] { return !is_read_only(); };
        Controls left{
            shown("Označení pokladny:", DRUPO),
            text("Název pokladny:", NAZPO).named("NAZPO"),
            row({account("Účet pokladny / středisko:", UCTPO), centre({}, STRPO).enabled_if(kh.firm().cfstr)}),
            group("Nastavení účtování:",
                  {matrix({{label({}), label("Výdaje (MD):"), label("Příjmy (DAL):")},
                           {label(rate_caption(kh.firm().cfsd1)), account({}, UD1POV), account({}, UD1POP)},
                           {label(rate_caption(kh.firm().cfsd2)), account({}, UD2POV), account({}, UD2POP)},
                           {label("Protiúčet:"), account({}, PREPOV), account({}, PREPOP)},
                           {label("Neidentifikované platby:"), account({}, STAPOV), account({}, STAPOP)}})}),
            check_box("Povolit import pokladny z jiné instalace účetnictví", IMP_ANO),
            group("Osoby na dokladech", {choice("Pokladní:", UZ_POKL, user_choices(kh, "přihlášený")),
                                         choice("Účtoval:", UZ_UCT, user_choices(kh, "neuvádět")),
                                         choice("Schválil:", UZ_SCHV, user_choices(kh, "neuvádět")),
                                         choice("Správce rozpočtu:", UZ_ROZP, user_choices(kh, "neuvádět"))}),
        };
        Controls right{
            check_box("Číslovat příjmové a výdajové doklady jednou řadou", CISPO),
            number("Násled. číslo příjmového dokladu:", CISPOP, "999999"),
            number("Následující číslo výdajového dokladu:", CISPOV, "999999").enabled_when([this] {
                // With a single series for both kinds of document the separate expense number
                // cannot be edited.
                return list.has_row() && !list[CISPO];
            }),
            row({amount("Zůstatek v pokladně:", ZUSTPO).range(-999'999'999.99_d, 999'999'999.99_d), label("Kč"),
                 amount({}, ZUSTMPO).range(-999'999'999.99_d, 999'999'999.99_d).enabled_when(is_foreign),
                 shown({}, MENAPO).width(4).visible_when(is_foreign)}),
            row({check_box("Valutová pokladna:", CIZMPO).on_change([this] {
                     // Unticking the box also disables the choice of currency, so the crown has to
                     // be set here. Without it the desk would keep its foreign currency and the
                     // user could not reach the box to change it.
                     if (!list[CIZMPO])
                         list.set(MENAPO, QString(crown_currency));
                 }),
                 choice({}, MENAPO, currency_choices(kh, crown_currency)).enabled_when(is_foreign)}),
            row({shown("Období:", OBDJP, "9999/99"),
                 button("-", [this] { change_periods(&Fmnpokl::step_back); })
                     .named("obdobi_zpet")
                     .tip("O měsíc zpět")
                     .enabled_when([may_edit, per_desk] { return per_desk && may_edit(); }),
                 label("(nebo všech)")}),
            row({shown("Pořizování:", OBDJP_POR, "9999/99"),
                 button("-", [this] { change_periods(&Fmnpokl::entry_to_posting); })
                     .named("porizovani_zpet")
                     .tip("Pořizovat v období pokladny")
                     .enabled_when([may_edit, separate_entry] { return separate_entry && may_edit(); })}),
            button("Nastavit počáteční stav", [this] { set_opening_balance(); })
                .named("pocatecni_stav")
                .tip("Konec minulého roku nebo zadané hodnoty se nastaví jako stav na počátku roku a celá pokladní "
                     "kniha se přepočítá"),
        };
        return {beside({stack(left), stack(right)})};
    }

    void prepare_row(Row& desk, bool recalled) override {
        // A new desk starts with one series numbered from 1 and in crowns. A recalled row keeps
        // its own values for these; its periods are started in both cases.
        if (!recalled)
            desk.set(CISPO, true).set(CISPOP, 1).set(MENAPO, QString(crown_currency));
        unit_periods::start(kh, cash_periods, desk);
    }

    bool may_save() override {
        // This never refuses the save. It passes the desk through entry_not_below beforehand, so
        // the correction is part of what gets stored.
        change_periods([](Fmnpokl&, Row& desk) { unit_periods::entry_not_below(cash_periods, desk); });
        return true;
    }

    void saved() override {
        // Works on the row as saved, so it belongs here and not in may_save; aktualizuj follows
        // once the firm's period is settled.
        unit_periods::lower_firm_period(kh, cash_periods, list.row());
        kh.aktualizuj();
    }

    static void step_back(Fmnpokl& window, Row& desk) {
        // obdmax_ is the highest period found when the window opened; it is not worked out again
        // after each step.
        unit_periods::step_back(window.kh, cash_periods, desk, window.obdmax_);
    }
    static void entry_to_posting(Fmnpokl&, Row& desk) { unit_periods::entry_to_posting(cash_periods, desk); }

    // Takes a plain function pointer, which fits the static methods above as well as a lambda
    // without captures. That is why the window is passed as an argument: such a lambda cannot
    // capture it.
    void change_periods(void (*change)(Fmnpokl&, Row&)) {
        unit_periods::change(list, cash_periods, [&](Row& desk) { change(*this, desk); });
    }

    void set_opening_balance() {
        if (!list.has_row())
            return;
        // Three things end this early: no desk in the list, a question that was cancelled, and a
        // recalculation that gave no result. The balances in the edited row are left as they were
        // in each case.
        const auto from =
            ask_opening_balance(kh, "Zůstatek v pokladně", "Storno - stav v pokladně se nebude přepočítávat.");
        if (!from)
            return;
        const auto result = recalculate_desk(kh, list.row(), *from);
        if (!result)
            return;
        // Already stored; the edited row only shows them.
        list.set(ZUSTPO, result->balance);
        list.set(ZUSTMPO, result->currency_balance);
        // A count of rows, not an amount: if the balance was below zero on 3 rows during the year,
        // the message ends with 3. With none there is no message.
        if (result->negative > 0)
            kh.inform(kh.tx("Počet řádků, kdy se zůstatek pokladny ") + "\n" +
                      kh.tx("dostal v průběhu roku do mínusu: ") + QString::number(result->negative));
    }

    int obdmax_ = 0;
};

}

void register_desk_settings(FormRegister& forms) {
    forms.add<Fmnpokl>("FMNPOKL");
}

}
