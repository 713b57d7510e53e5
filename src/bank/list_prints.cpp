/*
 * Prints an overview of the bank items not yet posted. The rows are copied into a table in memory,
 * widened by the record number, the account and its name, then sorted and sent to the layout of
 * the chosen overview.
 */
#include "bank/list_prints.h"

#include "dictionary/platby.h"
#include "dictionary/uctyb.h"
#include "frame/kh.h"
#include "frame/tiskw.h"
#include "platform/xbase/memory_rows.h"
#include "posting/currency.h"
#include "posting/payment_book.h"
#include "posting/payment_list.h"

namespace vorn::bank {
namespace {

using namespace PLATBY;

const auto PRECN = fields::long_number("PRECN", 10);
const auto KONTO = fields::text("KONTO", 16);
const auto UCET_NAZ = fields::text("UCET_NAZ", 30);

}

void tisk_nezauctovanych(Kh& kh, const std::vector<Row>& listed, UnpostedOverview overview) {
    if (listed.empty())
        return;
    static const char* const layouts[] = {"r1bankw", "r1bank2w", "r1bank3w"};
    MemoryRows rows(listed.front().schema()->extended({PRECN, KONTO, UCET_NAZ}));
    const RowSet& accounts = kh.table(UCTYB::table);
    for (const Row& row : listed) {
        const auto account = accounts.find(UCTYB::DRUUC, row[BANPL]);
        Row printed = rows.blank().copy_from(bank_book.in_currency_columns(row));
        // PRECN keeps the number of the original record, which also settles the order of rows that
        // are otherwise equal.
        rows.append(printed.set(PRECN, row.number())
                        .set(KONTO, payment_list::konto(kh, bank_book, row))
                        .set(UCET_NAZ, account ? (*account)[UCTYB::NAZUC] : QString()));
    }
    const Order order = overview == UnpostedOverview::ByAccount ? Order{KONTO, PRECN} : Order{BANPL, OBDPL, PRECN};
    // The enumeration starts at 1 and the array at 0: ByAccount is 2 and takes layouts[1],
    // "r1bank2w". A new overview needs its layout at the matching place.
    tiskw(kh, PrintJob(layouts[int(overview) - 1], rows.schema(), rows.rows({}, order))
                  .value("napis", kh.tx("Přehled nezaúčtovaných plateb")));
}

}
