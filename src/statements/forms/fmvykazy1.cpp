#include "statements/forms/fmvykazy1.h"

#include "dictionary/dod.h"
#include "ui/forms.h"

namespace vorn {
FmVykazyNeziskove::FmVykazyNeziskove(Station& station, const NonprofitDefinitions& definitions)
    : ReportDialog(station), definitions_(definitions), choice_(NonprofitChoice::proposed(kh)) {
    const Firm& firm = kh.firm();
    const bool has_previous_year = !kh.dod()[DOD::DCKNIHAS].trimmed().isEmpty();
    const auto with_previous_year = [has_previous_year] { return has_previous_year; };
    using Previous = NonprofitChoice::Previous;
    add({
        from_to(
            period("Období:", &choice_.obdobi1).bounds(firm.urok1, firm.urok2).named("obdobi1").enabled_when([this] {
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

bool FmVykazyNeziskove::tiskni(const QString& soubor) {
    choice_.rozvaha = tvar_ == 2;
    choice_.zkraceny = rozsah_ == 2;
    const auto statement = compute_nonprofit_statement(kh, definitions_, choice_);
    if (!statement)
        return false;
    if (!soubor.isEmpty())
        return export_nonprofit_statement(kh, *statement, soubor);
    print_nonprofit_statement(kh, *statement);
    return true;
}

}
