#pragma once

#include "posting/tax_fields.h"

namespace vorn {

/// Proposes the bases and the tax of a document so that they add up to its total, as the user moves among them.
/// A breakdown that already matches the total is not disturbed.
class VatBreakdown {
public:
    /// Who pays the tax to whom.
    enum class Regime {
        Included,      ///< The total includes it.
        OnTop,         ///< The buyer assesses it on top of the total.
        ReverseCharge, ///< A sale whose tax the buyer declares, so the document shows none.
    };

    VatBreakdown(Row& row, const TaxFields& fields, VatRates rates, Regime regime, Decimal total)
        : row_(row), fields_(fields), rates_(rates), regime_(regime), total_(total) {}

    // These put the whole total into one part.
    void all_exempt();
    void all_at(VatRate rate);

    // These give one part what the others leave of the total.
    void propose_exempt();
    void propose_base(VatRate rate);
    void propose_advance();
    /// Computes the tax from its base.
    void propose_vat(VatRate rate);
    /// When the user is done: what is still missing becomes the advance, in whole crowns.
    void finish();

private:
    Decimal missing() const;
    bool matches() const { return missing().abs() <= TaxFields::tolerance; }
    void fill(VatRate rate, const Decimal& amount);

    Row& row_;
    const TaxFields& fields_;
    VatRates rates_;
    Regime regime_;
    Decimal total_;
};

}
