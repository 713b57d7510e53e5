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
// The invoice's bases and VAT as booked, the unpaid share in per cent and the VAT corrections of a VAT correction.
inline constexpr auto CASFA0 = fields::decimal("CASFA0", 14, 2);
inline constexpr auto CASFA1 = fields::decimal("CASFA1", 14, 2);
inline constexpr auto CASFA2 = fields::decimal("CASFA2", 14, 2);
inline constexpr auto DANFA1 = fields::decimal("DANFA1", 14, 2);
inline constexpr auto DANFA2 = fields::decimal("DANFA2", 14, 2);
inline constexpr auto PODIL = fields::decimal("PODIL", 10, 2);
inline constexpr auto DPH_PUV = fields::decimal("DPH_PUV", 14, 2);
inline constexpr auto DPH_OPR1 = fields::decimal("DPH_OPR1", 14, 2);
inline constexpr auto DPH_OPR2 = fields::decimal("DPH_OPR2", 14, 2);
/// The stored row that the row was loaded from; below 0 the mark that a row typed since keeps through a save.
inline constexpr auto REC = fields::long_number("REC", 10);

inline constexpr AnyField columns[] = {VYBER,    ID,     OBDFA,    DRUFA,   SBOFA,    INTCIS,    CISFA,
                                       DUZPFA,   PRIFA,  DATFA,    CASFA,   ZBYFA,    ZP_UHRADY, C_UHRADY,
                                       D_UHRADY, DNU_PO, PROC_PEN, PENALE,  CASFA0,   CASFA1,    CASFA2,
                                       DANFA1,   DANFA2, PODIL,    DPH_PUV, DPH_OPR1, DPH_OPR2,  REC};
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

/// The days in which the payments that a penalty invoice charges were received.
struct PaymentDates {
    Date from;
    Date to;
};

/// The customer's issued invoices that no penalty invoice has charged yet, one row each, unticked. With payment dates,
/// one ticked row for each payment of such an invoice received in them.
std::vector<Row> vyhledat_fa(Kh& kh, const MemoryRows& rows, qint64 company_number, int kind, const Decimal& rate,
                             const std::optional<PaymentDates>& paid = {});

/// The part of an invoice still unpaid, in per cent, from its amount and its open balance; a credit note by its own
/// sign.
Decimal unpaid_share(const Decimal& amount, const Decimal& open);
/// The VAT as booked and its correction by the unpaid share.
void recompute_correction(Row& row);
/// Adds the customer's issued invoices still open that the rows lack, by company number or, without one, by the
/// partner's number; then recomputes every row and drops those with neither VAT nor number.
void vyhledat_neuhrazene(Kh& kh, MemoryRows& rows, qint64 company_number, qint64 customer);
/// Fills the kind, the book number and the bases and VAT of a row from its invoice in the book.
void complete_from_book(Kh& kh, Row& row);

/// Fills a row from the issued invoice with that number, unless it belongs to another customer. False then.
bool take_invoice(Kh& kh, Row& row, qint64 customer, int kind, const Decimal& rate);

}
