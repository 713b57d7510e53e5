#pragma once

#include "generalledger/document_statistics.h"
#include "ui/lists/report_dialog.h"

namespace vorn {

/// Prints the counts of documents and posting lines of a range of periods.
class FmStat final : public ReportDialog {
public:
    explicit FmStat(Station& station);

private:
    bool tiskni(const QString& soubor) override;

    DocumentStatistics statistics_;
};

}
