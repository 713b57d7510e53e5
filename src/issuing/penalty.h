#pragma once

#include "platform/xbase/memory_rows.h"

/// The customer's invoices that a penalty invoice or a VAT correction is made of, while it is typed.
namespace vorn::FAKT1 {
inline constexpr auto VYBER = fields::logical("VYBER"); ///< Charged.
inline constexpr auto ID = fields::text("ID", 11);      ///< Of the invoice in the book.
inline constexpr auto OBDFA = fields::number("OBDFA", 6);
inline constexpr auto DRUFA = fields::text("DRUFA", 2);
inline constexpr auto SBOFA = fields::number("SBOFA", 10);
inline constexpr auto INTCIS = fields::text("INTCIS", 10); ///< "OF-12": kind and book number.
inline constexpr auto CISFA = fields::long_number("CISFA", 10);
inline constexpr auto DUZPFA = fields::date("DUZPFA");
inline constexpr auto PRIFA = fields::date("PRIFA");
inline constexpr auto DATFA = fields::date("DATFA");
inline constexpr auto CASFA = fields::decimal("CASFA", 14, 2);
inline constexpr auto ZBYFA = fields::decimal("ZBYFA", 14, 2);
inline constexpr auto ZP_UHRADY = fields::text("ZP_UHRADY", 2); ///< "BA", "PO", "ZA" or "ÚČ"
inline constexpr auto C_UHRADY = fields::decimal("C_UHRADY", 14, 2);
inline constexpr auto D_UHRADY = fields::date("D_UHRADY");
inline constexpr auto DNU_PO = fields::number("DNU_PO", 4);
/// Three decimals, as the partner's, the document's and the stored rate have.
inline constexpr auto PROC_PEN = fields::decimal("PROC_PEN", 7, 3);
inline constexpr auto PENALE = fields::decimal("PENALE", 14, 5);

inline constexpr AnyField columns[] = {VYBER, ID,    OBDFA, DRUFA,     SBOFA,    INTCIS,   CISFA,  DUZPFA,   PRIFA,
                                       DATFA, CASFA, ZBYFA, ZP_UHRADY, C_UHRADY, D_UHRADY, DNU_PO, PROC_PEN, PENALE};
}

namespace vorn {

class Kh;

/// The six kinds of sanction: the text that the penalty editor offers and the printed invoice names.
inline constexpr std::array<const char*, 6> druhy_sankci{"% za den",  "% za měsíc (30 dnů)",  "% za rok (365 dnů)",
                                                         "Kč za den", "Kč za měsíc (30 dnů)", "Kč za rok (365 dnů)"};

/// The penalty of one late payment by the kind of sanction, in whole crowns; never below 0.
Decimal penalty_of(int kind, const Decimal& paid, int days_late, const Decimal& rate);

/// Recomputes a row's days late and penalty. `reset_rate` gives it the document's rate; an unticked row owes nothing.
void prepoc_radek(Row& row, int kind, const Decimal& document_rate, bool reset_rate);

/// The customer's issued invoices that no penalty invoice has charged yet, one row each, unticked.
std::vector<Row> vyhledat_fa(Kh& kh, const MemoryRows& rows, qint64 company_number, int kind, const Decimal& rate);

/// Fills a row from the issued invoice with that number, unless it belongs to another customer. False then.
bool take_invoice(Kh& kh, Row& row, qint64 customer, int kind, const Decimal& rate);

}
