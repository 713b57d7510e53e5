#pragma once

#include "generalledger/period_closing.h"
#include "platform/xbase/cursor.h"
#include "ui/windows/frm_parent.h"

namespace vorn {

struct FormArguments;

/// The closing of one book's current period: for posting, and for cash and bank also for entry.
class FmUzav final : public FrmParent {
public:
    FmUzav(Station& station, const FormArguments& arguments);

private:
    bool usefiles() override;
    void close_posting_period();
    void close_entry_period();
    bool may_close_now() const;

    JournalBook book_;
    /// Made when the form opens, as it brings the book's periods into line.
    std::optional<PeriodClosing> closing_;
    std::optional<Cursor> units_;
    Control* grid_ = nullptr;
};

}
