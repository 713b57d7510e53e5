#pragma once

#include "statements/nonprofit_statements.h"
#include "ui/lists/report_dialog.h"

namespace vorn {

/// The window in which a non-profit or a state-funded organisation prints or exports its profit and loss statement
/// and its balance sheet, each from the definitions of its kind.
class FmVykazyNeziskove : public ReportDialog {
public:
    FmVykazyNeziskove(Station& station, const NonprofitDefinitions& definitions);

private:
    bool tiskni(const QString& soubor) override;

    const NonprofitDefinitions& definitions_;
    NonprofitChoice choice_;
    int tvar_ = 1;
    int rozsah_ = 1;
};

/// Lets the user type over the rows of a computed statement before it is printed; a typed value stays as typed and
/// nothing is stored. True when the user asked for the print.
bool ed_vykaz(Kh& kh, NonprofitStatement& statement);

/// "FMVYKAZY1" of non-profit organisations.
struct FmVykazy1 final : FmVykazyNeziskove {
    explicit FmVykazy1(Station& station) : FmVykazyNeziskove(station, nonprofit_definitions) {}
};

/// "FMVYKAZY2" of state-funded organisations.
struct FmVykazy2 final : FmVykazyNeziskove {
    explicit FmVykazy2(Station& station) : FmVykazyNeziskove(station, state_funded_definitions) {}
};

}
