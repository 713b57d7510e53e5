/*
 * Computes the worksheet for the income tax of a company and prints or exports it. dp_po() turns
 * the window's choice into a ledger selection, and account_amounts() gathers the result and the
 * amounts that the chart of accounts assigns to worksheet rows. The depreciation differences
 * entered by the user are then added, the base and the tax are derived, and append_worksheet()
 * lays out totals and accounts. tiskni_dp_po() takes the finished rows and values and calculates
 * nothing itself.
 */
#include "statements/income_tax_basis.h"

#include "dictionary/anucty.h"
#include "dictionary/dodn.h"
#include "frame/copytoxls.h"
#include "frame/kh.h"
#include "generalledger/account_sums.h"
#include "masterdata/income_tax_rows.h"
#include "posting/account_classes.h"

namespace vorn {
namespace {

using namespace DPPO_RADEK;

// Rows from this number on lower the tax base; those below it raise it.
constexpr int first_decreasing_row = 100;
constexpr int tax_rate = 19;

/// The result of the chosen periods, and what the chart of accounts gives each row of the worksheet.
struct AccountAmounts {
    Decimal zisk;
    Decimal r70;
    Decimal r170;
    /// By row and account, in whole crowns.
    std::map<std::pair<int, int>, Decimal> lines;
};

AccountAmounts account_amounts(Kh& kh, const LedgerSelection& selection) {
    const Firm& firm = kh.firm();
    // The general ledger's and the journal's amounts of each account are rounded to whole crowns, each on its own;
    // the subtotals keep the hellers.
    std::map<std::pair<int, bool>, Sides> by_source;
    LedgerReader(kh).scan(selection, [&](const LedgerRow& row) {
        // The journal flag is part of the key, so an account found in both sources has two entries
        // here.
        by_source[{row.ucet, row.in_journal}] += {row.md, row.dal};
    });
    AccountAmounts amounts;
    const Table& accounts = kh.table(ANUCTY::table);
    for (const auto& [key, closing] : by_source) {
        const int ucet = key.first;
        // Result accounts count towards the profit whether or not they are assigned to a worksheet
        // row, hence this comes before the row is looked up.
        if (is_result_account(firm, ucet))
            amounts.zisk += closing.dal - closing.md;
        const auto account = accounts.find(ANUCTY::AUCET, ucet);
        // An account missing from the chart is treated like one with no row assigned.
        const int radek = account ? (*account)[ANUCTY::DPPO] : 0;
        if (radek == 0)
            continue;
        // The sign follows the side of the worksheet, so that a usual amount is positive on both:
        // 500 debited on an account of row 40 adds 500 to r70, and 300 credited on an account of
        // row 110 adds 300 to r170.
        const Decimal castka = radek >= first_decreasing_row ? closing.dal - closing.md : closing.md - closing.dal;
        (radek >= first_decreasing_row ? amounts.r170 : amounts.r70) += castka;
        // With 100.40 in the ledger and 100.40 in the journal, the line shows 100 + 100 = 200,
        // while the subtotal above holds 200.80.
        amounts.lines[{radek, ucet}] += castka.rounded(0);
    }
    return amounts;
}

/// Each row of the worksheet that has an amount with its total, followed by its accounts.
void append_worksheet(Kh& kh, MemoryRows& rows, const std::map<int, Decimal>& row_totals,
                      const std::map<std::pair<int, int>, Decimal>& lines) {
    const Table& accounts = kh.table(ANUCTY::table);
    const std::span<const IncomeTaxRow> worksheet = income_tax_worksheet();
    // Account 0 marks the line that carries the total of a row.
    const auto append = [&](int radek, int ucet, const Decimal& castka) {
        const auto shape = std::ranges::find(worksheet, radek, &IncomeTaxRow::number);
        Row line = rows.blank();
        line.set(RADEK, radek).set(UCET, ucet).set(CASTKA, castka);
        if (shape != worksheet.end())
            line.set(NAZEV_R, shape->text).set(SKUP, shape->group);
        if (ucet != 0)
            if (const auto account = accounts.find(ANUCTY::AUCET, ucet))
                line.set(NAZEV_UC, (*account)[ANUCTY::ANAZEV]);
        rows.append(line);
    };
    for (const IncomeTaxRow& shape : worksheet) {
        // Presence in the map decides, not the amount, so a row entered with zero is still shown.
        if (const auto total = row_totals.find(shape.number); total != row_totals.end())
            append(shape.number, 0, total->second);
        // The keys are ordered by row and then account, so this starts at the first account of the
        // row and stops at the next row. Amounts of a row that the worksheet does not list are
        // left out.
        for (auto line = lines.lower_bound({shape.number, 0}); line != lines.end() && line->first.first == shape.number;
             ++line)
            append(shape.number, line->first.second, line->second);
    }
    // Account 0 sorts first, which puts each total above its accounts.
    rows.sort({RADEK, UCET});
}

}

DepreciationDifferences stored_differences(Kh& kh) {
    const Row dodn = kh.dodn();
    return {dodn[DODN::DPPO_R50], dodn[DODN::DPPO_R150]};
}

void store_differences(Kh& kh, const DepreciationDifferences& differences) {
    // Two fields are changed in the full row, so the other settings kept in it are saved back
    // unchanged.
    Row dodn = kh.only_row(DODN::table);
    kh.save_only_row(DODN::table, dodn.set(DODN::DPPO_R50, differences.r50).set(DODN::DPPO_R150, differences.r150));
}

IncomeTaxBasis dp_po(Kh& kh, const StatementChoice& choice, const DepreciationDifferences& differences) {
    const auto waiting = kh.prompts().progress(kh.tx("Moment prosím ..."));
    const Firm& firm = kh.firm();
    LedgerSelection selection{.periods = choice.periods, .with_short_periods = true};
    // A firm without centres gets the full range, whatever the choice still holds.
    const NumberRange centres = firm.cfstr ? choice.centres : NumberRange{0, every_centre};
    selection.centres = {centres};
    // A mask of "*" means all jobs and is left out of the selection.
    if (firm.cfzak && choice.job_mask.trimmed() != "*")
        selection.job_mask = choice.job_mask.trimmed();

    const AccountAmounts amounts = account_amounts(kh, selection);
    const Decimal& zisk = amounts.zisk;
    const Decimal r70 = amounts.r70 + differences.r50;
    const Decimal r170 = amounts.r170 + differences.r150;
    std::map<int, Decimal> row_totals;
    // Row totals add up the rounded account amounts, so a printed total agrees with the lines
    // under it.
    for (const auto& [key, castka] : amounts.lines)
        row_totals[key.first] += castka;

    const Decimal dane; // Group 59 is already within the result of row 1, so it is not taken off twice.
    const Decimal zaklad = zisk - dane + r70 - r170;
    // The base is cut to whole thousands before the tax: a base of 1 234 567.80 gives 1234, row
    // 270 shows 1 234 000, and row 290 is 1234 * 10 * 19 = 234 460, which is 19 % of row 270.
    const Decimal thousands = divide(zaklad, 1000, 6).floor(0);
    std::map<int, Decimal> fixed{{1, zisk},
                                 {2, dane},
                                 {10, zisk - dane},
                                 {70, r70},
                                 {170, r170},
                                 {200, zaklad},
                                 {270, thousands * 1000},
                                 {280, tax_rate},
                                 {290, thousands * 10 * tax_rate}};
    // A zero difference must not create the entry, or an otherwise empty row would appear in the
    // worksheet.
    if (!differences.r50.is_zero())
        row_totals[50] += differences.r50;
    if (!differences.r150.is_zero())
        row_totals[150] += differences.r150;
    for (const auto& [radek, castka] : fixed)
        row_totals[radek] += castka;

    IncomeTaxBasis basis;
    append_worksheet(kh, basis.rows, row_totals, amounts.lines);

    const bool all_centres = centres == NumberRange{0, every_centre};
    // The names are those under which the print job receives the values. For centres, the text is
    // "VŠE" for the full range, "  5" for centre 5 alone and "5-12" for a range.
    basis.values = {{"qqobd1", choice.periods.from},
                    {"qqobd2", choice.periods.to},
                    {"_pstrod", centres.from},
                    {"_pstrdo", centres.to},
                    {"_pstr", !firm.cfstr || all_centres   ? QString("VŠE")
                              : centres.from == centres.to ? QString::number(centres.from).rightJustified(3)
                                                           : QString("%1-%2").arg(centres.from).arg(centres.to)},
                    {"qzak", choice.job_mask},
                    {"lnZisk", zisk},
                    {"lnDane", dane},
                    {"lnR70", r70},
                    {"lnR170", r170},
                    {"lnZaklad", zaklad},
                    {"lnSazba", tax_rate},
                    {"ke_dni", posl_den(choice.periods.to)},
                    {"d_sestaveno", choice.d_sestaveno},
                    {"lbBez_data", choice.bez_data}};
    return basis;
}

bool tiskni_dp_po(Kh& kh, const IncomeTaxBasis& basis, const StatementChoice& choice, const QString& file) {
    if (!file.isEmpty()) {
        // The export has its own set of columns, without the group of the row, and basis.values do
        // not go into it.
        MemoryRows exported(std::vector<AnyField>{RADEK, NAZEV_R, UCET, NAZEV_UC, CASTKA});
        basis.rows.scan([&](const Row& row) {
            Row line = exported.blank();
            for (const AnyField field :
                 {AnyField(RADEK), AnyField(NAZEV_R), AnyField(UCET), AnyField(NAZEV_UC), AnyField(CASTKA)})
                line.set_value(field, row.value(field));
            exported.append(line);
        });
        return copytoxls(kh, exported, file, XlsStyle::Plain);
    }
    PrintJob job("r_dppo1", basis.rows);
    for (const auto& [name, value] : basis.values)
        job.value(name, value);
    tiskw(kh, job.in_english(choice.anglicky));
    return true;
}

}
