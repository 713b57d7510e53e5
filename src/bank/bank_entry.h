#pragma once

#include "posting/banka.h"
#include "posting/posting_proposal.h"

namespace vorn {

struct BankItemType {
    const char* letter; ///< A `payment_type`.
    const char* name;
};

/// The one unsaved item of the manual bank entry, typed from a statement of one account. A refused save leaves it as
/// it was typed; one that succeeds starts the next item on the same account, with its date and, on a foreign-currency
/// account, its rate.
class BankEntry {
public:
    /// Starts on the firm's main account.
    explicit BankEntry(Kh& kh);

    /// Starts a fresh item; on the first permitted account when that code is not one.
    void novy_radek(const QString& account_code);
    /// Those that the firm may enter.
    std::vector<BankItemType> types() const;
    bool is(const char* type) const { return banka[PLATBY::TYPPL] == type; }
    bool is_foreign() const { return banka[PLATBY::CIZMPL]; }

    const QString& account_name() const { return account_name_; }
    // The account's balance before and after the item, in its currency, as they stood when the item was begun.
    Decimal stav_poc() const { return stav_poc_; }
    Decimal stav_kon() const { return stav_poc_ + banka[PLATBY::CASPLM]; }

    /// Whether the date typed lies in the account's entry period, into which the item goes.
    bool date_fits() const;
    /// Dates the item on the last day of its entry period.
    void take_period_end();

    /// After a change of the amount, the rate, the VAT or the type: the crowns and the posting follow.
    void prepocet();
    /// Chooses the row of FAKTURY that the item pays, or none. The item takes the invoice's remainder where it is in
    /// the account's currency, and its symbol, partner and bank account.
    void choose_invoice(const std::optional<Row>& invoice);
    std::optional<Row> paid_invoice() const;

    /// Proposes the posting, which the save then writes as the user leaves it.
    void uctovat();
    bool uctovano() const { return posting_.is_made(); }
    /// The item will be saved unposted.
    void drop_posting();

    enum class Outcome { Saved, Refused, NoAmount, WrongPosting };
    /// Any refusal has been shown.
    Outcome uloz();
    /// The identity of the item saved last, and of the invoice that it paid.
    const QString& saved_id() const { return saved_id_; }
    const QString& paid_invoice_id() const { return paid_id_; }

    Banka banka;

private:
    void start_on(const Row& account);
    bool writes_posting() const;
    Outcome check();
    bool check_tax_document();
    bool store();

    Kh& kh_;
    PostingProposal posting_{kh_, banka};
    QString account_name_;
    Decimal stav_poc_;
    Date posledni_datum_;
    QString id_fa_;
    /// The invoice as it was when chosen, so that a payment by another station meanwhile is noticed.
    std::optional<Row> chosen_invoice_;
    QString saved_id_;
    QString paid_id_;
};

}
