/*
 * Prints from the list of cash documents: the voucher of one stored document, or an overview of
 * the rows that the caller has listed. The overview copies the rows into memory, adds the account
 * and the desk's name to each, and sorts them as the chosen overview needs.
 */
#include "cash/browser_prints.h"

#include "dictionary/pokl.h"
#include "dictionary/pokladna.h"
#include "frame/kh.h"
#include "frame/tiskw.h"
#include "platform/base/text.h"
#include "platform/xbase/memory_rows.h"
#include "posting/currency.h"
#include "posting/kinds.h"
#include "posting/payment_book.h"
#include "posting/payment_list.h"
#include "posting/voucher_print.h"

namespace vorn {
namespace {

using namespace POKLADNA;

const auto KONTO = fields::text("KONTO", 14);
const auto POKL_NAZ = fields::text("POKL_NAZ", 20);

}

void opis_dokladu(Kh& kh, const QString& id) {
    auto document = kh.table(POKLADNA::table).find(ID, id);
    // A document that is no longer stored is passed over without a message.
    if (!document)
        return;
    Voucher voucher = nacti_dokl(kh, *document);
    // The question comes up just for a document that opens a group and is not itself a part. On a
    // refusal the single voucher loaded above is printed.
    if (is_first_of_group(*document) && (*document)[IDH].isEmpty()) {
        const bool receipt = cash_book.is_receipt(*document);
        if (kh.jistota(receipt ? "Opsat jako hromadnou úhradu ?" : "Opsat jako souhrnný výdej ?"))
            voucher = nacti_group(kh, *document);
    }
    tisk_dokladu(kh, voucher, PrintWay::Dialog);
}

void tisk_nezauctovanych(Kh& kh, const std::vector<Row>& listed, UnpostedOverview overview) {
    // Indexed by the overview's value less one, so the order must follow UnpostedOverview:
    // ByAccount is 3 and takes "r1pokl3w".
    static const char* const layouts[] = {"r1poklw", "r1pokl2w", "r1pokl3w", "r1pokl4w"};
    MemoryRows rows(kh.table(POKLADNA::table).schema()->extended({KONTO, POKL_NAZ}));
    const RowSet& desks = kh.table(POKL::table);
    for (const Row& row : listed) {
        // A row whose desk is not found is still printed, with an empty desk name.
        const auto desk = desks.find(POKL::DRUPO, row[OZNPO]);
        Row printed = rows.blank().copy_from(cash_book.in_currency_columns(row));
        rows.append(printed.set(KONTO, payment_list::konto(kh, cash_book, row))
                        .set(POKL_NAZ, desk ? (*desk)[POKL::NAZPO] : QString()));
    }
    Order order;
    switch (overview) {
    case UnpostedOverview::ByPartner:
        order = {CFMPO, DATPO};
        break;
    case UnpostedOverview::ByAccount:
        order = {KONTO};
        break;
    // ByPeriod and ByCurrency share this order and differ in the layout.
    default:
        order = {OZNPO, OBDPO, DATPO};
    }
    tiskw(kh, PrintJob(layouts[int(overview) - 1], rows.schema(), rows.rows({}, order))
                  .value("napis", kh.tx("Přehled nezaúčtovaných plateb v pokladnách")));
}

}
