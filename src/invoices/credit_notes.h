#pragma once

#include "platform/base/date.h"

#include <QString>

namespace vorn {

class Kh;
class Row;

/// DOBROPIS of an invoice: whether the partner has confirmed a credit note.
namespace credit_note {
inline constexpr int none = 0;
inline constexpr int unverified = 1;
inline constexpr int verified = 2;
}

/// What the credit-note dialog shows of an invoice, and what the user chooses there.
struct CreditNoteState {
    /// The stored state, with the working date or, when that is earlier, the credit note's own date proposed for an
    /// unverified credit note.
    static CreditNoteState of(Kh& kh, const Row& invoice);

    /// The VAT period shown: that of the date.
    int period() const;
    bool date_enabled() const { return state == credit_note::verified; }
    /// "Ověřený" chosen without a date takes the proposed one.
    void state_chosen();
    /// Verified on a day before the credit note was issued.
    bool is_before_issue() const;

    int stored = credit_note::none;
    int state = credit_note::none;
    Date date;
    int shown_period = 0;
    /// The credit note's own date, before which it cannot be verified.
    Date issued;
    Date proposed;
};

/// Stores the chosen state under the invoice's record lock. A verified credit note dated in a later period moves its
/// VAT into that period. False, having said so, when the record cannot be locked or the date of verification lies
/// before the credit note's own.
bool save_credit_note_state(Kh& kh, const QString& invoice_id, const CreditNoteState& chosen);

/// The notes of an invoice. Only an issued one has a block and a note to its receivable.
struct InvoiceNotes {
    static InvoiceNotes of(const Row& invoice);

    QString tip;
    QString blok;
    QString pozn;
};

/// Stores the notes under the invoice's record lock; false, having said so, when it cannot be locked.
bool save_invoice_notes(Kh& kh, const QString& invoice_id, const InvoiceNotes& notes);

}
