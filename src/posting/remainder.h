#pragma once

#include "platform/xbase/row.h"
#include "posting/currency.h"

namespace vorn {

/// Where a table keeps the part of a document that is not yet posted, paired or paid. It has the document's sign.
struct Remainder {
    /// Of a domestic document the crowns count twice, whatever its currency field holds.
    Amounts of(const Row& document) const;
    /// The document is settled exactly when nothing is left in crowns nor in its currency.
    void set(Row& document, const Amounts& left) const;
    void reduce(Row& document, const Amounts& by) const { set(document, of(document) - by); }

    Field<bool> is_foreign;
    Field<Decimal> crowns;
    Field<Decimal> currency;
    Field<bool> is_settled;
};

extern const Remainder cash_remainder;
extern const Remainder bank_remainder;
extern const Remainder invoice_remainder;

/// The whole amount of a row of FAKTURY.
Amounts invoice_amount(const Row& invoice);
/// Whether a row of FAKTURY has nothing left to pay: what is open in its own currency is nothing, or is of the other
/// sign than its amount, as when it was paid twice over.
bool has_nothing_to_pay(const Row& invoice);

/// How far the payment orders made so far cover a row of FAKTURY, booked or staged, in crowns or in its currency: one
/// rule for the order windows and the list of invoices for orders. PLCFA with CPLFA 0 or the whole amount is ordered
/// in full; else CPLFA is the part ordered, also beside PLCFA, as a staged invoice ordered in part keeps them when it
/// is booked.
struct OrderedSoFar {
    bool in_full = false;
    Decimal part;
};
OrderedSoFar ordered_so_far(const Row& invoice);

}
