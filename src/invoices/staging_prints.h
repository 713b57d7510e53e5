#pragma once

#include "platform/xbase/declaration.h"

/// One match of a variable symbol among the staged and the booked invoices.
namespace vorn::POMVS1 {
// clang-format off
#define VORN_LIST(F) \
    F(POR, long_number, 10)    /* record of the staged invoice */ \
    F(RVARS, long_number, 10)  /* its variable symbol */ \
    F(RCAST, decimal, 14, 2)   /* its amount in crowns */ \
    F(RADR1, text, 30)         /* its partner */ \
    F(TYP, text, 10)           /* "Sborník" for a booked match, "Pořízení" for a staged one */ \
    F(OBDOBI, number, 6)       /* period of a booked match */ \
    F(DRUH, text, 2)           \
    F(SBORNIK, number, 10)     /* book number of the match */ \
    F(CASTKA, decimal, 14, 2)  \
    F(ADR1, text, 30)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// The posting of the staged invoices summed by side, kind, account and centre.
namespace vorn::DOKPOM {
// clang-format off
#define VORN_LIST(F) \
    F(SMEFA, text, 1)     \
    F(DRUFA, text, 2)     \
    F(UCET, number, 8)    \
    F(STR, number, 3)     \
    F(MD, decimal, 16, 2) \
    F(DAL, decimal, 16, 2) \
    F(NAZ_UCT, text, 30)  \
    F(NAZ_STR, text, 20)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// What the register of VAT payers says of a staged invoice's supplier.
namespace vorn::OVERENI {
// clang-format off
#define VORN_LIST(F) \
    F(ID, text, 11)          \
    F(OBDFA, number, 6)      \
    F(DRUFA, text, 2)        \
    F(SBOFA, number, 6)      \
    F(CISFA, long_number, 10) \
    F(PRIFA, date)           \
    F(DUZPFA, date)          \
    F(CFMFA, long_number, 10) \
    F(AD1FA, text, 30)       \
    F(AD2FA, text, 30)       \
    F(DIC, text, 14)         \
    F(DIC1, text, 10)        /* without "CZ" */ \
    F(CASFA, decimal, 14, 2) \
    F(UCTFA, text, 23)       \
    F(XPREDC, long_number, 10) \
    F(XUCET, long_number, 10) \
    F(XBANKA, number, 4)     \
    F(OVERENO, logical)      /* the register answered */ \
    F(NESPOLEH, logical)     /* an unreliable payer */ \
    F(UCET_OK, logical)      /* the account is among those the payer published */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

namespace vorn {

class Kh;
class MemoryRows;
class RowSet;
class Staging;

/// The prints and checks of a staging list before its invoices are booked. None changes a staged invoice. Each is
/// asked for and printed here; the rows are given apart, for the tests.
namespace staging_prints {

/// Which staged invoices a print takes.
enum class Selection { All, Numbered, TickedAndNumbered, Ticked };

/// The list of staged invoices, those whose VAT does not add up marked "!*".
MemoryRows list_rows(Kh& kh, const Staging& staging);
void opis(Kh& kh, Staging& staging);

/// Every match of each staged invoice's variable symbol in the book and among the other staged ones.
MemoryRows duplicate_rows(Kh& kh, const Staging& staging);
void duplicates(Kh& kh, const Staging& staging);

MemoryRows turnover_rows(Kh& kh, const Staging& staging);
void turnovers(Kh& kh, const Staging& staging);

/// Routing sheets of the chosen invoices; an invoice that fails its check stops them before anything is printed.
bool pruvodky(Kh& kh, Staging& staging, Selection selection);

/// Asks the register about the suppliers of the chosen invoices and prints its answers.
MemoryRows register_rows(Kh& kh, const Staging& staging, Selection selection);
void overeni_platcu(Kh& kh, Staging& staging, Selection selection);
void print_register(Kh& kh, const RowSet& rows, const QString& description = "zadané faktury");
/// Asks the register about the suppliers of rows of OVERENI that name their VAT id and account, and marks each row with
/// what it says. The staging's check and the payment orders' check both go through it.
MemoryRows ask_register(Kh& kh, const MemoryRows& rows);

}

}
