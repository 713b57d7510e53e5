#pragma once

#include "generalledger/ledger_reader.h"

#include <map>
#include <tuple>

namespace vorn {

/// A debit and a credit sum, kept apart.
struct Sides {
    Decimal md = 0.00_d;
    Decimal dal = 0.00_d;

    Decimal balance() const { return md - dal; }
    /// Only the balance, on the side where it lies.
    Sides netted() const { return md >= dal ? Sides{.md = md - dal} : Sides{.dal = dal - md}; }
    bool is_zero() const { return md.is_zero() && dal.is_zero(); }

    Sides& operator+=(const Sides& other) {
        md += other.md;
        dal += other.dal;
        return *this;
    }
    friend Sides operator+(Sides a, const Sides& b) { return a += b; }
};

/// The postings of a year up to its end period, summed by when they happened. Each lies in exactly one sum.
struct AccountSums {
    Sides opening_lines;
    Sides posted_in_opening_period; ///< Rare: rows of the period YYYY00 that are no opening lines.
    Sides earlier_periods;
    Sides end_period;

    Sides opening_period() const { return opening_lines + posted_in_opening_period; }
    Sides before_end_period() const { return opening_period() + earlier_periods; }
    Sides year_turnover() const { return posted_in_opening_period + earlier_periods + end_period; }
    Sides closing() const { return before_end_period() + end_period; }
};

/// What a line of a report sums. A part that the report does not group by is 0 or empty.
struct AccountKey {
    int ucet = 0; ///< Of a synthetic account, its first analytic number: 60200 for 602.
    int str = 0;
    qint64 cfm = 0;
    QString zak;    ///< Trimmed.
    QString sparzn; ///< Trimmed.
    int obdobi = 0;

    friend auto operator<=>(const AccountKey& a, const AccountKey& b) {
        return std::tie(a.ucet, a.str, a.cfm, a.zak, a.sparzn, a.obdobi) <=>
               std::tie(b.ucet, b.str, b.cfm, b.zak, b.sparzn, b.obdobi);
    }
    bool operator==(const AccountKey&) const = default;
};

struct AccountGrouping {
    bool analytic = true;
    bool by_centre = false;
    bool by_job = false;
    bool by_mark = false; ///< By pairing mark.
    bool by_period = false;
    /// Gives a journal row's partner, when the sums are by partner.
    std::function<qint64(const Row&)> partner_of;
};

/// Sums the selection while it is read; its last period is the end period.
std::map<AccountKey, AccountSums> sum_accounts(const LedgerReader& ledger, const LedgerSelection& selection,
                                               const AccountGrouping& grouping, int cfksu);

}
