#pragma once

#include "platform/xbase/declaration.h"
#include "platform/xbase/memory_rows.h"

namespace vorn {

class Kh;

/// The cash documents and bank items that are not yet fully posted, one row each.
namespace XPLATBY {
// clang-format off
#define VORN_LIST(F) \
    F(DRUH, text, 1)          /* "P" cash document, "B" bank item */ \
    F(ID, text, 11) \
    F(OBDOBI, number, 6) \
    F(DATUM, date) \
    F(INTCIS, text, 10)       /* desk and number, or account, statement and item */ \
    F(VARS, long_number, 10) \
    F(CASTKA, decimal, 14, 2) /* in the document's currency */ \
    F(ZBYTEK, decimal, 14, 2) /* what is still to post, in that currency */ \
    F(MENA, text, 3) \
    F(TEXT1, text, 30) \
    F(TEXT2, text, 30) \
    F(KONTO, text, 10)        /* the document's account, centre and job */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// An account with its cost centre and job as one label: "34302/5-ZAK".
QString xxkonto(Kh& kh, int account, int centre, const QString& job);

/// Every payment still open, by period, bank items before cash documents, then by date.
MemoryRows unposted_payments(Kh& kh);

/// Settles the listed payments in bulk, under the locks of both books, the invoices and the pairings: each is paired
/// in full with the first open invoice that fits it, and a bank item that finds none is posted by the first
/// pre-posting rule that fits it. The payments settled leave the list; the others show their new remainders. False
/// when the locks were refused.
bool oductovat(Kh& kh, MemoryRows& list);

}
