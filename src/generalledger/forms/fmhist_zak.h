#pragma once

#include "generalledger/movement_history.h"
#include "ui/lists/report_dialog.h"

namespace vorn {

/// Prints or exports the movements of accounts over the current and the earlier accounting years.
class FmHistZak final : public ReportDialog {
public:
    explicit FmHistZak(Station& station);

private:
    bool tiskni(const QString& soubor) override;

    MovementHistory history_;
};

}
