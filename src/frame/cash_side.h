#pragma once

namespace vorn {

class Row;

/// Whether a stored cash document is a receipt: it received crowns. A document of no crowns is an expense, as its
/// label and its identity ("PP" or "PV") have it in every installation and earlier year.
bool is_cash_receipt(const Row& document);

/// Whether a cash document being typed is a receipt: it is unless an expense has been typed, read in the desk's
/// currency first and in crowns where a row has only those, so that a document without an amount yet pays issued
/// invoices. The cash book's `PaymentBook::is_receipt` answers so. Both rules agree on a document with crowns.
bool is_cash_receipt_as_typed(const Row& document);

}
