#pragma once

#include "platform/base/value.h"

namespace vorn {

class Kh;
class Row;

/// The key by which data older than record identities name a document by its place in a book: a prefix of two
/// letters, the period in six places, the code of the desk, account or invoice kind, and the number in six digits.
QString natural_key(const QString& prefix, int period, const QString& code, qint64 number);
/// Of a row of POKLADNA: "PP" for a receipt, "PV" for an expense.
QString cash_key(const Row& document);
/// Of a row of PLATBY: "BP" incoming, "BV" outgoing.
QString bank_key(const Row& item);
/// Of a row of FAKTURY: "FD" received, "FO" issued.
QString invoice_key(const Row& invoice);

/// Gives new identities to the copies of issued documents, the cash documents, the bank items and the invoices of
/// data in the older layout, and points the journal and the pairings at them by their natural keys. It stops before
/// relinking when identities or keys repeat; the identities given stay.
void dopln_id(Kh& kh);

/// A value as trimmed text: "10,50" for a fraction, "15" for a whole number, "ANO" or "NE", the date as dd.mm.yyyy.
QString alltstr(const Value& value);

}
