#pragma once

#include <QString>

namespace vorn {

class Faktura;
class Kh;
class RowSet;

/// The posting of a staged tax invoice: the receivable, the VAT of each class, the revenue of each price-list account
/// and centre, and the balance on the kind's pre-posting account. Nothing when the kind is missing.
void propose_issued_posting(Kh& kh, Faktura& invoice, const RowSet& lines, bool credit_note);

/// Loads a staged tax invoice with that proposal, for the user to confirm. False when it is gone or its kind is
/// missing.
bool propose_staged_posting(Kh& kh, Faktura& invoice, const QString& id, const RowSet& lines, bool credit_note);

}
