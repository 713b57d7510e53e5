#pragma once

#include "frame/tiskw.h"
#include "generalledger/ledger_selection.h"
#include "platform/base/date.h"
#include "platform/xbase/memory_rows.h"
#include "statements/vykaz.h"

namespace vorn {

class Kh;
class LedgerReader;

/// One row of a computed statement, as the corrections edit it, the forms print it and the exports write it. The P
/// columns keep the values as they were computed, so that what the user changed can be seen and stored as differences.
namespace VYKAZ_RADEK {
// clang-format off
#define VORN_LIST(F) \
    F(RADEK, number, 5) \
    F(PORADI, number, 3)  /* running number from 1 */ \
    F(OZN, text, 6) \
    F(NAZEV, text, 60) \
    F(R_SUM, logical) \
    F(TZ, number, 3)      /* underlined rows above this one */ \
    F(TS, number, 3)      /* page of the form */ \
    F(PASIVA, logical)    /* a row of the liabilities */ \
    F(SLEDOVANE, decimal) F(STARY, decimal) \
    F(BRUTTO, decimal) F(KOREKCE, decimal) F(NETTO, decimal) \
    F(PSLED, decimal) F(PSTARY, decimal) F(PBRUTTO, decimal) F(PKOREKCE, decimal) F(PNETTO, decimal)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// The statements of a business, in the order in which the form offers them.
enum class Sestava { VP = 1, VZ, RP, RZ, CF, DP };
QString sestava_code(Sestava sestava);

/// The previous year's column.
enum class MinulyRok { Zadne = 1, KeKonciRoku, ZaStejneObdobi };
/// How the amounts are shown.
enum class Castky { VKorunach = 1, VTisicich, TisZaokr };

/// What the statements form asks.
struct StatementChoice {
    /// From the year's first period to the later of the sub-ledgers' lowest current period and the last document's.
    static StatementChoice proposed(Kh& kh);

    Sestava sestava = Sestava::VP;
    NumberRange periods;
    NumberRange centres{0, every_centre};
    QString job_mask = "*";
    MinulyRok roky = MinulyRok::Zadne;
    Castky castky = Castky::VKorunach;
    bool anglicky = false;
    bool bez_data = false; ///< Leave the print date and time out.
    bool bez_nul = false;  ///< Leave the rows without amounts out of print.
    Date d_sestaveno;
    QString khtext;

    bool is_profit_and_loss() const { return sestava == Sestava::VP || sestava == Sestava::VZ; }
    bool is_balance_sheet() const { return sestava == Sestava::RP || sestava == Sestava::RZ; }
};

/// The key under which the user's corrections of a statement are kept, for its own and for the previous column.
struct CorrectionKey {
    QString typ;
    NumberRange own;
    std::optional<NumberRange> previous;
};

/// A statement computed from the ledger, summed by its template.
struct ComputedStatement {
    Sestava sestava;
    bool with_previous = false;
    MemoryRows rows{VYKAZ_RADEK::columns};
    Vykaz vykaz;
    StatementTotals totals;
    /// Balance sheets: the first row of the liabilities. Elsewhere above every row.
    int first_liability = 9999;
    CorrectionKey key;
    /// What the layout prints besides the rows.
    std::vector<std::pair<QString, Value>> values;

    bool is_balance_sheet() const { return sestava == Sestava::RP || sestava == Sestava::RZ; }
    /// "V1", "V2", "R1", "R2" or "CF": which columns the corrections show.
    QString kind() const;
    QString layout() const;
    /// The value columns, each with its computed copy.
    std::vector<std::pair<Field<Decimal>, Field<Decimal>>> corrected_columns() const;
};

/// Computes a profit and loss statement, a balance sheet or a cash flow. Nothing when it could not, having said why.
std::optional<ComputedStatement> compute_statement(Kh& kh, const StatementChoice& choice);
/// Sums the rows anew after a change, and the totals with them.
void prepocet(ComputedStatement& statement, Prompts& prompts);
/// Takes the present values as those computed, against which the corrections are kept.
void take_computed_copies(ComputedStatement& statement);

/// Prints the statement; with "bez_nul" only the rows that have an amount, or a mark that keeps them.
void print_statement(Kh& kh, const ComputedStatement& statement, const StatementChoice& choice);
/// Writes all rows of the statement to a spreadsheet file; true only when the file was written.
bool export_statement(Kh& kh, const ComputedStatement& statement, const QString& file);

/// The last day of a period YYYYMM.
Date posl_den(int period);

}
