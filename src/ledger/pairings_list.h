#pragma once

#include "platform/xbase/declaration.h"
#include "platform/xbase/row.h"

#include <vector>

namespace vorn {

class Kh;

/// What the pairings browse lists beside each pairing: its invoice and its payment.
namespace PLF1 {
// clang-format off
#define VORN_LIST(F) \
    F(DRUFA, text, 2) \
    F(SBOFA, long_number, 10) \
    F(CISFA, long_number, 10) \
    F(CFMFA, long_number, 10) \
    F(AD1FA, text, 30) \
    F(AD2FA, text, 30) \
    F(CASFA, decimal, 14, 2) \
    F(PRIFA, date) \
    F(DATFA, date) \
    F(DRUPL, text, 2)         /* the bank account or desk of the payment, "ZA" for an offset */ \
    F(CVUPL, long_number, 10) /* its number in its book */ \
    F(CISPL, long_number, 10) \
    F(CASPL, decimal, 14, 2) \
    F(ADRPL, text, 30)        /* the payment's name, or what the payment is */ \
    F(UCTPL, text, 30) \
    F(DATPL, date)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// Fills the invoice and the payment of one pairing. A write-off or an offset lowers no payment, so its paid amount
/// shows as 0; a payment or an invoice that has gone is named as such.
void complete_pairing(Kh& kh, Row& listed, const Row& pairing);

/// Which of a pairing's documents to open, and why it cannot be opened: the identity, or a message.
struct PairingDocument {
    QString id;
    QString refusal;
};
PairingDocument pairing_payment(Kh& kh, const Row& pairing);
PairingDocument pairing_invoice(Kh& kh, const Row& pairing);

/// Prints the listed pairings.
void tisk_sparovani(Kh& kh, SchemaPointer schema, const std::vector<Row>& listed);

}
