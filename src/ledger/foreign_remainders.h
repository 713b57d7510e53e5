#pragma once

#include "platform/xbase/memory_rows.h"

namespace vorn {

class Kh;

/// Which open foreign-currency invoices are revalued.
struct ForeignRemainderChoice {
    enum Side { All = 1, Received = 2, Issued = 3 };

    int from = 0; ///< Periods of issue, both included.
    int to = 0;
    int side = All;
    /// Invoice kinds as the user typed them; a kind counts when its two characters occur in the text.
    QString kinds;
};

/// The open foreign-currency invoices with their remainders valued at the register's present rate, and the exchange
/// difference of each, by side, account, cost centre and currency. A currency that the register lacks is named once
/// per invoice and leaves a difference of 0.
MemoryRows foreign_remainders(Kh& kh, const ForeignRemainderChoice& choice);
/// Prints them, or writes their export columns into a spreadsheet file.
bool tiskni_zahranicni(Kh& kh, const ForeignRemainderChoice& choice, const QString& file);

}
