#pragma once

#include "dictionary/place.h"
#include "platform/xbase/memory_rows.h"

#include <optional>

namespace vorn {

class Kh;

/// The rows of a user-defined ledger report, kept in a table of its own in the firm's data folder.
namespace CURR_VYK {

// clang-format off
#define VORN_LIST(F) \
    F(RADEK, number, 4) /* row number */ \
    F(POPIS, text, 80)  /* text of row */ \
    F(DRUH, number, 1)  /* kind of row */ \
    F(UCTY, text, 30)   /* list of accounts */ \
    F(RAD1, number, 4)  /* first row into which this row is carried */ \
    F(MIN1, logical)    /* carried into it with a minus sign */ \
    F(RAD2, number, 4)  /* second row into which it is carried */ \
    F(MIN2, logical)    /* its sign */ \
    F(RAD3, number, 4)  /* third row into which it is carried */ \
    F(MIN3, logical)    /* its sign */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

}

/// A report of the list: its name and identity.
struct UserReport {
    QString name;
    QString id;
};

/// The rows a report gets when it has none stored yet.
inline constexpr int blank_report_rows = 20;

/// The defined reports in the order of their names.
std::vector<UserReport> user_reports(Kh& kh);
/// Adds a report of that name, cut to its field, and gives it. No rows are stored for it yet.
UserReport add_user_report(Kh& kh, const QString& name);
/// Whether the report is in the list; if not, having said so.
bool user_report_exists(Kh& kh, const QString& id);
/// Adds a report of that name with the rows of another; nothing, having said so, when that one is not in the list.
std::optional<UserReport> copy_user_report(Kh& kh, const QString& id, const QString& name);
/// The rows of a report: those stored, or blank ones when none are. Nothing, having said so, when the report is not in
/// the list or its stored file name is not one of ours.
std::optional<MemoryRows> user_report_rows(Kh& kh, const QString& id);
/// Replaces the stored rows of a report with these, blank ones included. False, having said so, as above.
bool save_user_report_rows(Kh& kh, const QString& id, const RowSet& rows);

}
