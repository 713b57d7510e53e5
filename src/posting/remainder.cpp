/*
 * Reads and writes the open part of cash, bank and invoice rows through one set of fields per
 * table, so the same arithmetic serves all three. Invoices are also judged by comparing the open
 * or ordered part with their whole amount.
 */
#include "posting/remainder.h"

#include "dictionary/faktury.h"
#include "dictionary/platby.h"
#include "dictionary/pokladna.h"

namespace vorn {

constexpr Remainder cash_remainder{POKLADNA::CIZMPO, POKLADNA::ZBYPO, POKLADNA::ZBYPOM, POKLADNA::ZRUPO};
constexpr Remainder bank_remainder{PLATBY::CIZMPL, PLATBY::ZBYPL, PLATBY::ZBYPLM, PLATBY::ZRUPL};
constexpr Remainder invoice_remainder{FAKTURY::CIZMFA, FAKTURY::ZBYFA, FAKTURY::ZBYFAM, FAKTURY::ZRUFA};

Amounts Remainder::of(const Row& document) const {
    return {document[crowns], document[document[is_foreign] ? currency : crowns]};
}

void Remainder::set(Row& document, const Amounts& left) const {
    document.set(crowns, left.crowns).set(currency, document[is_foreign] ? left.currency : left.crowns);
    // Must follow the writes above, because it reads the new remainder back from the row.
    document.set(is_settled, of(document).is_zero());
}

Amounts invoice_amount(const Row& invoice) {
    return {invoice[FAKTURY::CASFA], invoice[invoice[FAKTURY::CIZMFA] ? FAKTURY::CASMFA : FAKTURY::CASFA]};
}

bool has_nothing_to_pay(const Row& invoice) {
    const Decimal open = invoice_remainder.of(invoice).currency;
    const Decimal whole = invoice_amount(invoice).currency;
    // An invoice of 100 with -20 open is overpaid, while one of -100 with -100 open is still to be
    // settled.
    return open.is_zero() || (open < 0) != (whole < 0);
}

OrderedSoFar ordered_so_far(const Row& invoice) {
    using namespace FAKTURY;
    const Decimal part = invoice[CPLFA];
    const Decimal amount = invoice_amount(invoice).currency;
    // Without PLCFA even a CPLFA equal to the whole amount is reported as a part.
    if (invoice[PLCFA] && (part.is_zero() || part == amount))
        return {.in_full = true, .part = amount};
    return {.in_full = false, .part = part};
}

}
