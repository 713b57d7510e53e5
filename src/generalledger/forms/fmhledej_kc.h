#pragma once

#include "generalledger/amount_search.h"
#include "ui/lists/report_dialog.h"

namespace vorn {

/// Finds an amount in the year's postings and prints or exports the posting groups that hold it.
class FmHledejKc final : public ReportDialog {
public:
    explicit FmHledejKc(Station& station);

private:
    bool tiskni(const QString& soubor) override;

    AmountSearch search_;
};

}
