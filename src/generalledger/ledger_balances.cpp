/*
 * Sums the ledger's postings into rows by account, split further by centre and partner where the
 * report's shape asks for it, then prints or exports those rows. The shape is first turned into
 * grouping flags and a layout name, which steer the sums, the lookups of the print and the columns
 * of the sheet alike. Both outputs take their figures from the same calculation, so a change there
 * reaches both.
 */
#include "generalledger/ledger_balances.h"

#include "dictionary/afm.h"
#include "frame/copytoxls.h"
#include "frame/kh.h"
#include "generalledger/account_names.h"
#include "generalledger/account_sums.h"
#include "generalledger/ledger_print.h"
#include "generalledger/source_documents.h"
#include "platform/xbase/projection.h"
#include "posting/account_classes.h"

namespace vorn {
namespace {

using namespace HK_ZUSTATKY;

struct Shape {
    const char* layout;
    bool analytic = true;
    bool by_centre = false;
    bool by_partner = false;
};

// Shapes not named here fall to the analytic layout without centres. The partner shape sets
// by_centre too, so its rows are split by account, centre and partner together.
Shape shape_of(const GeneralLedger& report) {
    switch (report.shape) {
    case LedgerShape::Synthetic:
        return {.layout = "r1hkw", .analytic = false};
    case LedgerShape::SyntheticByCentre:
        return {.layout = "r1hkws", .analytic = false, .by_centre = true};
    case LedgerShape::AnalyticInGroups:
        return {.layout = "r2hkwsk"};
    case LedgerShape::AnalyticByCentre:
        return {.layout = "r2hkws", .by_centre = true};
    case LedgerShape::AnalyticByPartner:
        return {.layout = "r2hkwsp", .by_centre = true, .by_partner = true};
    default:
        return {.layout = "r2hkw"};
    }
}

}

MemoryRows ledger_balances(Kh& kh, const GeneralLedger& report) {
    const auto waiting = kh.prompts().progress(kh.tx("Moment prosím ..."));
    const Firm& firm = kh.firm();
    const Shape shape = shape_of(report);
    SourceDocuments documents(kh);
    AccountGrouping grouping{.analytic = shape.analytic, .by_centre = shape.by_centre};
    // A posting's partner is found through its source document, so only this shape sets the
    // callback. It refers to `documents`, which must live until the sums are made.
    if (shape.by_partner)
        grouping.partner_of = [&](const Row& row) { return documents.partner_of(row); };

    MemoryRows result(columns);
    for (const auto& [key, sums] :
         sum_accounts(LedgerReader(kh), report.bounds.selection(firm), grouping, firm.cfksu)) {
        Row row = result.blank();
        // Integer division cuts the synthetic number off the account: with cfksu at 1000, account
        // 221100 gives SYN 221.
        row.set(TR, account_class(firm, key.ucet)).set(SYN, key.ucet / firm.cfksu).set(UCET, key.ucet);
        row.set(STR, key.str).set(CFM, key.cfm);
        // The year's start counts the opening lines alone, the period's start everything summed
        // before the end period. Turnover below stays split into debit and credit instead of being
        // netted.
        row.set(ZUSTR, sums.opening_lines.balance()).set(ZUSTM, sums.before_end_period().balance());
        row.set(POHYBMMD, sums.end_period.md).set(POHYBMDAL, sums.end_period.dal);
        row.set(ZUSTK, sums.closing().balance());
        result.append(row);
    }
    return result;
}

PrintJob ledger_balances_print(Kh& kh, const GeneralLedger& report) {
    const Shape shape = shape_of(report);
    PrintJob job = ledger_print(kh, shape.layout, ledger_balances(kh, report), report.bounds);
    job.value("tmes", report.tmes).in_english(report.sest_en && report.offers_english());
    if (shape.by_partner)
        job.lookup("AFM", kh.table(AFM::table), "FCIS", "cfm");
    return job;
}

bool export_ledger_balances(Kh& kh, const GeneralLedger& report, const QString& file) {
    const Shape shape = shape_of(report);
    const AccountNames names(kh);
    // The sheet turns English by the report's choice or by the program's language, whereas the
    // print heeds the report's choice only.
    const bool english = (report.sest_en && report.offers_english()) || kh.translator().language() == Language::English;
    const auto account_name = [&](const Row& row) {
        const AccountName name = shape.analytic ? names.analytic(row[UCET]) : names.synthetic(row[SYN]);
        return english ? name.english : name.czech;
    };
    const auto centre_name = [&](const Row& row) { return names.centre(row[STR]); };

    std::vector<Projected> sheet{shape.analytic ? Projected(UCET) : Projected("synt_ucet", SYN),
                                 {fields::text("naz_uctu", 30), account_name}};
    // Optional columns go in between the account and the amounts, so the order of these insertions
    // is the order of the sheet.
    if (shape.by_centre)
        sheet.insert(sheet.end(), {{"stredisko", STR}, {fields::text("naz_stred", 30), centre_name}});
    if (shape.by_partner)
        sheet.emplace_back("partner", CFM);
    sheet.insert(sheet.end(), {{"poc_rok", ZUSTR},
                               {"poc_mes", ZUSTM},
                               {"pohyb_md", POHYBMMD},
                               {"pohyb_dal", POHYBMDAL},
                               {"kon_zust", ZUSTK}});

    const MemoryRows rows = project(ledger_balances(kh, report), sheet);
    return copytoxls(kh, rows, file, report.formatted ? XlsStyle::Formatted : XlsStyle::Plain);
}

}
