/*
 * Builds row filters for choosing the invoice that a payment settles, and looks up an open invoice
 * by its variable symbol with one such filter as a condition and another as a preference.
 */
#include "ledger/invoice_choice.h"

#include "dictionary/faktury.h"
#include "frame/kh.h"
#include "posting/stored_rows.h"

#include <algorithm>

namespace vorn {

RowFilter InvoiceChoice::filter() const {
    // The lambda holds a copy of the choice, so the filter may outlive it, as it does with the
    // temporary in `find_open_invoice`.
    return [*this](const Row& invoice) {
        return (settled_too || !invoice[FAKTURY::ZRUFA]) && (side.isEmpty() || invoice[FAKTURY::SMEFA] == side) &&
               (name.isEmpty() || invoice[FAKTURY::AD1FA].contains(name, Qt::CaseInsensitive));
    };
}

std::optional<Row> find_open_invoice(Kh& kh, qint64 variable_symbol, const QString& side, const RowFilter& preferred) {
    const std::vector<Row> found =
        find_where(kh.table(FAKTURY::table), FAKTURY::CISFA, variable_symbol, InvoiceChoice{.side = side}.filter());
    if (found.empty())
        return std::nullopt;
    // A preference that no invoice meets is not a refusal: the first one found is still returned.
    if (preferred)
        if (const auto first = std::ranges::find_if(found, preferred); first != found.end())
            return *first;
    return found.front();
}

RowFilter in_currency_of(bool foreign, const QString& currency) {
    return [foreign, currency = currency.trimmed()](const Row& invoice) {
        if (!foreign)
            return !invoice[FAKTURY::CIZMFA];
        return invoice[FAKTURY::CIZMFA] &&
               invoice[FAKTURY::MENAFA].trimmed().compare(currency, Qt::CaseInsensitive) == 0;
    };
}

}
