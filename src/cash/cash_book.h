#pragma once

#include "platform/base/date.h"
#include "platform/base/decimal.h"
#include "platform/sheet/xls_export.h"
#include "platform/xbase/row_set.h"

#include <optional>

namespace vorn {

class Kh;

enum class Movements { Both = 1, Receipts, Expenses };
enum class CashBookShape { Crowns = 1, Currencies, ByPartner, ByDriver, Posting };

/// What the user selects of the cash book: each condition counts only when it is given. A range whose start is not
/// below its end selects the start alone.
struct CashBookConditions {
    template <class T>
    using Range = std::optional<std::pair<T, T>>;

    Range<int> obdobi;
    QString pokladna; ///< Empty for all desks.
    Range<int> radky;
    Movements pohyby = Movements::Both;
    Range<Decimal> castka; ///< In crowns.
    Range<Date> datum;
    Range<qint64> partner;
    std::optional<qint64> vars;
    QString popis;

    bool admits(const Row& document) const;
    /// "OBDOBĺ=2014/01 & PŘÍJMY"; a blank without conditions.
    QString text() const;
};

/// The selected documents, desk by desk in the order of entry.
std::vector<Row> cash_book_rows(Kh& kh, const CashBookConditions& conditions);

/// Prints the cash book in one of its shapes, or exports it to the file. False, after saying so, when no document is
/// selected, and when the file was not written.
bool tisk_pokladni_knihy(Kh& kh, const CashBookConditions& conditions, CashBookShape shape, const QString& file = {},
                         XlsStyle style = XlsStyle::Plain);

}
