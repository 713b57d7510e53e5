/*
 * Computes the sum rows of a financial statement. nacti_vykaz turns the template into a flat list
 * of additions, and spocti_vykaz replays that list on copies of the rows, writes the sum rows back
 * and returns the totals. nacti_vykaz has to come first: without additions the sum rows would be
 * written back as zero.
 */
#include "statements/vykaz.h"

#include "platform/base/prompts.h"

#include <map>

namespace vorn {
namespace {

using namespace VYKAZ;

constexpr std::pair<Field<int>, Field<QString>> levels[] = {{VR::S1, VR::Z1}, {VR::S2, VR::Z2}, {VR::S3, VR::Z3},
                                                            {VR::S4, VR::Z4}, {VR::S5, VR::Z5}, {VR::S6, VR::Z6},
                                                            {VR::S7, VR::Z7}};

using Amounts = std::vector<Field<Decimal>>;

/// A working copy of the rows by their numbers, with the sum rows cleared.
std::map<int, Row> rows_to_sum(const RowSet& statement, const Amounts& amounts) {
    std::map<int, Row> rows;
    for (Row& row : statement.rows()) {
        // Starting from zero lets the sums be computed again without adding to the last result.
        if (row[VR::R_SUM])
            for (const auto& amount : amounts)
                row.set(amount, 0);
        // If a number occurs twice, emplace keeps the first row and ignores the later one.
        rows.emplace(row[VR::RADEK], row);
    }
    return rows;
}

}

void Vykaz::nacti_vykaz(const StatementTemplate& statement, const std::vector<Row>& template_rows) {
    statement_ = statement;
    additions_.clear();
    // The level is the outer loop because a sum row of one level can be a part on a later one. Row
    // 4 with S1 = 2 and Z1 = "-" becomes {4, 2, true}.
    for (const auto& [sum_row, sign] : levels)
        for (const Row& row : template_rows)
            if (row[VR::RADEK] > 0 && row[sum_row] != 0)
                additions_.push_back({row[VR::RADEK], row[sum_row], row[sign] == "-"});
}

StatementTotals Vykaz::spocti_vykaz(RowSet& statement, Prompts& prompts) const {
    const Amounts amounts = is_balance_sheet() ? Amounts{BRUTTO, KOREKCE, NETTO, STARY} : Amounts{SLEDOVANE, STARY};
    std::map<int, Row> rows = rows_to_sum(statement, amounts);

    // A part is read at its turn, so it already holds what earlier additions put into it: 30 in
    // row 11 goes to row 10 on level 1 and from there to row 14 on level 4.
    for (const Addition& addition : additions_) {
        const auto part = rows.find(addition.row);
        const auto sum = rows.find(addition.sum_row);
        if (part == rows.end())
            prompts.error(QString("VÝKAZ - nenašel řádek %1.").arg(addition.row));
        else if (sum == rows.end())
            prompts.error(QString("VÝKAZ - nenašel součtový řádek %1.").arg(addition.sum_row));
        else
            for (const auto& amount : amounts)
                sum->second.add(amount, addition.subtracts ? -part->second[amount] : part->second[amount]);
    }
    for (auto& [number, row] : rows)
        if (row[VR::R_SUM])
            statement.update(row);

    // Number 0 means that the template names no such row; this and a missing row both give zero.
    const auto total = [&](int number, const Field<Decimal>& amount) {
        return number != 0 && rows.contains(number) ? rows.at(number)[amount] : Decimal();
    };
    const Field<Decimal>& current = is_balance_sheet() ? NETTO : SLEDOVANE;
    return {total(statement_.rad_zisk, current),   total(statement_.rad_zisk, STARY),
            total(statement_.rad_aktiva, current), total(statement_.rad_aktiva, STARY),
            total(statement_.rad_pasiva, current), total(statement_.rad_pasiva, STARY)};
}

}
