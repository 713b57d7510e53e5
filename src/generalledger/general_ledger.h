#pragma once

#include "generalledger/ledger_selection.h"

namespace vorn {

/// In the order in which the dialog offers them.
enum class LedgerShape {
    Synthetic = 1,
    SyntheticByCentre,
    Analytic,
    AnalyticInGroups,
    AnalyticByCentre,
    ItemsOfPeriod,
    ItemsOfPeriodByCentre,
    ItemsOfYear,
    AnalyticByPartner,
};

/// The general ledger (hlavní kniha): balances and turnovers of the accounts, or their single postings.
struct GeneralLedger {
    YearToDate bounds;
    LedgerShape shape = LedgerShape::Synthetic;
    bool tmes = false; ///< Also the difference of the month's debit and credit.
    bool sest_en = false;
    bool formatted = false; ///< Export a formatted workbook.
    bool brief = false;

    bool lists_items() const { return shape >= LedgerShape::ItemsOfPeriod && shape <= LedgerShape::ItemsOfYear; }
    bool offers_english() const { return shape <= LedgerShape::AnalyticByCentre; }

    /// Prints, or with a file writes a workbook; false when that was not written.
    bool tiskni(Kh& kh, const QString& file = {}) const;
};

}
