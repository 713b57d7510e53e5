#pragma once

#include <QStringList>

namespace vorn {

class Kh;

/// Recomputes from the tables alone, without the posting engine, what must hold after every save, and answers what
/// does not, one fault a line:
/// - each operation balances and has its row in OPERACE;
/// - each desk's balance follows from its documents, one after another;
/// - each bank account's balance is its opening balance with its items as the journal holds them;
/// - what a cash document or a bank item no longer has open is what the journal holds on its account;
/// - each invoice's remainder follows from its pairings (from what was open at the start of the year when it was
///   carried over), and each pairing has its documents.
QStringList books_faults(Kh& kh);

}
