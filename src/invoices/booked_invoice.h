#pragma once

#include "posting/faktura.h"

namespace vorn {

/// One row of the list of an invoice's payments and write-offs.
struct InvoicePayment {
    QString text;
    QString kind; ///< ZPLATBA of the pairing.
    QString payment_id;
    QString operation_id;
};

/// A booked invoice as its window shows it: looked at, given a narrow VAT edit, or corrected in full with its journal
/// lines brought into line.
class BookedInvoice {
public:
    enum class Mode { Vat, Correction };

    BookedInvoice(Kh& kh, const QString& invoice_id, Mode mode);

    bool is_received() const;
    bool is_correction() const { return mode_ == Mode::Correction; }
    bool was_advance() const { return was_advance_; }

    /// Loads the invoice again from the book; edits are lost.
    void reload();

    /// Its pairings; one row "žádné úhrady" when there are none.
    std::vector<InvoicePayment> payments() const;
    int payment_count() const;

    // Recalculations after the user changed one of these.
    void currency_amount_changed();
    void rate_changed();
    void crown_amount_changed();
    void currency_chosen();
    /// Whether the crown amount is entered, and the one in the currency follows from it.
    bool crowns_lead() const;

    /// Takes the name, the company and VAT numbers and, unless the present account is one of the partner's, the
    /// first account and the specific symbol from the address book.
    void partner_changed();
    /// The partner's six accounts, for the choice of one; empty when the partner is unknown.
    QStringList partner_accounts() const;
    void account_chosen(const QString& account);
    /// Takes the kind's advance flag and, after asking, its account. False when the kind is unknown.
    bool kind_chosen();

    /// Stores the court flag at once, after asking. False when the user declines or the record is locked.
    bool set_court_flag(bool at_court);
    /// Undoes the pairing of a row of `payments`, and loads the invoice again.
    void unpair(const InvoicePayment& payment);

    /// Stores the VAT breakdown and the few flags that the VAT edit allows, through the three-way merge. False after a
    /// "Ne", with the invoice as stored and the other edits laid over it.
    bool save_vat();
    /// Stores the correction with the journal lines brought into line, all or nothing, through the three-way merge.
    bool save_correction();

    Faktura faktura;
    /// Releases the invoice from its offset on saving.
    bool uvolnit = false;

private:
    /// Brings the journal lines into line with the change of the invoice from `before` to `after`.
    void rewrite_journal(const Row& before, const Row& after);
    void delete_own_postings();
    void derive_settled_flag(Row& invoice) const;

    Kh& kh_;
    QString id_;
    Mode mode_;
    bool was_advance_ = false;
};

}
