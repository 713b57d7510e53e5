/*
 * Keeps the income-tax worksheet as a constant table and picks from it the rows that an account
 * may be assigned to. The group in each row serves two ends: it is the print group, and it tells
 * which rows raise or lower the tax basis.
 */
#include "masterdata/income_tax_rows.h"

namespace vorn {
namespace {

// The table and the selection by account class share these two constants, so a group renumbered
// here changes in both.
constexpr int raising_group = 4;
constexpr int lowering_group = 6;

// Callers get the rows in this order. The result, the subtotals and the tax rows have groups of
// their own, so selecting group 4 or 6 never returns a sum.
constexpr IncomeTaxRow worksheet[] = {
    {1, "Třída 6 třída 5 - účetní zisk/ztráta", 1},
    {2, "Náklady účtované ve skupině 59", 2},
    {10, "Výsledek hodpodaření", 3},
    {20, "Částky neoprávněně zkracující příjmy - §23 odst.3 a) bod 1...", raising_group},
    {30, "Částky zvyšující výsledek podle §23 odst.3) body 3-13...", raising_group},
    {40, "Náklady neuznané za výdaje k dosažení,... podle §24 a §25", raising_group},
    {50, "Rozdíl: účetní odpisy-daňové odpisy >0", raising_group},
    {60, "Úprava základu daně při likvidaci", raising_group},
    {62, "Ostatní částky zvyšující základ DP", raising_group},
    {70, "Mezisoučet ř.20 až ř.62", 5},
    {100, "Příjmy, které nejsou předmětem daně podle §18 odst.2", lowering_group},
    {101, "Příjmy, které nejsou předmětem daně - neziskovky", lowering_group},
    {110, "Příjmy osvobozené podle §19", lowering_group},
    {111, "Částky snižující HV podle §23 odst.3 b)", lowering_group},
    {112, "Částky, o které lze snížit HV podle §23 odst.3 c)", lowering_group},
    {120, "Příjmy nezahrnované do základu daně - §23 odst.4 a)", lowering_group},
    {130, "Příjmy nezahrnované do základu daně - §23 odst.4 b)", lowering_group},
    {140, "Příjmy nezahrnované do základu daně - mimo §23 odst.4 a),b)", lowering_group},
    {150, "Rozdíl: daňové odpisy-účetní odpisy >0", lowering_group},
    {160, "Částky, o které daňové náklady přesahují náklady v účetnictví", lowering_group},
    {161, "Úprava základu daně při likvidaci", lowering_group},
    {162, "Ostatní částky snižující základ DP", lowering_group},
    {170, "Mezisoučet ř.100 až ř.162", 7},
    {200, "Základ daně před úpravou ř.10 + ř.70 - ř.170", 8},
    {270, "Základ daně (bez odečtů) po zaokrouhlení", 9},
    {280, "Sazba daně v %", 10},
    {290, "Daň z příjmu", 11},
};

/// The account's list names the costs that the law does not accept more briefly than the worksheet.
constexpr IncomeTaxRow unaccepted_costs{40, "*** Daňově neuznatelné náklady ***", raising_group};

}

// The span points at the static table, so it stays valid for the whole run and nothing is copied.
std::span<const IncomeTaxRow> income_tax_worksheet() {
    return worksheet;
}

// Class 5 gives the six rows 20 to 62, with row 40 replaced by its shorter wording under the same
// number and group. Class 6 gives the twelve rows 100 to 162.
std::vector<IncomeTaxRow> income_tax_rows(int account_class) {
    constexpr int costs = 5;
    constexpr int revenues = 6;
    // Groups in the table start at 1, so 0 matches no row and any other class gets an empty list.
    const int group = account_class == costs ? raising_group : account_class == revenues ? lowering_group : 0;
    std::vector<IncomeTaxRow> rows;
    for (const IncomeTaxRow& row : worksheet)
        if (row.group == group)
            rows.push_back(row.number == unaccepted_costs.number ? unaccepted_costs : row);
    return rows;
}

}
