/*
 * Keeps the verification state of credit notes and the notes of invoices. Each `of` copies values
 * out of an invoice row for editing, and the matching save writes them back through
 * `change_invoice`. The VAT period is decided only at saving, by comparing the period of the
 * chosen date with the invoice's own.
 */
#include "invoices/credit_notes.h"

#include "dictionary/faktury.h"
#include "frame/kh.h"
#include "frame/periods.h"
#include "invoices/invoice_record.h"
#include "posting/kinds.h"

namespace vorn {

using namespace FAKTURY;

CreditNoteState CreditNoteState::of(Kh& kh, const Row& invoice) {
    CreditNoteState shown{.stored = invoice[DOBROPIS], .state = invoice[DOBROPIS], .issued = invoice[PRIFA]};
    // The later of the two days: with a working date of 12 May and a credit note issued on 20 May,
    // 20 May is proposed.
    shown.proposed = std::max(kh.datum(), shown.issued);
    if (shown.stored == credit_note::unverified) {
        shown.date = shown.proposed;
        shown.shown_period = obdobi(shown.date);
    } else {
        shown.date = invoice[DOBROP_D];
        // Zero in DDOBDFA means that the VAT stays in the invoice's own period.
        shown.shown_period = invoice[DDOBDFA] != 0 ? invoice[DDOBDFA] : invoice[OBDFA];
    }
    return shown;
}

int CreditNoteState::period() const {
    return obdobi(date);
}

void CreditNoteState::state_chosen() {
    if (state == credit_note::verified && date.is_empty()) {
        date = proposed;
        shown_period = period();
    }
}

// Verification on the very day of issue is allowed, and an empty date is not judged.
bool CreditNoteState::is_before_issue() const {
    return state == credit_note::verified && !date.is_empty() && date < issued;
}

bool save_credit_note_state(Kh& kh, const QString& invoice_id, const CreditNoteState& chosen) {
    // A partner cannot confirm a credit note before it was issued, and its VAT would move into an earlier period.
    if (chosen.is_before_issue())
        return kh.refuse(kh.tx("Dobropis nelze ověřit ke dni před jeho vystavením") + " " + chosen.issued.to_text() +
                         ".");
    return change_invoice(kh, invoice_id, [&](Row& invoice) {
        const int before = invoice[DOBROPIS];
        invoice.set(DOBROPIS, chosen.state);
        if (chosen.state == credit_note::verified) {
            const int period = chosen.period();
            // An invoice of May verified in July gets July in DDOBDFA; verified in May or earlier,
            // it gets 0 and its own period.
            const bool later = period > invoice[OBDFA];
            invoice.set(DOBROP_D, chosen.date)
                .set(DDOBDFA, later ? period : 0)
                .set(DDPRIZ, later ? vat_return::other_period : vat_return::own_period);
            return;
        }
        invoice.set(DOBROP_D, Date());
        // An invoice that never was a credit note keeps the VAT return that it was given elsewhere.
        if (before != credit_note::none || chosen.state != credit_note::none)
            invoice.set(DDOBDFA, 0).set(DDPRIZ, vat_return::own_period);
    });
}

InvoiceNotes InvoiceNotes::of(const Row& invoice) {
    if (invoice[SMEFA] == invoice_side::received)
        return {.tip = invoice[TIP]};
    return {.tip = invoice[TIP], .blok = invoice[BLOK], .pozn = invoice[POZN]};
}

bool save_invoice_notes(Kh& kh, const QString& invoice_id, const InvoiceNotes& notes) {
    return change_invoice(kh, invoice_id, [&](Row& invoice) {
        invoice.set(TIP, notes.tip);
        // The side is tested again here because `InvoiceNotes::of` leaves both fields empty for a
        // received invoice, and writing them would erase what is stored.
        if (invoice[SMEFA] != invoice_side::received)
            invoice.set(BLOK, notes.blok).set(POZN, notes.pozn);
    });
}

}
