#pragma once

#include "generalledger/income_expense.h"
#include "ui/lists/report_dialog.h"

namespace vorn {

/// The dialog of the overview of costs and revenues.
class T0Hosp final : public ReportDialog {
public:
    explicit T0Hosp(Station& station);

private:
    bool tiskni(const QString& soubor) override;
    void pick_centre();

    IncomeExpense report_;
};

}
