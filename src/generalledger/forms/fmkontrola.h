#pragma once

#include "generalledger/audit_listing.h"
#include "ui/lists/report_dialog.h"

namespace vorn {

/// Prints or exports the documents whose postings lie in an amount range, for checking how they were posted.
class FmKontrola final : public ReportDialog {
public:
    explicit FmKontrola(Station& station);

private:
    bool tiskni(const QString& soubor) override;

    AuditListing listing_;
};

}
