#pragma once

#include "platform/base/date.h"
#include "platform/base/decimal.h"
#include "platform/sheet/xls_export.h"
#include "platform/xbase/memory_rows.h"

#include <optional>

namespace vorn {

class Kh;

enum class BankBookShape { Crowns = 1, Currencies, Posting, DailyTurnover };

/// What the user selects of the bank's items: each condition counts only when it is given. A range whose start is
/// not below its end selects the start alone. The daily turnovers take only the account, the periods, the statements
/// and the dates.
struct BankBookConditions {
    template <class T>
    using Range = std::optional<std::pair<T, T>>;

    Range<int> obdobi;
    QString ucet; ///< Empty for all accounts.
    Range<int> vypisy;
    Range<Date> datum;
    Range<Decimal> castka; ///< Signed, in crowns.
    Range<qint64> vars;
    QString protiucet; ///< Sought in the counter-party's account number.
    QString popis;

    bool admits(const Row& item) const;
    /// "OBDOBĺ=2014/01 & BANK=B1"; a blank without conditions.
    QString text() const;
};

/// The selected items, account by account in the order of entry.
std::vector<Row> bank_book_rows(Kh& kh, const BankBookConditions& conditions);

/// The movements of the fiscal year summed by account, period, day and statement, each line with the account's
/// balance before and after it, in crowns and in its currency. The balances run over the whole year from the
/// account's opening balance; only then are the periods, statements and dates of the conditions chosen.
MemoryRows daily_turnovers(Kh& kh, const BankBookConditions& conditions);

/// Prints the bank's statements in one of their shapes, or exports them to the file. False, after saying so, when no
/// item is selected, and when the file was not written.
bool tisk_bankovnich_vypisu(Kh& kh, const BankBookConditions& conditions, BankBookShape shape, const QString& file = {},
                            XlsStyle style = XlsStyle::Plain);

}
