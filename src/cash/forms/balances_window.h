#pragma once

#include "cash/balances.h"
#include "frame/rights.h"
#include "ui/windows/frm_parent.h"

namespace vorn {

/// What the list of a book's balances shows differently.
struct BalancesWindowPlan {
    const BalancesBook& book;
    const char* code_head;
    const char* name_head;
    const char* print_tip;
    Field<QString> name;
    Field<int> account;
    /// Cash desks have a count sheet; bank accounts have none.
    bool counts_cash;
};

/// The balances of all units of a book, as they stood when the window opened, and their print. For a cash desk the
/// count sheet is opened from here.
class BalancesWindow : public FrmParent {
public:
    BalancesWindow(Station& station, const BalancesWindowPlan& plan);

private:
    bool usefiles() override;
    void vycet();

    Balances balances_;
};

extern const BalancesWindowPlan cash_balances_window;

/// The count sheet of the current desk of the list.
void fmvycetka(Kh& kh, const Balances& balances, const Row& desk);

}
