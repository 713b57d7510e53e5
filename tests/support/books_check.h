#pragma once

#include <gtest/gtest.h>

namespace vorn {

class Kh;

/// Recomputes from the tables alone, without the posting engine, what must hold after every save:
/// - each operation balances and has its row in OPERACE;
/// - each desk's balance follows from its documents, one after another;
/// - each bank account's balance is its opening balance with its items as the journal holds them;
/// - what a cash document or a bank item no longer has open is what the journal holds on its account;
/// - each invoice's remainder follows from its pairings, and each pairing has its documents.
///
///     EXPECT_TRUE(books_are_true(kh));
testing::AssertionResult books_are_true(Kh& kh);

}
