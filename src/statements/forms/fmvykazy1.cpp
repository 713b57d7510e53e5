/*
 * Runs the statements of organisations that are not businesses, with the definitions passed to the
 * constructor deciding which rows are computed. The two option groups for form and extent work
 * with plain numbers counted from 1, which tiskni() translates into the flags of choice_ just
 * before computing. Statements in whole thousands pass through the grid of ed_vykaz() before each
 * print, while other units print at once and exports skip the grid.
 */
#include "statements/forms/fmvykazy1.h"

#include "dictionary/dod.h"
#include "platform/xbase/cursor.h"
#include "ui/forms.h"
#include "ui/lists.h"

namespace vorn {
// `definitions` is kept by reference, so it must outlive the window.
FmVykazyNeziskove::FmVykazyNeziskove(Station& station, const NonprofitDefinitions& definitions)
    : ReportDialog(station), definitions_(definitions), choice_(NonprofitChoice::proposed(kh)) {
    const Firm& firm = kh.firm();
    const bool has_previous_year = !kh.dod()[DOD::DCKNIHAS].trimmed().isEmpty();
    // Holds its own copy of the flag, because the options call it after the constructor's local is
    // gone.
    const auto with_previous_year = [has_previous_year] { return has_previous_year; };
    using Previous = NonprofitChoice::Previous;
    add({
        from_to(
            period("Období:", &choice_.obdobi1).bounds(firm.urok1, firm.urok2).named("obdobi1").enabled_when([this] {
                // The start can be chosen for profit and loss (1) alone; for a balance sheet (2)
                // the change handler of the form sets it to the firm's first period.
                return tvar_ == 1;
            }),
            period({}, &choice_.obdobi2).bounds(firm.urok1, firm.urok2).named("obdobi2")),
        row({options("Tvar sestavy:", &tvar_, {"Výsledovka", "Rozvaha"}).named("tvar").on_change([this, &firm] {
                 if (tvar_ == 2)
                     choice_.obdobi1 = firm.urok1;
             }),
             options({}, &rozsah_, {"V plném rozsahu", "Ve zkráceném rozsahu"}).named("rozsah"),
             options("Údaje z min.roku:", &choice_.minule,
                     {"Žádné",
                      {"Ke konci roku", Previous::EndOfYear, {}, with_previous_year},
                      {"Za stejné období", Previous::SamePeriod, {}, with_previous_year}})
                 .named("roky"),
             options("Částky:", &choice_.castky, {"V korunách", "V tisících", "Tis. - zaokr."}).named("castky")}),
        date("Sestaveno dne:", &choice_.sestaveno).named("d_sestaveno"),
        heading("Výběr položek:"),
        print_bar(),
    });
}

// The cursor works on the rows of `statement` itself, so typed values are there for the caller to
// print and appear again when the grid is next opened.
bool ed_vykaz(Kh& kh, NonprofitStatement& statement) {
    using namespace NZ_VYSL1;
    constexpr auto value_picture = "9999999999";
    Cursor list(statement.rows);
    list.set_buffering(Buffering::None);
    list.move_to(list.size() > 0 ? 0 : -1);
    GridColumns columns{column("Ozn.", OZN), column("Popis řádku", NAZEV).width(50).stretch(),
                        column("Č.ř.", PORADI, "9999")};
    // The typed value is kept as typed: no other cell follows it.
    const auto value = [&](const QString& head, const Field<Decimal>& field) {
        columns.push_back(column(amount(head, field, value_picture)));
    };
    // The kind decides which fields hold the amounts. Each branch adds columns for fields that the
    // rows of that kind carry, so a new kind needs a branch of its own unless it has the balance
    // sheet's ZUSTATEK and MINULE.
    const QString kind = statement.correction_kind();
    if (kind == "V1N") {
        value("Hlavní č.", HLAVNI);
        value("Vedlejší č.", VEDLEJSI);
        value("CELKEM", CELKEM);
    } else if (kind == "V2N") {
        value("Sledované", CELKEM);
        value("V min.období", MINULE);
    } else {
        value("Zůstatek", NZ_ROZV1::ZUSTATEK);
        value("Zůstatek", MINULE);
    }
    FrmModal dialog(kh, "ed_vykaz", "Úprava hodnot výkazu");
    dialog.add({
        grid(list, std::move(columns)).named("grid").fixed_columns().lines(16),
        buttons({button(" tisk", [&dialog] { dialog.accept(); })
                     .icon(icons::print)
                     .tip("Tisk výkazu")
                     .named("tisk")
                     .key("Ctrl+P"),
                 gap(), cancel_button("konec").tip("Konec")}),
    });
    return dialog.run();
}

bool FmVykazyNeziskove::tiskni(const QString& soubor) {
    // Must come before the computation, since the controls change tvar_ and rozsah_ but not these
    // flags.
    choice_.rozvaha = tvar_ == 2;
    choice_.zkraceny = rozsah_ == 2;
    auto statement = compute_nonprofit_statement(kh, definitions_, choice_);
    if (!statement)
        return false;
    if (!soubor.isEmpty())
        return export_nonprofit_statement(kh, *statement, soubor);
    // The unit is read from the computed statement, not from the window's choice.
    if (statement->castky != NonprofitChoice::Units::WholeThousands) {
        print_nonprofit_statement(kh, *statement);
        return true;
    }
    // In whole thousands the rows may be adjusted before each print; the adjustments stay for the following prints.
    while (ed_vykaz(kh, *statement))
        print_nonprofit_statement(kh, *statement);
    // Closing the grid without a print also ends here and counts as done.
    return true;
}

}
