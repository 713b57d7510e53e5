#pragma once

#include "frame/rights.h"
#include "platform/xbase/declaration.h"
#include "posting/aktualni_obdobi.h"
#include "posting/remainder.h"
#include "posting/tax_fields.h"
#include "posting/zamkni_hkf.h"

namespace vorn {

/// The cash book and the bank book are kept by the same rules under different field names. This names them, so that
/// posting, pairing and unpairing are written once.
struct PaymentBook {
    /// The accounts that a desk or a bank account gives to receipts, or to expenses.
    struct Accounts {
        Field<int> reduced_vat;
        Field<int> basic_vat;
        Field<int> counter;
    };

    /// The book that a row of POKLADNA or PLATBY belongs to.
    static const PaymentBook& of(const Row& payment);

    /// The desks or bank accounts at which the logged-in user may enter payments, in the order of their codes: those
    /// that the list of the entry right names, or all when it names none.
    std::vector<Row> permitted_units(Kh& kh) const;
    /// The desk or the bank account of a payment.
    std::optional<Row> find_unit(Kh& kh, const Row& payment) const;
    /// The unit's current period, but never one before the payment's own.
    int posting_period(Kh& kh, const Row& payment) const;

    Book lock;
    /// The right to the list of all the book's payments; without it a user only reads it.
    Right browse_right;
    /// The right to enter payments; its list names the units that a user may enter them at.
    Right entry_right;
    /// The firm's current period of the book, in DOD.
    Field<int> firm_period;
    const TableDeclaration& table;
    const char* settled_by;
    const char* operation_name;
    const char* unknown_unit_message;
    /// A payment without an account of its own, of its label and its unit: the setting of the unit that lacks it.
    const char* no_account_message;

    /// Positive for a receipt, negative for an expense.
    Amounts (*amount)(const Row& payment);
    /// Which side a payment is on, also while it is typed. It reads the amount in the unit's currency first, and the
    /// crowns of a row that has only those; a payment without an amount yet counts as a receipt. Of a stored cash
    /// document, the label and identity follow `is_cash_receipt` instead, which calls one of no crowns an expense.
    bool (*is_receipt)(const Row& payment);
    /// The side of the tax document that the payment is: a receipt is a sale, an expense a purchase.
    QString tax_side_of(const Row& payment) const;
    /// The side of the invoices that the payment may pay: a receipt pays issued ones.
    QString invoice_side_of(const Row& payment) const;
    /// Why the payment's own side cannot be posted: it has no account, which its unit's setting gives. Nothing when it
    /// has one.
    std::optional<QString> lacks_account(const Row& payment) const;
    /// Whether a correction changed what a payment's posting is made of, its amount or its taxes, so that the posting
    /// may no longer fit it: only then is the user asked to correct the posting.
    bool posting_may_differ(const Row& read, const Row& corrected) const;
    /// "P1-17", "B1-5/001"
    QString (*label)(const Row& payment);
    int (*current_period)(Kh& kh, const QString& unit, PeriodFor purpose);
    /// Whether the tax document of a received payment can be issued and printed for a stored payment.
    bool (*has_tax_document)(const Row& payment);
    /// The refusals of that tax document: the payment is gone, or it is not one that has the document.
    const char* tax_document_missing;
    const char* no_tax_document;
    /// A crown payment shows its crowns in the currency columns too, so that one layout serves every unit.
    Row (*in_currency_columns)(Row payment);
    /// The layout of the list's print of the payments it shows.
    const char* list_layout;

    Field<QString> id;
    Field<QString> unit;
    AnyField number;
    Field<Date> date;
    Field<int> period;
    Field<QString> type;
    Field<qint64> variable_symbol;
    Field<int> account;
    Field<int> centre;
    Field<QString> currency;
    Field<Decimal> rate;
    // The invoice that it paid last.
    Field<int> invoice_number;
    Field<QString> invoice_kind;
    Field<int> invoice_period;
    /// Left open through a period closing, which moved it to the account of unidentified payments.
    Field<bool> passed_closing;
    const Remainder& remainder;
    const TaxFields& tax;

    const TableDeclaration& units;
    Field<QString> unit_code;
    Field<int> unit_account;
    Field<int> unit_centre;
    Field<bool> unit_is_foreign;
    Field<QString> unit_currency;
    Accounts receipts;
    Accounts expenses;
};

extern const PaymentBook cash_book;
extern const PaymentBook bank_book;

/// The number of a bank item is its statement's number times this, plus its place on the statement.
inline constexpr int items_per_statement = 1000;

}
