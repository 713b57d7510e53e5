#pragma once

#include "platform/xbase/row.h"
#include "posting/vat_rates.h"

namespace vorn {

/// A kind of tax document, from DANDOK. Of an unknown code everything is false or empty.
struct TaxKind {
    static TaxKind find(Kh& kh, const QString& code);

    bool exists = false;
    QString name = {};
    bool is_purchase = false;
    bool vyp_dph = false; ///< The buyer assesses the tax on top of the price, as for goods from the EU.
    bool pdp_ano = false; ///< The reverse charge may apply.
    std::optional<VatRate> usual_rate = {};
};

/// Where a table keeps the VAT breakdown of its documents, so that one set of rules serves all books.
struct TaxFields {
    /// Parts that miss the document's total by no more than this count as matching it.
    static constexpr int tolerance = 1;

    const Field<Decimal>& base(VatRate rate) const { return rate == VatRate::Reduced ? cas1 : cas2; }
    const Field<Decimal>& vat(VatRate rate) const { return rate == VatRate::Reduced ? dan1 : dan2; }

    Decimal bases(const Row& row) const { return row[cas0] + row[cas1] + row[cas2]; }
    /// What the breakdown adds up to. Tax assessed on top of the price is no part of the document's total.
    Decimal parts(const Row& row, bool vyp_dph) const;

    void clear_amounts(Row& row) const;
    /// Whether two rows differ in any amount of the breakdown.
    bool amounts_differ(const Row& one, const Row& other) const;
    /// The kind, the amounts and the choice of a return.
    void copy(const Row& from, Row& to) const;
    /// A regular return of the document's own period, or of none, is stored as no special choice.
    void normalise_return(Row& row, int own_period) const;

    Field<QString> ddd;
    Field<Decimal> cas0; ///< Without VAT.
    Field<Decimal> cas1;
    Field<Decimal> dan1;
    Field<Decimal> cas2;
    Field<Decimal> dan2;
    Field<Decimal> zaloha; ///< An advance or a rounding rest, which does not enter the return.
    Field<int> priznani;
    Field<int> obdobi;
};

/// Also of the rows of split and summary vouchers.
extern const TaxFields cash_tax;
extern const TaxFields bank_tax;
/// Also of staged invoices.
extern const TaxFields invoice_tax;
/// Of DANE_ID.
extern const TaxFields other_document_tax;

}
