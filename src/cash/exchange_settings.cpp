/*
 * Finds the one row of NASTIMP that holds the cash exchange settings, creates it on demand and
 * turns its fields into trimmed paths and switches. Reading never creates the row; only
 * `ensure_cash_exchange_row` does.
 */
#include "cash/exchange_settings.h"

#include "dictionary/nastimp.h"
#include "frame/kh.h"

namespace vorn {
namespace {

using namespace NASTIMP;

constexpr int cash_exchange = 4;

}

std::optional<Row> cash_exchange_row(Kh& kh) {
    std::optional<Row> found;
    kh.table(NASTIMP::table).scan_while([&](const Row& row) {
        if (row[TYPIMP] == cash_exchange)
            found = row;
        // Returning false ends the scan, so the first match is kept and later ones are never
        // looked at.
        return !found;
    });
    return found;
}

RecordNumber ensure_cash_exchange_row(Kh& kh) {
    if (const auto stored = cash_exchange_row(kh))
        return stored->number();
    Table& settings = kh.table(NASTIMP::table);
    return settings.append(settings.blank().set(TYPIMP, cash_exchange)).number();
}

CashExchangePaths cash_exchange_paths(Kh& kh) {
    const auto stored = cash_exchange_row(kh);
    if (!stored)
        return {};
    return {(*stored)[SOUBVF].trimmed(), (*stored)[SOUBUC].trimmed(), (*stored)[MAZAT], (*stored)[ODESLAT],
            (*stored)[EMAIL].trimmed()};
}

QString folder_prefix(const QString& stored) {
    QString folder = stored.trimmed();
    // Either slash counts as a closing one: "C:\DATA" becomes "C:\DATA\", while "C:/DATA/" stays
    // as it is.
    if (!folder.isEmpty() && !folder.endsWith(u'\\') && !folder.endsWith(u'/'))
        folder += u'\\';
    return folder;
}

}
