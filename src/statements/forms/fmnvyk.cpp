/*
 * Builds a window over the one row of the DODN table and writes that row back after each change,
 * so there is no separate save step and the closing button has nothing to store. usefiles() opens
 * the table and loads the row into dodn_, which the constructor has already bound to the controls.
 * The small lambdas in the constructor each make one kind of cell, and the matrix at the end joins
 * them into one line per statement.
 */
#include "statements/forms/fmnvyk.h"

#include "dictionary/dodn.h"
#include "frame/kh.h"
#include "statements/user_statements.h"
#include "ui/forms.h"

namespace vorn {

using namespace DODN;

FmNvyk::FmNvyk(Station& station) : FrmParent(station) {
    constexpr int name_width = 30;
    bind_to(dodn_);
    // Captures nothing but `this`, so the controls can go on calling it after the constructor has
    // returned.
    const auto saved = [this] { save(); };
    const auto switch_of = [&](const char* caption, const Field<bool>& field) -> Control& {
        return check_box(caption, field).on_change(saved);
    };
    const auto name_of = [&](const Field<QString>& field) -> Control& {
        return text({}, field).width(name_width).on_change(saved);
    };
    // The click handlers take `statement` by value because they run long after this lambda's
    // parameters are gone. The name is the prefix plus the letter of the button: "VA" gives "VA_P"
    // and "VA_Z".
    const auto templates = [this](UserStatement statement, const QString& name) -> Control& {
        return row({button("P", [this, statement] { nastav_vykaz(kh, statement, TemplateForm::Full); })
                        .named(name + "_P")
                        .tip("Výkaz v plném rozsahu"),
                    button("Z", [this, statement] { nastav_vykaz(kh, statement, TemplateForm::Short); })
                        .named(name + "_Z")
                        .tip("Výkaz ve zkráceném rozsahu")});
    };
    const auto cash_flow = [this](UserStatement statement, const QString& name) -> Control& {
        return button("nastavit", [this, statement] { nastav_vykaz(kh, statement); }).named(name);
    };
    // Used in the two balance sheet lines alone; the other lines end one cell earlier.
    const auto liabilities = [&](const Field<int>& field) -> Control& {
        return row({label("od str.:"), number({}, field, "9").on_change(saved)});
    };
    add({
        matrix({
            {label({}), label("Název sestavy:"), label("Základní nastavení:"), label("Pasíva")},
            {switch_of("Výsledovka A", DPOVVA), name_of(DNAPVA), templates(UserStatement::ProfitAndLossA, "VA")},
            {switch_of("Výsledovka B", DPOVVB), name_of(DNAPVB), templates(UserStatement::ProfitAndLossB, "VB")},
            {switch_of("Rozvaha A", DPOVRA), name_of(DNAPRA), templates(UserStatement::BalanceSheetA, "RA"),
             liabilities(DPASA)},
            {switch_of("Rozvaha B", DPOVRB), name_of(DNAPRB), templates(UserStatement::BalanceSheetB, "RB"),
             liabilities(DPASB)},
            {switch_of("Cash Flow A", DPOVCA), name_of(DNAPCA), cash_flow(UserStatement::CashFlowA, "CA")},
            {switch_of("Cash Flow B", DPOVCB), name_of(DNAPCB), cash_flow(UserStatement::CashFlowB, "CB")},
        }),
        buttons({gap(), cancel_button("konec")}),
    });
}

bool FmNvyk::usefiles() {
    if (!kh.use(DODN::table))
        return false;
    dodn_ = kh.dodn();
    return true;
}

void FmNvyk::save() {
    kh.save_only_row(DODN::table, dodn_);
}

}
