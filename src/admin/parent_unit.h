#pragma once

#include "platform/xbase/declaration.h"
#include "platform/xbase/memory_rows.h"

#include <optional>

namespace vorn {

class Kh;

/// A unit's turnovers of one period as the parent unit reads them: one row per account, all under the one centre
/// under which the parent sees the unit.
namespace NS_IMP {
#define VORN_LIST(F)                                                                                                   \
    F(OBDOBI, number, 6)                                                                                               \
    F(UCET, number, 8)                                                                                                 \
    F(STR, number, 3)                                                                                                  \
    F(MD, decimal, 16, 2)                                                                                              \
    F(DAL, decimal, 16, 2)
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// "ns5_201403.dbf"
QString turnover_file_name(int centre, int period);

/// Writes the period's turnovers of the general ledger and the journal, summed per account as the parent numbers its
/// accounts, into the folder. The file's path, or nothing after the refusal has been shown.
std::optional<QString> write_turnovers(Kh& kh, int period, int centre, const QString& folder);

/// A unit's turnover file, checked: nothing after the refusal has been shown.
std::optional<MemoryRows> read_turnovers(Kh& kh, const QString& path);

/// Stores the turnovers as one other document of kind "OD", in place of an earlier import of the same period and
/// centre. The document's number.
int store_turnovers(Kh& kh, const MemoryRows& turnovers);

}
