#pragma once

#include "platform/base/date.h"

#include <QString>

namespace vorn {

class Kh;

/// A firm may enter cash documents and bank items in a later period than the one it still posts into.
enum class PeriodFor { Posting, Entry };

/// The last day of a period. The opening and the closing period count as their year's first and last month.
Date last_day_of_period(int period);
/// `wanted` when it lies in `period`, else that period's last day: where a new cash document or bank item is dated.
Date within_period(int period, Date wanted);

/// The current period of a cash desk, a bank account or an invoice kind: its own where the firm keeps periods for each
/// of them, otherwise the period of the whole book.
namespace aktualni_obdobi {
int pokladny(Kh& kh, const QString& desk, PeriodFor purpose = PeriodFor::Posting);
int banky(Kh& kh, const QString& account, PeriodFor purpose = PeriodFor::Posting);
/// An unknown kind counts as one of issued invoices.
int faktur(Kh& kh, const QString& kind);
}

}
