/*
 * Sums ledger rows by account and, on request, by centre, partner, job, mark or period, with one
 * running AccountSums per key while the ledger is scanned. sum_accounts chooses between a plain
 * account sum and the full key; both ways pass each row through sum_for and end in a std::map, so
 * the result comes out ordered by account first.
 */
#include "generalledger/account_sums.h"

#include "dictionary/kniha.h"

#include <QHashFunctions>
#include <unordered_map>

namespace vorn {
namespace {

struct KeyHash {
    // Equal keys must hash alike: a null and an empty text compare equal, and isEmpty() takes
    // both.
    std::size_t operator()(const AccountKey& key) const {
        const std::size_t texts = key.zak.isEmpty() && key.sparzn.isEmpty() ? 0 : qHashMulti(0, key.zak, key.sparzn);
        return ((std::size_t(key.cfm) * 1009 + key.str) * 100'000'007 + key.ucet) ^ (texts + std::size_t(key.obdobi));
    }
};

// The order of the tests matters: when the selection ends in its opening period, the second test
// takes those rows and end_period stays zero. The last branch relies on the scan delivering
// nothing after periods.to.
Sides& sum_for(AccountSums& sums, const LedgerRow& row, const LedgerSelection& selection) {
    if (row.zust)
        return sums.opening_lines;
    if (row.obdobi == selection.opening_period)
        return sums.posted_in_opening_period;
    return row.obdobi == selection.periods.to ? sums.end_period : sums.earlier_periods;
}

/// By account alone, as a trial balance sums: no key to build and no text to hash for each row.
std::map<AccountKey, AccountSums> sum_by_account(const LedgerReader& ledger, const LedgerSelection& selection,
                                                 bool analytic, int cfksu) {
    std::unordered_map<int, AccountSums> sums;
    ledger.scan(selection, [&](const LedgerRow& row) {
        // With cfksu 100, 60210 - 60210 % 100 gives the synthetic key 60200.
        sum_for(sums[analytic ? row.ucet : row.ucet - row.ucet % cfksu], row, selection) += {row.md, row.dal};
    });
    std::map<AccountKey, AccountSums> result;
    for (const auto& [ucet, of_account] : sums)
        result.emplace(AccountKey{.ucet = ucet}, of_account);
    return result;
}

}

std::map<AccountKey, AccountSums> sum_accounts(const LedgerReader& ledger, const LedgerSelection& selection,
                                               const AccountGrouping& grouping, int cfksu) {
    if (!grouping.by_centre && !grouping.by_job && !grouping.by_mark && !grouping.by_period && !grouping.partner_of)
        return sum_by_account(ledger, selection, grouping.analytic, cfksu);
    std::unordered_map<AccountKey, AccountSums, KeyHash> sums;
    ledger.scan(selection, [&](const LedgerRow& row) {
        const AccountKey key{.ucet = grouping.analytic ? row.ucet : row.ucet - row.ucet % cfksu,
                             .str = grouping.by_centre ? row.str : 0,
                             .cfm = grouping.partner_of && row.in_journal ? grouping.partner_of(row.stored) : 0,
                             .zak = grouping.by_job ? row.stored[KNIHA::ZAK].trimmed() : QString(),
                             .sparzn = grouping.by_mark ? row.stored[KNIHA::SPARZN].trimmed() : QString(),
                             .obdobi = grouping.by_period ? row.obdobi : 0};
        sum_for(sums[key], row, selection) += {row.md, row.dal};
    });
    return {sums.begin(), sums.end()};
}

}
