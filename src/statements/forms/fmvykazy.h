#pragma once

#include "statements/business_statements.h"
#include "ui/lists/report_dialog.h"

namespace vorn {

/// Prints or exports the financial statements of a business: profit and loss, balance sheet, cash flow and the
/// worksheet of the income-tax return.
class FmVykazy final : public ReportDialog {
public:
    explicit FmVykazy(Station& station);

private:
    bool tiskni(const QString& soubor) override;
    void zobraz();

    StatementChoice choice_;
    bool has_previous_year_;
};

}
