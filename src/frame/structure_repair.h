#pragma once

#include "dictionary/place.h"

#include <QSet>
#include <QStringList>

namespace vorn {

class Kh;

enum class RepairScope { Settings, Firm, TemplateFirm };

enum class RepairPass {
    /// Creates missing tables and rebuilds those whose fields differ from their declaration, keeping the rows.
    Structures,
    /// Removes deleted rows for good. Tags live in memory, so closing the table is all it takes to renew them.
    Reindex,
};

/// The file of a firm's data folder that lists, one a line, the identities of the documents whose deleted rows the
/// repair removed for good: what a package of the firm tells of documents that it no longer holds, which a backup and
/// a package carry with the tables.
inline constexpr const char* packed_out_file = "SMAZANE.CFG";
/// The identities that the file in the folder lists; none when there is no such file. Throws FileError for a file that
/// this program does not write.
QSet<QString> packed_out(Kh& kh, const QString& folder);

/// The menu's "Oprava struktur": asks, then runs both passes. No window may be open.
void opravas(Kh& kh, RepairScope scope);
/// The menu's "Reindexace souborů".
void opravai(Kh& kh);

// One pass without questions. Each closes the station's tables, goes on after a table that failed, and returns the
// aliases of those that did. The structure version is recorded only when none failed.
QStringList repair_settings(Kh& kh, RepairPass pass);
QStringList repair_firm(Kh& kh, const QString& folder, RepairPass pass);

/// Brings the table at a path, given without extension, to its declared structure. A failure is shown and gives false.
bool oprstru(Kh& kh, const TableDeclaration& declaration, const QString& path);

}
