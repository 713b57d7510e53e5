#pragma once

/// The letters and numbers by which the tables tell kinds of documents apart.
namespace vorn {

/// DTYP and STYP of a journal line.
namespace document_type {
inline constexpr auto cash = "PO";
inline constexpr auto bank = "BA";
inline constexpr auto received_invoice = "FD";
inline constexpr auto issued_invoice = "FO";
inline constexpr auto write_off = "UC"; ///< Also a return to the ledger, and DRFPO of a payment posted directly.
inline constexpr auto offset = "ZA";
}

/// SMEFA of an invoice or an invoice kind.
namespace invoice_side {
inline constexpr auto received = "D";
inline constexpr auto issued = "O";
}

/// SMEDD of a kind of tax document.
namespace tax_side {
inline constexpr auto purchase = "N";
inline constexpr auto sale = "P";
}

/// TYPPO of a cash document and TYPPL of a bank item.
namespace payment_type {
inline constexpr auto invoice = "F";
inline constexpr auto tax_document = "D";
inline constexpr auto universal = "U";
inline constexpr auto split = "R"; ///< The head of a split cash document.
// These two name a voucher while it is entered or printed; its rows are stored under their own types.
inline constexpr auto bulk_receipt = "H";
inline constexpr auto summary_expense = "S";
}

/// ZPLATBA of a pairing and ZPUFA of an invoice: what settled it.
namespace settled_by {
inline constexpr auto cash = "P";
inline constexpr auto bank = "B";
inline constexpr auto write_off = "U";
inline constexpr auto offset = "Z";
}

/// DDPRIZ: which VAT return takes a tax document.
namespace vat_return {
inline constexpr int own_period = 0;
inline constexpr int other_period = 1;
inline constexpr int supplementary = 2;
}

}
