/*
 * Holds two report dialogs, the trial balance and the general ledger, which share one set of boxes
 * for period, accounts, centres and jobs. The boxes write into each dialog's report_, and on
 * output tiskni completes a copy of it and lets the copy print. What the user set thus remains as
 * it was for the next print.
 */
#include "generalledger/forms/ledger_dialogs.h"

#include "ui/forms.h"
#include "ui/lists.h"

namespace vorn {
namespace {

/// What both dialogs select by: the end period, the accounts, the centres and the jobs. The boxes take any number.
Controls year_to_date_boxes(const Firm& firm, YearToDate& bounds) {
    // The boxes keep pointers into bounds, so it must belong to something that lives as long as
    // the dialog, as report_ does.
    return {
        period("Ke konci období:", &bounds.obdobi).bounds(firm.urok1, firm.urok2).named("obdobi"),
        from_to(account("Pro účty:", &bounds.accounts.from).nevalidovat().named("aucet1"),
                account({}, &bounds.accounts.to).nevalidovat().named("aucet2")),
        from_to(centre("Za střediska:", &bounds.centres.from).nevalidovat().named("cstr1"),
                centre({}, &bounds.centres.to).nevalidovat().named("cstr2")),
        job("Za zakázky:", &bounds.job_mask).takes_masks().named("czak1"),
    };
}

}

T0Predv::T0Predv(Station& station) : ReportDialog(station), report_{.bounds = YearToDate::proposed(kh)} {
    add({
        conditions(year_to_date_boxes(kh.firm(), report_.bounds)),
        group("Tvar sestavy:", {row({options({}, &ucty_, {"Syntetické účty", "Analytické účty"}).named("ucty"),
                                     options({}, &obdobi_, {"Od začátku roku", "Za měsíc"}).named("obdobi_tvar")})}),
        check_box("Kompletní účtová osnova", &report_.irozvrh).named("irozvrh"),
        check_box("Do počátečního stavu uvést rozdíl", &report_.irozdil).named("irozdil"),
        print_bar(),
    });
}

bool T0Predv::tiskni(const QString& soubor) {
    // The two shape choices are kept beside the report and turned into its flags here. Options
    // count from 1, so 2 means analytic accounts in the first and a single month in the second.
    TrialBalance chosen = report_;
    chosen.analytic = ucty_ == 2;
    chosen.one_month = obdobi_ == 2;
    return chosen.tiskni(kh, soubor);
}

T0Hkniha::T0Hkniha(Station& station) : ReportDialog(station), report_{.bounds = YearToDate::proposed(kh)} {
    // Shapes by centre depend on whether the firm keeps centres; the condition is asked when
    // needed, not fixed here.
    const auto with_centres = [this] { return kh.firm().cfstr; };
    const Choices shapes{
        "Syntetické účty",
        {"Syntetické účty / střediska", LedgerShape::SyntheticByCentre, {}, with_centres},
        "Analytické účty",
        "Analytické účty / skupiny AU",
        {"Analytické účty / střediska", LedgerShape::AnalyticByCentre, {}, with_centres},
        "Položky v období",
        {"Položky v období / střediska", LedgerShape::ItemsOfPeriodByCentre, {}, with_centres},
        "Položky od začátku roku",
        "Anal.účty / střediska / partneři",
    };
    add({
        conditions(year_to_date_boxes(kh.firm(), report_.bounds)),
        options("Tvar sestavy:", &report_.shape, shapes).named("sestava").on_change([this] {
            // A shape that has no English version disables the English box, so a tick left in it
            // could no longer be removed by hand and is cleared here.
            if (!report_.offers_english())
                report_.sest_en = false;
        }),
        check_box("Uvádět MD-DAL v měsíci (pro SU a AU)", &report_.tmes).named("mesic"),
        check_box("Anglicky", &report_.sest_en).named("sest_en").enabled_when([this] {
            return report_.offers_english();
        }),
        check_box("Exportovat přes MS Excel", &report_.formatted).named("chk_excel"),
        check_box("Stručná sestava", &report_.brief).named("chk_strucna").enabled_when([this] {
            return report_.lists_items();
        }),
        print_bar(),
    });
}

bool T0Hkniha::tiskni(const QString& soubor) {
    GeneralLedger chosen = report_;
    // The tick for the brief form stays in report_ when the shape changes, but counts only for
    // shapes that list items. Going back to such a shape brings it into force again, unlike the
    // English tick, which is lost.
    chosen.brief = report_.brief && report_.lists_items();
    return chosen.tiskni(kh, soubor);
}

}
