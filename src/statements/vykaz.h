#pragma once

#include "platform/xbase/row_set.h"
#include "statements/statement_tables.h"

namespace vorn {

class Prompts;

/// The amounts of a statement's rows, beside VR::RADEK and VR::R_SUM.
namespace VYKAZ {
inline constexpr auto SLEDOVANE = fields::decimal("SLEDOVANE"); ///< The period of a profit and loss or cash flow.
inline constexpr auto BRUTTO = fields::decimal("BRUTTO");
inline constexpr auto KOREKCE = fields::decimal("KOREKCE");
inline constexpr auto NETTO = fields::decimal("NETTO");
inline constexpr auto STARY = fields::decimal("STARY"); ///< The previous period of any statement.
}

/// The result, the total assets and the total liabilities of a statement, each also for the previous period.
struct StatementTotals {
    Decimal zisk;
    Decimal zisk_min;
    Decimal aktiva;
    Decimal aktiva_min;
    Decimal pasiva;
    Decimal pasiva_min;
};

/// Completes a financial statement: adds its rows into their sum rows on seven levels, as its template says.
class Vykaz {
public:
    /// Takes over the sums of a template. Additions of one level are made in the order of `template_rows`.
    void nacti_vykaz(const StatementTemplate& statement, const std::vector<Row>& template_rows);

    /// Computes every sum row anew, in place. A row that is missing is reported and the rest is still summed.
    StatementTotals spocti_vykaz(RowSet& statement, Prompts& prompts) const;

private:
    struct Addition {
        int row;
        int sum_row;
        bool subtracts;
    };

    bool is_balance_sheet() const { return statement_.rad_aktiva != 0; }

    StatementTemplate statement_{};
    std::vector<Addition> additions_; ///< Level by level.
};

}
