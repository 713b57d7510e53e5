#pragma once

#include "frame/rights.h"
#include "posting/revaluation.h"
#include "ui/windows/frm_parent.h"

namespace vorn {

/// What the window of a book's revaluation shows differently.
struct RevaluationWindowPlan {
    const RevaluationBook& book;
    Right right;
    const char* name_head; ///< The head of the column of the unit's name.
};

/// The list of a book's foreign-currency units with their balances, in which the user types the new rates, ticks the
/// units to revalue and revalues them.
class RevaluationWindow : public FrmParent {
public:
    RevaluationWindow(Station& station, const RevaluationWindowPlan& plan);

private:
    void opened() override;
    void revalue();

    Revaluation revaluation_;
};

}
