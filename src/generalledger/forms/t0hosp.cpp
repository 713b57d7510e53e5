/*
 * Offers the choices for the overview of costs and revenues and passes the print on to the report.
 * The controls edit report_ in place, starting from the proposed periods, so tiskni has nothing to
 * gather. The firm's settings and the chosen analysis and breakdown decide which controls are
 * open.
 */
#include "generalledger/forms/t0hosp.h"

#include "dictionary/dod.h"
#include "dictionary/str.h"
#include "ui/forms.h"
#include "ui/lists.h"

namespace vorn {

T0Hosp::T0Hosp(Station& station) : ReportDialog(station), report_(IncomeExpense::proposed(kh)) {
    const Firm& firm = kh.firm();
    using Breakdown = IncomeExpense::Breakdown;
    // The single postings are read for the main periods alone, so the comparison range and the
    // average have no part in them.
    const auto not_postings = [this] { return report_.rozbor != IncomeExpense::Analysis::Postings; };
    const auto with_jobs = [&firm] { return firm.cfzak; };
    // Lets the comparison start in the previous year, while the main range keeps to the firm's own
    // bounds.
    const int previous_year = kh.dod()[DOD::DOBDS1];
    add({
        from_to(period("Období:", &report_.main.from).bounds(firm.urok1, firm.urok2).named("obdobi1"),
                period({}, &report_.main.to).bounds(firm.urok1, firm.urok2).named("obdobi2")),
        from_to(period("Srovnávací období:", &report_.comparison.from)
                    .bounds(previous_year, firm.urok2)
                    .named("mobdobi1")
                    .enabled_when(not_postings),
                period({}, &report_.comparison.to)
                    .bounds(previous_year, firm.urok2)
                    .named("mobdobi2")
                    .enabled_when(not_postings)),
        check_box("Průměr", &report_.prumer).named("prumer").enabled_when(not_postings),
        row({options("Výběr účtů:", &report_.vyber, {"Náklady i výnosy", "Jen výnosy", "Jen náklady"}).named("vyber"),
             options("Tvar sestavy:", &report_.tvar,
                     {"Celkem",
                      {"Střediska", Breakdown::Centres, {}, [&firm] { return firm.cfstr; }},
                      {"Zakázky", Breakdown::Jobs, {}, with_jobs},
                      {"Skupiny zakázek", Breakdown::JobGroups, {}, with_jobs}})
                 .named("tvar"),
             options("Rozbor:", &report_.rozbor,
                     {"Celkem", "Po obdobích", "Po syntetických účtech", "Po analytických účtech", "Jednotlivé pohyby"})
                 .named("rozbor")}),
        text("Výčet středisek:", &report_.cstr)
            .named("cstr")
            .enabled_if(firm.cfstr)
            .on_key("F4", [this] { pick_centre(); }),
        job("Za zakázky:", &report_.czak).nevalidovat().named("czak1"),
        number("Počet míst:", &report_.pocmist, "9").range(1, 9).spin().named("pocmist").enabled_when([this] {
            // The count of places serves only to cut job codes down to their group.
            return report_.tvar == Breakdown::JobGroups;
        }),
        print_bar(),
    });
}

void T0Hosp::pick_centre() {
    const auto picked = hledstr(kh, 0);
    if (!picked)
        return;
    const QString centre = QString::number((*picked)[STR::SCIS]);
    // With 10 already listed, picking 20 gives 10,20; an empty list becomes just 20, with no
    // leading comma.
    report_.cstr = report_.cstr.trimmed().isEmpty() ? centre : report_.cstr.trimmed() + "," + centre;
}

bool T0Hosp::tiskni(const QString& soubor) {
    return report_.tiskni(kh, soubor);
}

}
