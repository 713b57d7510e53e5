#pragma once

#include <QString>
#include <vector>

namespace vorn {

class Kh;

/// An invoice that a stored payment was paired with, as the window of one payment lists it.
struct PairedInvoice {
    QString text;       ///< "FO-OF-12 Kč: 1 200,00 Novák"; "???" in front for an invoice that is gone
    QString invoice_id; ///< Empty when the invoice is gone.
};

/// The pairings of a cash document or a bank item, in the order they were stored.
std::vector<PairedInvoice> paired_invoices(Kh& kh, const QString& payment_id);

/// After a stored payment's description changed: its journal lines take the new text, except those with a text of
/// their own where the firm keeps such texts.
void rewrite_journal_texts(Kh& kh, const QString& document_id, const QString& text);

}
