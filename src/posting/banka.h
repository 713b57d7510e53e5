#pragma once

#include "dictionary/platby.h"
#include "posting/payment.h"

namespace vorn {

/// A bank item: one movement on a statement of one of the firm's accounts, a row of PLATBY.
class Banka final : public Payment {
public:
    explicit Banka(Kh& kh) : Payment(kh, bank_book) {}

    bool nacti(const QString& id) override;
    /// A new item gets its period and the next number of the statement `cvupl3`, and moves the account's balance. With
    /// ZRUPL set it is stored as having nothing left to post. Saving a stored item touches none of this.
    bool uloz() override;
    Verdict zapsat_novy(Transaction& transaction) override;

    /// The next number on a statement. Statements are numbered anew each year; this is the year of the item's period.
    int cvumax(const QString& account, int statement) const;
    /// The period that a new item gets: its account's entry period, or that of its date when that is later.
    int new_period() const;

    /// The number of the statement.
    int cvupl3 = 0;

private:
    bool store_new();
    void with_tax(Row& wanted) const override;
    void derive(Row& fields) const override;
};

}
