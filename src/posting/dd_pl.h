#pragma once

#include "platform/xbase/declaration.h"
#include "platform/xbase/row.h"

// clang-format off

/// The tax document for a received advance payment, while it is filled in and printed.
namespace vorn::DD_PL {
#define VORN_LIST(F) \
    F(TYP, number, 1)            /* an AdvanceDocumentKind */ \
    F(CISLO, long_number, 10) \
    F(AFM_FCIS, long_number, 10) /* 0 for a customer typed by hand */ \
    F(AFM_FNA1, text, 40) \
    F(AFM_FNA2, text, 40) \
    F(AFM_FULI, text, 30) \
    F(AFM_FOBE, text, 30) \
    F(AFM_FPSC, number, 5) \
    F(AFM_FICO, number, 8) \
    F(AFM_FDIC, text, 14) \
    F(AFM_FSULI, text, 40)       /* the registered office */ \
    F(AFM_FSOBE, text, 40) \
    F(VARS, long_number, 10) \
    F(DUZP, date)                /* of the payment, and so of the taxable supply */ \
    F(DVYST, date) \
    F(POZN, text, 72)            /* the heading */ \
    F(CASTKA, decimal) \
    F(CASTKAM, decimal) \
    F(MENA, text, 3) \
    F(KURS, decimal, 8, 3) \
    F(CAS0, decimal) \
    F(CAS1, decimal) \
    F(CAS2, decimal) \
    F(DAN1, decimal) \
    F(DAN2, decimal)
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

// clang-format on

namespace vorn {

class Kh;

enum class AdvanceDocumentKind { TaxDocument = 1, DebitNote, CreditNote };

/// The document of a row of POKLADNA or PLATBY. A payment that has none yet is offered the firm's next number.
Row dd_pl_of(Kh& kh, const Row& payment);
/// Fills in the customer from a row of AFM.
void take_customer(Row& dd_pl, const Row& partner);
void print_dd_pl(Kh& kh, const Row& dd_pl);
/// Stores the kind, the partner, the date of issue and the heading with the payment, which takes its number from the
/// firm's series the first time. False, with a message, when the payment is locked or gone.
bool store_dd_pl(Kh& kh, const Row& payment, const Row& dd_pl);

}
