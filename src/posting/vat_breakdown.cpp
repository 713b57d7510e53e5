/*
 * Fills the exempt amount, the bases, the taxes and the advance of one document row so that they
 * reach its total. The regime decides whether tax counts towards that total. The propose methods
 * fill one part at a time, and finish puts what is left into the advance.
 */
#include "posting/vat_breakdown.h"

namespace vorn {

void VatBreakdown::all_exempt() {
    fields_.clear_amounts(row_);
    row_.set(fields_.cas0, total_);
}

void VatBreakdown::all_at(VatRate rate) {
    fields_.clear_amounts(row_);
    fill(rate, total_);
}

void VatBreakdown::propose_exempt() {
    if (matches())
        return;
    // The advance is emptied first so that its amount moves into the exempt part.
    row_.set(fields_.zaloha, 0);
    row_.add(fields_.cas0, missing());
}

void VatBreakdown::propose_base(VatRate rate) {
    // Tax left over from another kind of document must not count towards a reverse-charge sale.
    const bool bases_only = regime_ != Regime::Included;
    if ((total_ - fields_.parts(row_, bases_only)).abs() <= TaxFields::tolerance)
        return;
    row_.set(fields_.zaloha, 0).set(fields_.base(rate), 0).set(fields_.vat(rate), 0);
    // The parts are summed after this rate's own were zeroed: a total of 1000 with 200 exempt
    // leaves 800.
    fill(rate, total_ - fields_.parts(row_, bases_only));
}

void VatBreakdown::propose_advance() {
    row_.add(fields_.zaloha, missing());
}

void VatBreakdown::propose_vat(VatRate rate) {
    row_.set(fields_.vat(rate), regime_ == Regime::ReverseCharge ? 0 : rates_.vat_on(row_[fields_.base(rate)], rate));
}

void VatBreakdown::finish() {
    if (!matches())
        row_.set(fields_.zaloha, (row_[fields_.zaloha] + missing()).rounded());
}

Decimal VatBreakdown::missing() const {
    return total_ - fields_.parts(row_, regime_ == Regime::OnTop);
}

// At 21 %, 121 becomes 100 and 21 if tax is included. Otherwise the base is the whole 121.
void VatBreakdown::fill(VatRate rate, const Decimal& amount) {
    if (regime_ == Regime::Included) {
        const auto [base, vat] = rates_.split(amount, rate);
        row_.set(fields_.base(rate), base).set(fields_.vat(rate), vat);
    } else {
        row_.set(fields_.base(rate), amount);
        propose_vat(rate);
    }
}

}
