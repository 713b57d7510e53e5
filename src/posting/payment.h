#pragma once

#include "posting/document.h"
#include "posting/hlaknif.h"
#include "posting/payment_book.h"

namespace vorn {

/// What a cash document and a bank item have in common: money received or paid, which stays open until it is posted to
/// accounts or paired with invoices.
class Payment : public Document {
public:
    /// False, and an empty new document, when no row has that identity.
    virtual bool nacti(const QString& id) = 0;
    /// Whether the document may be stored as it stands; the reason why not is left in `kontrola_chyba`. Every save
    /// runs it, of a new document and of a stored one alike.
    virtual bool zkontroluj() { return kontrola_chyba.clear(), true; }
    /// Stores the document: a stored one as `store_stored` does. False when it fails the check (which has been shown),
    /// when its desk or bank account is unknown, when its row is gone, or when the user kept another station's values.
    virtual bool uloz() = 0;
    /// Inside the caller's transaction: stores a new document as `uloz` does, after the check, and tells this
    /// station's lists once it commits. It shows nothing: a refusal answers its words, to be told once the transaction
    /// has ended.
    virtual Verdict zapsat_novy(Transaction& transaction) = 0;
    /// Stores only the type, the VAT breakdown and the variable symbol, after the check, through the merge with what
    /// other stations stored meanwhile. False when the check fails or the row is gone or locked, which has been shown,
    /// and when the user kept another station's values (`kept_theirs`).
    bool uloz_dph();
    /// Stores a stored document whole through the merge, after the check; `follow` writes inside the save what follows
    /// from the change. False as for `uloz_dph`.
    bool store_stored(const StoredSave& how = {});

    /// Positive for a receipt, negative for an expense.
    const PaymentBook& book() const { return book_; }
    Amounts amount() const { return book_.amount(row); }
    Amounts remainder() const { return book_.remainder.of(row); }
    bool is_receipt() const { return book_.is_receipt(row); }
    bool is_tax_document() const;
    /// Of its desk or bank account.
    int current_period(PeriodFor purpose = PeriodFor::Posting) const;

    /// Proposes the posting in `doklad`: the own line, a tax document's whole VAT, and the rest on the counter-account.
    /// By default that is the unit's account and the whole amount; a part is signed like the document.
    bool uctovat(std::optional<Decimal> part = {}, const std::optional<Assignment>& counter = {});
    /// Writes `doklad` into the journal as one operation of the saved document, and lowers its remainder by `posted`.
    void post(const PostingLocks& locks, const Amounts& posted, const PostingTime& time = {});

    /// Pairs the document with an invoice, asking what becomes of a difference. A new document is saved with the
    /// pairing, and not at all when the user cancels.
    bool sparovat(const Row& invoice);
    /// Undoes the pairing with an invoice, after asking. The document is loaded again.
    bool rozparovat(const QString& invoice_id);

protected:
    Payment(Kh& kh, const PaymentBook& book);

    const TableDeclaration& home() const override { return book_.table; }
    bool load_by_id(const QString& id);
    /// A document in crowns holds its crowns in its currency fields too.
    void derive(Row& fields) const override;
    /// Gives a new document the account, the centre and the currency of its unit.
    void take_from_unit(const Row& unit);
    /// What else `uloz_dph` writes of the fields with the tax; of the whole document, what it derives.
    virtual void with_tax(Row& wanted) const = 0;

    const PaymentBook& book_;
};

}
