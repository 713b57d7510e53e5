#pragma once

#include "generalledger/general_ledger.h"
#include "generalledger/trial_balance.h"
#include "ui/lists/report_dialog.h"

namespace vorn {

/// The dialog of the trial balance.
class T0Predv final : public ReportDialog {
public:
    explicit T0Predv(Station& station);

private:
    bool tiskni(const QString& soubor) override;

    TrialBalance report_;
    int ucty_ = 1;   ///< 1 synthetic, 2 analytic accounts.
    int obdobi_ = 1; ///< 1 from the start of the year, 2 the month alone.
};

/// The dialog of the general ledger in its nine shapes.
class T0Hkniha final : public ReportDialog {
public:
    explicit T0Hkniha(Station& station);

private:
    bool tiskni(const QString& soubor) override;

    GeneralLedger report_;
};

}
