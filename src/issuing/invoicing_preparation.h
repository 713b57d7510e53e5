#pragma once

#include "frame/verdict.h"
#include "issuing/item_lines.h"

namespace vorn {

class Kh;
class TiskFa;
struct PreparedGroup;

/// The items of one customer stored for invoicing, as the page "Uloženo" lists them.
namespace ULOZENO {
inline constexpr auto VYBER = fields::logical("VYBER");
inline constexpr auto PRECN = fields::long_number("PRECN", 10); ///< The item's record in VSTUP.
inline constexpr auto ZCIS = fields::long_number("ZCIS", 10);   ///< The proforma's number, 0 for none.
inline constexpr auto ZNAR = fields::text("ZNAR", 40);
inline constexpr auto ZMNO = fields::decimal("ZMNO", 10, 3);
inline constexpr auto ZCEN = fields::decimal("ZCEN", 10, 2);
inline constexpr auto ZJME = fields::text("ZJME", 4);
inline constexpr auto ZSAZ = fields::decimal("ZSAZ", 5, 2);
inline constexpr auto ZCASTKA = fields::decimal("ZCASTKA", 16, 2); ///< The stored amount with VAT.
}

/// One group of unbilled items: a customer and a proforma number, as the picker of "Auto" lists them.
namespace SUMVSTUP {
inline constexpr auto ZCFM = fields::long_number("ZCFM", 10);
inline constexpr auto ZCIS = fields::long_number("ZCIS", 10);
inline constexpr auto FNA1 = fields::text("FNA1", 30);
inline constexpr auto FNA2 = fields::text("FNA2", 30);
inline constexpr auto FOBE = fields::text("FOBE", 30);
}

/// Items delivered to a customer and invoiced later: collected in VSTUP, once plainly or after a proforma, and turned
/// into one tax invoice per group of a customer and a proforma number.
namespace invoicing_preparation {

/// The amounts of an entry line from its quantity, price and rate; an advance mark plays no part here.
void recompute(Row& line, const PricingRules& rules);

/// Appends to VSTUP, unbilled, each line that has a name, a quantity or a price, under the customer and the proforma
/// number (0 for none). One save; answers how many were stored.
int store(Kh& kh, qint64 customer, qint64 proforma, const RowSet& lines);
/// Stores the lines under the proforma just printed and moves the advance series past its number, in one save. The
/// series never goes back, also when a later proforma moved it on meanwhile.
int store_with_proforma(Kh& kh, TiskFa& proforma, qint64 customer, const RowSet& lines);

/// The customer's unbilled items, in record order, none marked.
MemoryRows stored_items(Kh& kh, qint64 customer);
/// The listed items whose records still belong to the customer, as entry lines in list order; their records are
/// deleted. The others are left stored.
std::vector<Row> reload(Kh& kh, qint64 customer, const std::vector<Row>& listed, const PricingRules& rules);
/// Deletes the records of the listed items that still belong to the customer; answers how many.
int remove(Kh& kh, qint64 customer, const std::vector<Row>& listed);

bool has_unbilled(Kh& kh);
/// Every customer and proforma number with unbilled items, ascending, with the customer's name and town.
MemoryRows groups(Kh& kh);
/// The group's items as the invoice's lines, in record order, each recomputed by the invoice's rules and naming its
/// item.
std::vector<Row> invoice_lines(Kh& kh, qint64 customer, qint64 proforma, const TiskFa& invoice);
/// Marks as billed by the invoice of that number exactly the items that the invoice's lines were drawn from: not an
/// item whose line the user deleted, nor one stored meanwhile. Inside the caller's save of the invoice, which it
/// refuses, in words naming them, when another station billed one of those items meanwhile or took it back out of
/// the preparation: nothing is marked then, and the invoice is not to be stored.
Verdict mark_billed(Kh& kh, const PreparedGroup& group, const RowSet& lines, qint64 invoice);

}
}
