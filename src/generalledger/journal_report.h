#pragma once

#include "generalledger/journal_selection.h"

namespace vorn {

/// In the order in which the dialog offers them.
enum class JournalShape {
    Journal = 1,
    Turnovers,
    TurnoversByCentre,
    Movements,
    DebitMovements,
    CreditMovements,
    UnbalancedDocuments,
    TurnoversByPartner,
};

/// The prints of a book's journal: the journal itself, its turnovers, one account's movements and a check of balance.
struct JournalReport {
    JournalSelection selection; ///< Its account counts only in the shapes that need one.
    JournalShape shape = JournalShape::Journal;
    bool ipodtrh = false;        ///< A rule under each accounting case.
    bool document_dates = false; ///< In place of the dates of posting.

    bool lists_movements() const { return shape >= JournalShape::Movements && shape <= JournalShape::CreditMovements; }
    bool needs_account() const { return lists_movements() || shape == JournalShape::TurnoversByPartner; }
    bool lacks_account() const { return needs_account() && (!selection.account || selection.account->number == 0); }

    /// Prints, or with a file writes a workbook. False, with the reason shown, when nothing was printed or written.
    bool tiskni(Kh& kh, const QString& file = {}) const;
};

}
