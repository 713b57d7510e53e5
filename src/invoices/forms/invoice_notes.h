#pragma once

#include <QString>

namespace vorn {

class Kh;

// Two small dialogs over one booked invoice. Each answers whether it stored anything.
/// Whether the partner has confirmed a credit note, and on which day.
bool fmods_dobropis(Kh& kh, const QString& invoice_id);
/// The invoice's note and, for an issued invoice, its receivable block and the note to the receivable.
bool fmpozn_fa(Kh& kh, const QString& invoice_id);

}
