/*
 * Answers from the table as it is when no period is given. For a period it works on copies in
 * memory: it takes the invoices saved by then, adds later pairings back to them, and only at the
 * end drops those left without a balance. The book itself is not written.
 */
#include "ledger/open_invoices.h"

#include "dictionary/faktury.h"
#include "dictionary/plafa.h"
#include "frame/kh.h"

#include <QHash>

namespace vorn {

std::optional<MemoryRows> vybobdfa(Kh& kh, const QString& direction, int period) {
    using namespace FAKTURY;
    const Table& invoices = kh.table(FAKTURY::table);
    const ConsistentRead moment(kh.session());
    const bool both = direction.trimmed().isEmpty();
    const auto of_direction = [&](const QString& side) { return both || side == direction; };
    const auto is_open = [](const Row& invoice) { return !invoice[ZRUFA] && !invoice[ZBYFA].is_zero(); };
    if (period == 0)
        return MemoryRows(invoices.schema(),
                          invoices.rows([&](const Row& row) { return of_direction(row[SMEFA]) && is_open(row); }));

    // Settled invoices are taken too, since a pairing booked after the period may be what closed
    // them; the open test has to wait until the balances are restored.
    std::vector<Row> saved =
        invoices.rows([&](const Row& row) { return of_direction(row[SMEFA]) && row[OBDFA] <= period; });
    if (saved.empty())
        return std::nullopt;
    QHash<QString, std::size_t> by_id;
    for (std::size_t index = 0; index < saved.size(); ++index)
        by_id.insert(saved[index][ID], index);
    // A pairing booked in the period itself was done by its end.
    kh.table(PLAFA::table).scan([&](const Row& pairing) {
        if (!of_direction(pairing[PLAFA::ZSMEFA]) || pairing[PLAFA::ZOBD] <= period)
            return;
        const auto found = by_id.constFind(pairing[PLAFA::ZIDFA]);
        if (found == by_id.constEnd())
            return;
        Row& invoice = saved[*found];
        invoice.set(ZBYFA, invoice[ZBYFA] + pairing[PLAFA::ZCASFA]);
        // A crown invoice carries one balance in both fields: with 300 left and a later pairing of
        // 700, ZBYFA and ZBYFAM both become 1000.
        invoice.set(ZBYFAM, invoice[CIZMFA] ? invoice[ZBYFAM] + pairing[PLAFA::ZCASFAM] : invoice[ZBYFA]);
        invoice.set(ZRUFA, invoice[ZBYFA].is_zero() && invoice[ZBYFAM].is_zero());
    });
    std::erase_if(saved, [&](const Row& invoice) { return !is_open(invoice); });
    return MemoryRows(invoices.schema(), saved);
}

}
