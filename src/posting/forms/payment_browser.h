#pragma once

#include "posting/forms/document_windows.h"
#include "posting/payment.h"
#include "ui/lists/browser.h"

namespace vorn {

/// The list of the stored payments of one book, of the cash desks or of the bank accounts, of all or of the open ones:
/// opening a payment, posting it whole or in part, and pairing it with one invoice. The two lists differ in their
/// columns, filters and prints, and in how they post a payment.
class PaymentBrowser : public Browser {
protected:
    /// The picker of the invoice that a payment pays, given its side and the payment's variable symbol.
    using InvoicePicker = std::optional<Row> (*)(Kh& kh, const QString& side, qint64 variable_symbol);

    PaymentBrowser(Station& station, const PaymentBook& book, bool unposted_only, const char* not_found,
                   InvoicePicker pick_invoice);

    /// The payment of the book, not loaded yet.
    virtual std::unique_ptr<Payment> payment() = 0;
    /// Posts the listed payment, wholly or the part that the user asks for.
    virtual void oductovat(const Row& row, bool part) = 0;

    /// The stored payment, which a posting or pairing decides on, not the list's copy.
    std::optional<Row> stored(const Row& row);
    /// The stored payment loaded, or nothing after telling the user it is gone.
    std::unique_ptr<Payment> loaded(const Row& row);
    /// Whether the current row may be posted in part or paired.
    bool settles() const;
    bool unposted_only() const { return unposted_only_; }
    void refuse_missing() const;

    void vyber(const Row& row) override;
    void open(const Row& row, DocumentMode mode);
    /// "Otevřít platbu", and for a user who may write "Opravit".
    void open_menu(const Row& row);
    /// Shows the posting of the payment or posts it, as the list and the payment call for.
    void zauctovat(const Row& row);
    void cast(const Row& row);
    void sparovat_fa(const Row& row);
    /// " Daň.d.": the tax document of the current payment, enabled where the book's rule gives it one.
    Control& tax_document_button();
    void tisk_ddpl(const Row& row);

    /// One of the prints that " Tisk" offers.
    struct ListPrint {
        const char* name;
        std::function<void()> print;
    };
    /// " Tisk": offers the list's prints, runs the one chosen and gives the focus back to the list.
    void tisk(const std::vector<ListPrint>& prints);

    const PaymentBook& book_;

private:
    bool unposted_only_;
    const char* not_found_;
    InvoicePicker pick_invoice_;
};

}
