#pragma once

#include "platform/xbase/cursor.h"
#include "platform/xbase/memory_rows.h"
#include "ui/windows/frm_parent.h"

namespace vorn {

/// The report card of the books against the general ledger: each cash desk, bank account and invoice account graded,
/// and checked document by document on request.
class FmVysved final : public FrmParent {
public:
    explicit FmVysved(Station& station);

private:
    void detaily();
    void opis();

    MemoryRows card_;
    Cursor list_;
};

}
