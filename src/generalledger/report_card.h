#pragma once

#include "platform/xbase/declaration.h"
#include "platform/xbase/memory_rows.h"

namespace vorn {

class Kh;

/// One unit of the report card: a cash desk, a bank account or an invoice ledger account.
namespace VYSVED {
// clang-format off
#define VORN_LIST(F) \
    F(TYP, text, 2)          /* "PO" cash desk, "BA" bank account, "FD" received, "FO" issued invoices */ \
    F(SKUPINA, text, 10) \
    F(DRUH, text, 2) \
    F(NAZEV, text, 20)       /* "??????????" for documents of a unit that is not there */ \
    F(OBDOBI, number, 6)     /* the book's posting period */ \
    F(RADEK, text, 12)       /* the unit's number series */ \
    F(UCET, number, 8) \
    F(POCS, number, 8)       /* records of the whole source table, where a document was counted */ \
    F(SBORNIK, decimal, 16, 2) /* the book's own balance */ \
    F(POCO, number, 8)       /* unposted documents */ \
    F(ODLOZENO, decimal, 16, 2) /* what waits to be posted */ \
    F(HK, decimal, 16, 2)    /* the account's balance in the general-ledger lines */ \
    F(HKF, decimal, 16, 2)   /* and in the journal */ \
    F(CELKEM, decimal, 16, 2) \
    F(ROZDIL, decimal, 16, 2) \
    F(ZNAMKA, number, 1)     /* 1 in order to 5 the worst; 0 for a unit with nothing in it */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// A cash document whose journal rows on the desk's accounts disagree with it.
namespace KONTRP {
// clang-format off
#define VORN_LIST(F) \
    F(ID, text, 11) \
    F(OBDPO, number, 6) \
    F(OZNPO, text, 2) \
    F(SMEPO, text, 2)        /* "PP", "PV", or the journal row's type */ \
    F(CVUPO, long_number, 10) \
    F(CASPOZ, decimal, 16, 2) \
    F(CASPOP, decimal, 16, 2) \
    F(CASPOV, decimal, 16, 2) \
    F(ZBYPO, decimal, 16, 2) \
    F(ZBYPOR, decimal, 16, 2) \
    F(ZRUPO, logical) \
    F(STAPO, logical) \
    F(ANUPO, number, 8) \
    F(PRECN, number, 9) \
    F(CASTKAU, decimal, 14, 2) /* journal sum on the desk's own account */ \
    F(CASTKAS, decimal, 14, 2) /* and on its accounts of unidentified payments */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// A bank item whose journal rows on the bank account's accounts disagree with it.
namespace KONTRB {
// clang-format off
#define VORN_LIST(F) \
    F(ID, text, 11) \
    F(OBDPL, number, 6) \
    F(BANPL, text, 2) \
    F(SMEPL, text, 2)        /* "BP", "BV", or the journal row's type */ \
    F(CVUPL, number, 6) \
    F(CASPL, decimal, 16, 2) \
    F(ZBYPL, decimal, 16, 2) \
    F(ZBYPLR, decimal, 16, 2) \
    F(ZRUPL, logical) \
    F(STAPL, logical) \
    F(ANUPL, number, 8) \
    F(PRECN, number, 9) \
    F(CASTKAU, decimal, 14, 2) \
    F(CASTKAS, decimal, 14, 2)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// An invoice whose journal rows on its ledger account disagree with what it should have there.
namespace POMF {
// clang-format off
#define VORN_LIST(F) \
    F(ID, text, 11) \
    F(OBDOBI, number, 6) \
    F(TYP, text, 2) \
    F(DRUH, text, 2) \
    F(INTCIS, long_number, 10) \
    F(UCET, number, 8) \
    F(MD, decimal, 14, 2)    /* what the journal should hold */ \
    F(DAL, decimal, 14, 2) \
    F(UMD, decimal, 14, 2)   /* what it holds */ \
    F(UDAL, decimal, 14, 2)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// The report card: does each book agree with the general ledger? A unit's book balance is set against the balance of
/// its account in the general-ledger lines and the journal plus what still waits to be posted.
MemoryRows report_card(Kh& kh);
/// The grade of a card row from its counts and sums.
int grade(const Row& card_row);

/// Document by document, the disagreeing documents of one cash desk, bank account, or invoice account of a side.
MemoryRows check_cash_desk(Kh& kh, const QString& desk);
MemoryRows check_bank_account(Kh& kh, const QString& account);
MemoryRows check_invoices(Kh& kh, QChar side, int account);

/// Checks the unit of a card row and prints what disagrees, or says that nothing does.
void print_unit_check(Kh& kh, const Row& card_row);
/// Prints the graded rows of the card with their average grade.
void print_report_card(Kh& kh, const RowSet& card);

}
