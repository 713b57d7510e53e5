#pragma once

#include "frame/rights.h"
#include "posting/balances.h"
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
    /// The count sheet of the current unit; cash desks have one, bank accounts none.
    void (*count)(Kh& kh, const Balances& balances, const Row& unit) = nullptr;
};

/// The balances of all units of a book, as they stood when the window opened, and their print. A book that counts its
/// cash opens its count sheet from here.
class BalancesWindow : public FrmParent {
public:
    BalancesWindow(Station& station, const BalancesWindowPlan& plan);

private:
    bool usefiles() override;
    void vycet();

    const BalancesWindowPlan& plan_;
    Balances balances_;
};

}
