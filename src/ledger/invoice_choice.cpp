#include "ledger/invoice_choice.h"

#include "dictionary/faktury.h"
#include "frame/kh.h"
#include "posting/stored_rows.h"

namespace vorn {

RowFilter InvoiceChoice::filter() const {
    return [*this](const Row& invoice) {
        return (settled_too || !invoice[FAKTURY::ZRUFA]) && (side.isEmpty() || invoice[FAKTURY::SMEFA] == side) &&
               (name.isEmpty() || invoice[FAKTURY::AD1FA].contains(name, Qt::CaseInsensitive));
    };
}

std::optional<Row> find_open_invoice(Kh& kh, qint64 variable_symbol, const QString& side) {
    const std::vector<Row> found =
        find_where(kh.table(FAKTURY::table), FAKTURY::CISFA, variable_symbol, InvoiceChoice{.side = side}.filter());
    return found.empty() ? std::nullopt : std::optional(found.front());
}

}
