#pragma once

#include "dictionary/pokladna.h"
#include "posting/payment.h"

namespace vorn {

/// A cash document: one receipt or expense at one desk, a row of POKLADNA.
///
/// A desk's book is its rows in record order, each holding the balance before it. The parts of a split document name
/// their head in IDH; only the head carries a balance and takes a number.
class Pokladna final : public Payment {
public:
    explicit Pokladna(Kh& kh) : Payment(kh, cash_book) {}

    bool nacti(const QString& id) override;
    /// Its desk is known, it has an amount on one side, the desk does not go below zero, and a tax document's kind and
    /// taxes fit its side and amount.
    bool zkontroluj() override;
    /// A new document takes the next number unless it has one, and moves the desk's counter and balance. Saving a
    /// stored one touches neither.
    bool uloz() override;
    Verdict zapsat_novy(Transaction& transaction) override;

    /// The next number of the document's series at its desk.
    int nasl_cislo() const;
    bool is_part() const { return !row[POKLADNA::IDH].isEmpty(); }
    /// The desk's balance after this document; 0 for a part.
    Amounts balance_after() const;
    /// Of a split document: leaves open on the head what its stored parts do not cover. False when the head is gone.
    bool akt_rozepsany();

private:
    bool check_tax_document();
    bool store_new();
    /// The document keeps reverse-charge lines: a tax document of such a kind, marked so.
    bool keeps_reverse_charge() const;
    void with_tax(Row& wanted) const override;
    void derive(Row& fields) const override;
    std::map<QString, EditState::Entries> lists(bool stored) const override;
    void take_stored_lists(const EditMerge& merge) override;
    void write_lists(const EditMerge& merge) override;
    /// The lines that a save of the document writes.
    ReverseChargeLines reverse_charge_lines() const;
};

/// The amount of a cash document that its taxes explain: the receipt or the expense, as it holds only one of them.
Decimal taxed_amount(const Row& document);

/// The name of a user who signs a document; empty for 0.
QString jmeno_uz(Kh& kh, int user);

}
