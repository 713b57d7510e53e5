#pragma once

#include "platform/xbase/memory_rows.h"

/// The item lines of an issued document while it is being typed, printed or stored.
namespace vorn::ZBOZI {
inline constexpr auto ZCIS = fields::number("ZCIS", 3);              ///< Price-list number, 0 for none.
inline constexpr auto ZNAZ = fields::text("ZNAZ", 40);               ///< Goods or service.
inline constexpr auto ZMNO = fields::decimal("ZMNO", 10, 3);         ///< Quantity; 0 makes the price the amount.
inline constexpr auto ZCEN = fields::decimal("ZCEN", 10, 2);         ///< Unit price, with or without VAT by DODF.DDPHF.
inline constexpr auto ZJME = fields::text("ZJME", 4);                ///< Unit.
inline constexpr auto ZSAZ = fields::decimal("ZSAZ", 5, 2);          ///< VAT rate in per cent.
inline constexpr auto ZCASTKAB = fields::decimal("ZCASTKAB", 16, 2); ///< Amount without VAT.
inline constexpr auto ZDAN = fields::decimal("ZDAN", 16, 2);         ///< VAT of the line.
inline constexpr auto ZCASTKA = fields::decimal("ZCASTKA", 16, 2);   ///< Amount with VAT.
inline constexpr auto ZALOHA = fields::text("ZALOHA", 1);         ///< "Z" deducts an advance; its amounts are negative.
inline constexpr auto CHK_ZALOHA = fields::logical("CHK_ZALOHA"); ///< The grid's tick for ZALOHA.
inline constexpr auto PRECN = fields::long_number("PRECN", 10);   ///< The prepared item's record in VSTUP, 0 for none.
/// The line's own record in OPISY_ZB, which stays with it through edits and merges; 0 for a line typed since.
inline constexpr auto ZREC = fields::long_number("ZREC", 10);

inline constexpr AnyField columns[] = {ZCIS, ZNAZ,    ZMNO,   ZCEN,       ZJME,  ZSAZ, ZCASTKAB,
                                       ZDAN, ZCASTKA, ZALOHA, CHK_ZALOHA, PRECN, ZREC};
}

namespace vorn {

struct Firm;
class Table;

/// How a document's lines are priced and its totals rounded: the firm's invoicing settings and the document's terms.
struct PricingRules {
    bool prices_with_vat = false;  ///< DODF.DDPHF
    bool keep_vat_hellers = false; ///< DODF.DZAOKRD: crown VAT is not rounded to whole crowns
    int due_decimals = 0;          ///< DODF.DZAOKRC
    bool reverse_charge = false;   ///< of the document
    bool credit_note = false;      ///< OTYP 3: totals and print lines are negated
    QString currency;              ///< empty, "Kč" or "CZK" for crowns
    Decimal rate = 1;              ///< crowns for `unit` of the currency
    Decimal unit = 1;
    Decimal reduced_rate = 15; ///< cfsd1
    Decimal basic_rate = 21;   ///< cfsd2
    std::array<Decimal, 3> reduced_rates{15, 14, 10};
    std::array<Decimal, 3> basic_rates{21, 20, 19};

    bool in_crowns() const;
    void take_rates(const Firm& firm);
};

/// What the lines of a tax invoice or a proforma come to.
struct IssuedTotals {
    // Crowns: bases of the ordinary lines at 0, in the reduced and in the basic class; the same of the advance lines.
    Decimal scenb0, scenb1, scenb2, zcenb0, zcenb1, zcenb2;
    Decimal sdan1, sdan2; ///< VAT of the document by class
    Decimal zdan1, zdan2; ///< VAT of the advance lines by class
    Decimal sd1, sd2;     ///< the rate printed for each class
    // Document currency.
    Decimal zaklad_cm, dph_cm, zaloha_cm, dphz_cm, zaokrouhleni_cm, kuhrade_cm;
    Decimal kuhrade; ///< crowns
    Decimal total;   ///< before rounding, in the document currency
    /// The crown advances before reverse charge drops them from the stored bases.
    Decimal advances_crowns;
    // Stored in OPISY.
    Decimal ocas0, ocas1, ocas2, odan1, odan2;
    QString tx_kurs;
};

/// 0 or a rate of the current or the previous pair, as a line or a price-list item may have.
bool is_offered_rate(const Firm& firm, const Decimal& rate);
/// 0 or any of the six configured rates.
bool is_configured_rate(const Firm& firm, const Decimal& rate);

/// An empty line has no name, no quantity and no price.
bool is_used_line(const Row& line);
/// The record of the last used line that is not deleted; the lines up to it are those of the document.
int used_lines(const RowSet& lines);
bool is_advance_line(const Row& line);

/// The amount of a line: its price when the quantity is 0, else quantity × price in hellers.
Decimal line_value(const Row& line);
/// The rule that keeps a line's amounts current while it is typed. It leaves the VAT to `prepocet`, except on an
/// advance line, whose VAT is always what lies between its two amounts.
void recompute_line(Row& line, const PricingRules& rules);

/// A line kept in the price list for later invoices, without a number; the price list's own window numbers it.
void save_to_price_list(Table& prices, const Row& line);

/// Recomputes every used line's amounts and the document's totals. The VAT is taxed rate by rate, so that the order of
/// the lines never matters.
IssuedTotals prepocet(RowSet& lines, const PricingRules& rules);
/// The used lines as the document prints them: negated for a credit note.
std::vector<Row> print_lines(const RowSet& lines, const PricingRules& rules);

}
