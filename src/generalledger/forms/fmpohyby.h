#pragma once

#include "generalledger/account_movements.h"
#include "platform/xbase/cursor.h"
#include "ui/windows/frm_parent.h"

#include <optional>

namespace vorn {

class KhGrid;

/// The selection of the account movements; nothing when the user went back.
std::optional<MovementSelection> fmpohyby1(Kh& kh, MovementSelection selection);

/// Every posting on one account within a range of periods, beside its document: opened, printed, exported.
class FmPohyby final : public FrmParent {
public:
    explicit FmPohyby(Station& station);

private:
    void opened() override;
    bool zadani();
    void vyber_poh();
    void vyber();
    void opis();
    void obdobi();
    void export_xls();
    void edit_pap();
    // The pairing marks.
    void mark_left();
    void mark_picked();
    void paired_ticked();
    void fill();
    void pair();
    void print_mark();
    void pairing_prints();
    void apply_view();
    QString sort_name() const;
    // The inventory.
    void inventura();
    bool has_rows();
    /// The rows as the list shows them.
    MemoryRows shown_rows() const;
    /// After a print the list stands on the row it was on.
    void keeping_row(const std::function<void()>& print);

    MovementSelection selection_;
    MemoryRows movements_;
    Cursor list_;
    KhGrid* grid_ = nullptr;
    bool has_pap_;
    bool unpaired_only_ = false;
    QString p_znak_;
    bool physical_ = false;
};

}
