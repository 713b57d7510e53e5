#pragma once

#include "platform/base/date.h"
#include "platform/xbase/declaration.h"
#include "platform/xbase/memory_rows.h"

/// One cash expense or received invoice of a supplier who is a natural person.
namespace vorn::POM {
// clang-format off
#define VORN_LIST(F) \
    F(obdobi, number, 6) \
    F(pf, text, 1)              /* P a cash expense, F a received invoice */ \
    F(druh, text, 2)            /* the desk, or the kind of invoice */ \
    F(intcis, long_number, 10)  /* the number in the cash book, or the book number */ \
    F(typpo, text, 1) \
    F(datum, date)              /* of the expense, or of the invoice's last payment */ \
    F(cislo, long_number, 10)   /* variable symbol */ \
    F(castka, decimal, 12, 2)   /* in crowns */ \
    F(castka_cm, decimal, 12, 2) /* in the foreign currency */ \
    F(kurs, decimal, 10, 3) \
    F(mena, text, 3) \
    F(popis1, text, 30) \
    F(popis2, text, 30) \
    F(cfm, long_number, 10) \
    F(ico, number, 10) \
    F(dic, text, 14) \
    F(nazev1, text, 30) \
    F(nazev2, text, 30) \
    F(ulice, text, 30) \
    F(PSC, number, 5) \
    F(mesto, text, 30)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

namespace vorn {

class Kh;

/// What the report of purchases from natural persons looks at.
struct NaturalPersonsRequest {
    Date from;
    Date to;
    bool cash = true;
    bool invoices = true;
};

/// The purchases from natural persons in a range of dates, by partner and date. A split cash document counts once:
/// its head only with what its reported parts leave of it.
MemoryRows natural_person_purchases(Kh& kh, const NaturalPersonsRequest& request);

/// Prints the report, or with a file writes its rows there. False, after a notice, when there is nothing to report or
/// the file was not written.
bool print_natural_persons(Kh& kh, const NaturalPersonsRequest& request, const QString& file = {});

}
