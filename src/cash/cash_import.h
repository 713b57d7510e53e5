#pragma once

#include "platform/base/date.h"

#include <QString>

#include <vector>

namespace vorn {

class Kh;

/// Where the cash documents of an import come from.
enum class CashImportSource {
    Exchange, ///< A pair of exchange files written by another installation.
    Dalk,     ///< The cash files of the DALK program.
};

/// A cash file of the import folder, with the date that the folder gives it.
struct ExchangeFile {
    QString name;
    Date date;
};

/// The files the import offers: the cash files "PO*.DBF" of an exchange import in the folder's order, or the one
/// DALK cash file without a date.
std::vector<ExchangeFile> import_files(Kh& kh, CashImportSource source, const QString& folder);

/// What the window's "Import" runs: the import under the locks of the cash documents and the journal, and then, when
/// the user wants it, the automatic pairing of every unposted cash document. False only when the locks were refused,
/// and nothing was done; the user has been told of every outcome.
bool import_cash(Kh& kh, CashImportSource source, const QString& cash_file);

/// Pairs every unposted cash document of the firm, of any desk and period, with the open invoice that its variable
/// symbol names and that its remainder settles within the firm's tolerance.
void pair_cash_automatically(Kh& kh);

}
