#pragma once

#include "platform/xbase/memory_rows.h"

namespace vorn {

class Kh;

/// The two lists of the book beside its prints: invoices still to be posted, and received invoices still to be put
/// into payment orders.
enum class OtherReport { Unposted = 1, ForPaymentOrders };

/// The title of the list for a side.
QString other_report_title(const QString& side, OtherReport report);
/// The invoices of the list, by due date, with their record numbers in the book. For payment orders the remainder is
/// what is not yet ordered.
MemoryRows other_report_rows(Kh& kh, const QString& side, OtherReport report);
/// Prints the list, or exports it to the file; true when the file was written.
bool tiskni_ostatni(Kh& kh, const QString& side, OtherReport report, const QString& file = {});

}
