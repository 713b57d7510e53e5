#pragma once

#include "platform/base/date.h"
#include "platform/xbase/declaration.h"
#include "platform/xbase/memory_rows.h"
#include "platform/xbase/selection.h"

#include <optional>

namespace vorn {

class Kh;

/// The columns that the unpaid invoices add to those of FAKTURY: the partner as the address book knows him, the
/// invoice's place in the book, and what the several shapes compute.
namespace NEPL {
inline constexpr auto FICO = fields::long_number("FICO", 10);  ///< The address book's IČO, else the invoice's.
inline constexpr auto ADRESA = fields::text("ADRESA", 30);     ///< The partner's name in capitals.
inline constexpr auto FPRIOR = fields::number("FPRIOR", 1);    ///< The partner's priority, 0 without one.
inline constexpr auto RECN = fields::number("RECN", 8);        ///< The place among the open invoices; 0 when staged.
inline constexpr auto KLIC = fields::text("KLIC", 30);         ///< The key of the partner that a listing groups on.
inline constexpr auto DNY_SPL = fields::number("DNY_SPL", 3);  ///< Days from issue to due date.
inline constexpr auto DNY_PO = fields::number("DNY_PO", 6);    ///< Days overdue at the chosen date.
inline constexpr auto KC_PO = fields::decimal("KC_PO", 16, 2); ///< What is overdue at the chosen date.
inline constexpr auto ZAPLACENO = fields::decimal("ZAPLACENO", 16, 2);
inline constexpr auto PODIL = fields::decimal("PODIL", 10, 2);     ///< The open share of the invoice, in per cent.
inline constexpr auto DANFA1O = fields::decimal("DANFA1O", 14, 2); ///< The open share of the VAT at each rate.
inline constexpr auto DANFA2O = fields::decimal("DANFA2O", 14, 2);
inline constexpr auto POCET = fields::number("POCET", 8);
}

/// The open balances of one partner, or of one invoice, by how long they are overdue.
namespace POMFF {
// clang-format off
#define VORN_LIST(F) \
    F(CISLO, long_number, 10)   /* the partner's number, or his IČO */ \
    F(ADRESA, text, 30) \
    F(DATFA, date) \
    F(ZBYFA, decimal, 16, 2) \
    F(FICO, long_number, 10) \
    F(SKUP1, decimal, 15, 2)    /* not yet due */ \
    F(SKUP1A, decimal, 15, 2)   /* 1 to 5 days overdue */ \
    F(SKUP2, decimal, 15, 2)    /* up to 30 days */ \
    F(SKUP3, decimal, 15, 2)    /* up to 90 */ \
    F(SKUP4, decimal, 15, 2)    /* up to 180 */ \
    F(SKUP5, decimal, 15, 2)    /* up to 360 */ \
    F(SKUP6, decimal, 15, 2)    /* longer */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// One condition of the unpaid-invoice report: off, or a value or a range of them.
struct UnpaidCondition {
    bool on = false;
    ValueRange values;

    bool admits(const Value& value) const { return !on || values.contains(value); }
};

/// What the user asks of the unpaid-invoice report of one side.
struct UnpaidChoice {
    enum Shape { Overview = 1, WithAddresses, ByCentres, Totals, InsolvencyBasis, Ageing, AgeingByDays };
    enum Sort { ByDueDate = 1, ByPartner, ByName, ByIco, BySymbol };

    /// The start values of the dialog.
    static UnpaidChoice starting(Kh& kh, const QString& side);

    QString side; ///< "D" received, "O" issued.
    UnpaidCondition period;
    UnpaidCondition due;
    UnpaidCondition symbol;
    bool by_kinds = false;
    QString kinds;
    bool by_accounts = false;
    QString accounts;
    UnpaidCondition partner;
    bool by_text = false;
    QString text;
    UnpaidCondition centre;
    UnpaidCondition priority;
    bool by_ico = false;
    qint64 ico = 0;
    bool crowns = true;
    bool foreign = true;
    bool advances = false;
    bool sued = true; ///< Only of customers.
    bool staged = false;
    bool as_at = false; ///< The state at the end of `as_at_period`, in place of now.
    int as_at_period = 0;
    Date day; ///< The date of the ageing, when not at the end of a period.
    int shape = Overview;
    int sort = ByDueDate;
    bool landscape = false;
    bool qpdnu = false;
    int qpdnus = 1;
    Date datum_po;
    bool excel = false; ///< Spreadsheet cells formatted by their type.
};

/// The unpaid invoices that meet the choice, with the columns of NEPL, in the book's order and then the staged ones.
struct UnpaidSelection {
    MemoryRows rows;
    QString podmp;
    Date as_at;
    bool foreign = false; ///< Some invoice is in a foreign currency.
};

/// Nothing when the choice was refused, after its message, or when no invoice was saved up to the chosen period.
std::optional<UnpaidSelection> select_unpaid(Kh& kh, const UnpaidChoice& choice);

/// What one shape prints, and what it exports.
struct UnpaidReport {
    QString layout;
    MemoryRows rows;
    /// Empty when the shape writes no file.
    std::optional<MemoryRows> exported;
    /// The address book, and the centres, are joined to the rows for the layout.
    bool with_partner = false;
    bool with_centre = false;
    /// Without its rows, which are those of the report.
    UnpaidSelection selection;
};

/// The report of the chosen shape and sort; nothing as `select_unpaid`.
std::optional<UnpaidReport> unpaid_report(Kh& kh, const UnpaidChoice& choice);
/// The day that the report is computed and headed at: the last day of the period asked for, or the day chosen.
Date unpaid_as_at(const UnpaidChoice& choice);
/// Prints the report, or, with a file, writes it there. False when nothing was printed or written.
bool tiskni_nepl(Kh& kh, const UnpaidChoice& choice, const QString& file = {});

/// Where an open balance falls by the days it is overdue; `days_by_five` splits off the first five.
const Field<Decimal>& ageing_column(int days, bool days_by_five);
/// The open part of an invoice, in per cent within 0 to 100, by the rule of the tax on bad debts.
Decimal open_share(const Decimal& amount, const Decimal& open);

}
