#pragma once

#include "posting/banka.h"
#include "posting/paired_invoices.h"

namespace vorn {

/// One stored bank item in its own window. It is looked at, with only its tax, variable symbol and description to
/// correct, or corrected wholly; then the account's balance follows its amount.
class BankItem {
public:
    BankItem(Kh& kh, QString id, bool correction);

    /// False when the item is gone.
    bool nacti();
    bool is_correction() const { return correction_; }
    bool is_foreign() const { return banka[PLATBY::CIZMPL]; }
    std::vector<PairedInvoice> faktury() const { return paired_invoices(kh_, id_); }

    /// After the amount in the item's currency or the rate was typed: the crowns follow, and so does the remainder of
    /// an item that nothing was posted or paired from yet.
    void amount_typed();
    /// After the remainder of a crown item was typed.
    void remainder_typed();

    /// Stores what this window changed, and says what the user is to correct by hand. False when nothing was stored:
    /// refused and told, or the user kept another station's values, which the item then holds with the other edits
    /// laid over them.
    bool uloz();
    /// Undoes a pairing with an invoice, and loads the item again.
    void rozparovat(const QString& invoice_id);

    Banka banka;

private:
    bool store_correction();

    Kh& kh_;
    QString id_;
    bool correction_;
    /// The amounts as they were before the last one was typed.
    Amounts shown_;
    /// The item as it was read, against which a correction tells whether its amount or taxes changed.
    Row read_;
};

}
