#pragma once

#include "platform/xbase/memory_rows.h"

#include <optional>

namespace vorn {

class Kh;

/// The open invoices of the book, with the fields of FAKTURY: as they stand now, or, given a period, as they stood at
/// its end. That state is kept nowhere; it is today's open balances with every pairing booked after the period added
/// back. `direction` is "D", "O", or blank for both. Nothing when no invoice of the direction was saved up to the
/// period.
std::optional<MemoryRows> vybobdfa(Kh& kh, const QString& direction, int period = 0);

}
