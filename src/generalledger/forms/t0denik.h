#pragma once

#include "generalledger/journal_report.h"
#include "ui/lists/report_dialog.h"

namespace vorn {

struct FormArguments;

/// The prints of one book's journal, or of all books', in eight shapes.
class T0Denik final : public ReportDialog {
public:
    T0Denik(Station& station, const FormArguments& arguments);

private:
    bool tiskni(const QString& soubor) override;
    JournalReport chosen() const;
    Control& account_boxes();
    /// Chooses the account kind, 1 synthetic or 2 analytic, and goes to its box.
    void choose_kind(int kind);

    JournalReport report_;
    bool by_days_ = false;
    Date day_from_;
    Date day_to_;
    int typ_uctu_ = 2; ///< 1 synthetic, 2 analytic.
    int synthetic_ = 0;
    int analytic_ = 0;
    Control* synthetic_box_ = nullptr;
    Control* analytic_box_ = nullptr;
};

}
