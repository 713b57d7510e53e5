/*
 * Builds the trial balance from the summed journal and sends it to one of four print layouts or to
 * a workbook. `tiskni` takes the figures from `rows` in both cases; for a workbook they then pass
 * through `sheet_of`, which adds the account names and picks the headings. `rows` sums the
 * accounts, adds the rest of the chart when irozvrh is set, and splits each account into opening,
 * turnover and closing.
 */
#include "generalledger/trial_balance.h"

#include "dictionary/anucty.h"
#include "dictionary/syucty.h"
#include "frame/copytoxls.h"
#include "frame/kh.h"
#include "generalledger/account_names.h"
#include "generalledger/ledger_print.h"
#include "platform/base/text.h"
#include "platform/xbase/projection.h"
#include "posting/account_classes.h"

namespace vorn {
namespace {

using namespace PREDVAHA;

// Accounts that have sums keep them, as try_emplace adds just the missing keys. A synthetic number
// is scaled up to a full account number: with cfksu at 1000, 311 becomes 311000, which `rows`
// divides back to 311.
void add_whole_chart(Kh& kh, bool analytic, std::map<AccountKey, AccountSums>& sums) {
    kh.table(analytic ? ANUCTY::table : SYUCTY::table).scan([&](const Row& row) {
        sums.try_emplace({.ucet = analytic ? row[ANUCTY::AUCET] : row[SYUCTY::SUCET] * kh.firm().cfksu});
    });
}

MemoryRows sheet_of(Kh& kh, const TrialBalance& report, const RowSet& rows) {
    const AccountNames names(kh);
    const auto account = [&](const Row& row) {
        return report.analytic ? zero_padded(row[UCET], int(kh.firm().cfpic.size())) : zero_padded(row[SYN], 3);
    };
    const auto name = [&](const Row& row) {
        const AccountName found = report.analytic ? names.analytic(row[UCET]) : names.synthetic(row[SYN]);
        return kh.translator().jaz(found.czech, found.german, found.english);
    };
    return project(rows, {{fields::text("ucet", 8), account},
                          {fields::text("nazev", 30), name},
                          {"poc_md", ZUSTPMD},
                          {"poc_dal", ZUSTPDAL},
                          {report.one_month ? "mes_md" : "rok_md", POHYBMMD},
                          {report.one_month ? "mes_dal" : "rok_dal", POHYBMDAL},
                          {"konec_md", ZUSTKMD},
                          {"konec_dal", ZUSTKDAL}});
}

}

MemoryRows TrialBalance::rows(Kh& kh) const {
    const auto waiting = kh.prompts().progress(kh.tx("Moment prosím ..."));
    const Firm& firm = kh.firm();
    auto accounts = sum_accounts(LedgerReader(kh), bounds.selection(firm), {.analytic = analytic}, firm.cfksu);
    if (irozvrh)
        add_whole_chart(kh, analytic, accounts);

    MemoryRows result(columns);
    for (const auto& [key, sums] : accounts) {
        // For one month the opening is all that came before the end period, to go with that
        // month's turnover; otherwise it is the opening lines alone, with the turnover since the
        // year's start.
        const Sides gross_opening = one_month ? sums.before_end_period() : sums.opening_lines;
        const Sides opening = irozdil ? gross_opening.netted() : gross_opening;
        const Sides turnover = one_month ? sums.end_period : sums.year_turnover();
        const Sides closing = sums.closing();
        // The closing state is tested gross, so an account whose opening nets to zero stays while
        // its closing sides hold amounts.
        if (!irozvrh && opening.is_zero() && turnover.is_zero() && closing.is_zero())
            continue;
        Row row = result.blank();
        row.set(TR, account_class(firm, key.ucet)).set(SYN, key.ucet / firm.cfksu).set(UCET, key.ucet);
        row.set(ZUSTPMD, opening.md).set(ZUSTPDAL, opening.dal);
        row.set(POHYBMMD, turnover.md).set(POHYBMDAL, turnover.dal);
        row.set(ZUSTKMD, closing.md).set(ZUSTKDAL, closing.dal);
        result.append(row);
    }
    return result;
}

bool TrialBalance::tiskni(Kh& kh, const QString& file) const {
    const MemoryRows accounts = rows(kh);
    if (!file.isEmpty())
        return copytoxls(kh, sheet_of(kh, *this, accounts), file, XlsStyle::Plain);

    const char* layout = analytic ? (one_month ? "r0aumesw" : "r0aurokw") : (one_month ? "r0sumesw" : "r0surokw");
    tiskw(kh, ledger_print(kh, layout, accounts, bounds).value("irozdil", irozdil).value("irozvrh", irozvrh));
    return true;
}

}
