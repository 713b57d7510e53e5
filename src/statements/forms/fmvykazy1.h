#pragma once

#include "statements/nonprofit_statements.h"
#include "ui/lists/report_dialog.h"

namespace vorn {

class FormRegister;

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

/// "FMVYKAZY1" of non-profit and "FMVYKAZY2" of state-funded organisations.
void register_nonprofit_statement_forms(FormRegister& forms);

}
