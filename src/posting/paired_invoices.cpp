/*
 * Reads a payment's pairings for display and renews the texts of its journal lines.
 */
#include "posting/paired_invoices.h"

#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "dictionary/plafa.h"
#include "frame/kh.h"
#include "platform/base/picture.h"
#include "posting/stored_rows.h"

namespace vorn {

std::vector<PairedInvoice> paired_invoices(Kh& kh, const QString& payment_id) {
    std::vector<PairedInvoice> list;
    const RowSet& invoices = kh.table(FAKTURY::table);
    for (const Row& pairing : kh.table(PLAFA::table).find_all(PLAFA::ZIDPL, payment_id)) {
        const QString amount = " Kč: " + format_amount(pairing[PLAFA::ZCASFA]);
        const auto invoice = invoices.find(FAKTURY::ID, pairing[PLAFA::ZIDFA]);
        if (!invoice) {
            // A pairing whose invoice is gone is still listed, so that its amount stays visible;
            // the empty id tells the caller that there is no invoice to open.
            list.push_back({"???" + amount, {}});
            continue;
        }
        using namespace FAKTURY;
        list.push_back({"F" + (*invoice)[SMEFA] + "-" + (*invoice)[DRUFA] + "-" + QString::number((*invoice)[SBOFA]) +
                            amount + " " + (*invoice)[AD1FA].trimmed(),
                        (*invoice)[FAKTURY::ID]});
    }
    return list;
}

void rewrite_journal_texts(Kh& kh, const QString& document_id, const QString& text) {
    Table& journal = kh.table(HLAKNIF::table);
    const bool own_texts = kh.dod()[DOD::ED_POZN];
    for (const Row& line : journal.find_all(HLAKNIF::DID, document_id)) {
        // Lines that already have the text are skipped, which spares them a lock and a write.
        // IPOZN counts only while the firm allows own texts; with ED_POZN off, marked lines are
        // rewritten too.
        if ((own_texts && line[HLAKNIF::IPOZN]) || line[HLAKNIF::POZN] == text)
            continue;
        // The new text is set on the row that lock_for_update() returns, not on the copy from the
        // search.
        journal.update(lock_for_update(journal, line).set(HLAKNIF::POZN, text));
    }
}

}
