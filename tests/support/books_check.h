#pragma once

#include "platform/base/decimal.h"

#include <QString>
#include <gtest/gtest.h>
#include <map>

namespace vorn {

class Kh;

/// Recomputes from the tables alone, without the posting engine, what must hold after every save:
/// - each operation balances and has its row in OPERACE;
/// - each desk's balance follows from its documents, one after another;
/// - each bank account's balance is its opening balance with its items as the journal holds them;
/// - what a cash document or a bank item no longer has open is what the journal holds on its account;
/// - each invoice's remainder follows from its pairings (from what was open at the start of the year when it was
///   carried over), and each pairing has its documents.
///
///     EXPECT_TRUE(books_are_true(kh));
testing::AssertionResult books_are_true(Kh& kh);

/// The crowns still open on each invoice of the side ("D", "O", or blank for both) saved up to the end of the period,
/// as its amount less its pairings booked up to then; with period 0, less all of them. Advance invoices, which leave
/// the ledger without a pairing, are not counted.
std::map<QString, Decimal> open_balances(Kh& kh, const QString& side, int period = 0);

}
