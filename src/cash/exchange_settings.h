#pragma once

#include "platform/xbase/row.h"

#include <QString>

#include <optional>

namespace vorn {

class Kh;

/// Where cash documents are exchanged with other installations: the first row of NASTIMP with TYPIMP 4.
struct CashExchangePaths {
    QString import_folder;        ///< SOUBVF: the folder the imports read from.
    QString export_folder;        ///< SOUBUC: the folder the export writes to.
    bool rename_imported = false; ///< MAZAT: imported files get the extension ".BAK".
    bool mail_exported = false;   ///< ODESLAT: an exported pair goes to the mail form.
    QString email;
};

/// The setting row, the first in physical order when there are several; none when the firm has none yet.
std::optional<Row> cash_exchange_row(Kh& kh);
/// The setting row's record number; a blank row of TYPIMP 4 is appended when the firm has none.
RecordNumber ensure_cash_exchange_row(Kh& kh);
/// The trimmed values of the setting; all blank when the firm has none.
CashExchangePaths cash_exchange_paths(Kh& kh);
/// A stored folder as the prefix of file names: trimmed, with a closing backslash. A blank folder stays blank, which
/// is the program's current folder.
QString folder_prefix(const QString& stored);

}
