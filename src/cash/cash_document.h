#pragma once

#include "posting/paired_invoices.h"
#include "posting/pokladna.h"

namespace vorn {

/// One stored cash document in its own window. It is looked at, with only its type, tax and variable symbol to
/// correct, or corrected wholly; then the balances of the desk's later documents follow its amount.
class CashDocument {
public:
    CashDocument(Kh& kh, QString id, bool correction);

    /// False when the document is gone.
    bool nacti();
    bool is_correction() const { return correction_; }
    bool is_foreign() const { return pokladna[POKLADNA::CIZMPO]; }

    /// The desk's balance after the document, in its currency.
    Decimal caspokm() const;
    std::vector<PairedInvoice> faktury() const;
    /// The users whom the document names: the one who entered it and those who signed it.
    std::vector<int> persons() const;

    /// After the receipt or the expense was typed in the document's currency.
    void amount_typed(const Field<Decimal>& typed);
    void rate_typed();
    /// A partner found in the address book gives his name and VAT id.
    void partner_chosen(const Row& partner);

    /// Stores what this window changed, and says what the user is to correct by hand. False when nothing was stored:
    /// refused and told, or the user kept another station's values, which the document then holds with the other
    /// edits laid over them.
    bool uloz();
    /// Undoes a pairing with an invoice, and loads the document again.
    void rozparovat(const QString& invoice_id);

    Pokladna pokladna;

private:
    bool store_correction();
    bool propagate_balance(const Row& corrected);
    bool adjust_head(const Row& part, const Row& before);

    Kh& kh_;
    QString id_;
    bool correction_;
    /// The amounts as they were before the last one was typed.
    Row shown_amount_;
    /// The document as it was read, against which a correction tells whether its amounts or taxes changed.
    Row read_;
};

}
