#pragma once

#include "statements/ledger_exports.h"
#include "ui/windows/frm_parent.h"

namespace vorn {

/// Writes the year's turnovers of each account, or the journals of the books, as spreadsheet files.
class FmExporty final : public FrmParent {
public:
    explicit FmExporty(Station& station);

private:
    bool is_journals() const { return export_.tvar == LedgerExport::Shape::Journals; }

    LedgerExport export_;
};

}
