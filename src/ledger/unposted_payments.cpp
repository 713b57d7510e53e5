/*
 * Lists the cash documents and bank items whose remainder is not settled, and works that list off
 * in bulk. A PaymentBook names the fields of either table, so the same code reads both; a list row
 * keeps the book's letter and the payment's ID, by which oductovat finds the stored payment again.
 * The list is only a snapshot: each decision rests on the payment as read from its table, and the
 * list is rebuilt at the end.
 */
#include "ledger/unposted_payments.h"

#include "dictionary/dod.h"
#include "dictionary/platby.h"
#include "dictionary/pokladna.h"
#include "frame/kh.h"
#include "ledger/automatic_pairing.h"
#include "platform/base/text.h"
#include "posting/payment_book.h"
#include "posting/pre_posting.h"
#include "posting/zamkni_hkf.h"

namespace vorn {
namespace {

using namespace XPLATBY;

Row listed(MemoryRows& list, const PaymentBook& book, const Row& payment, Kh& kh) {
    // The book is recognised by its address, so callers must pass cash_book itself and not a copy.
    const bool cash = &book == &cash_book;
    const Amounts amount = book.amount(payment);
    const Amounts left = book.remainder.of(payment);
    const bool foreign = payment[book.remainder.is_foreign];
    Row row = list.blank()
                  .set(DRUH, cash ? "P" : "B")
                  .set(ID, payment[book.id])
                  .set(OBDOBI, payment[book.period])
                  .set(DATUM, payment[book.date])
                  .set(INTCIS, book.label(payment).remove(u' ').left(10))
                  .set(VARS, payment[book.variable_symbol])
                  .set(CASTKA, foreign ? amount.currency : amount.crowns)
                  .set(ZBYTEK, foreign ? left.currency : left.crowns)
                  .set(MENA, foreign ? payment[book.currency] : crown_currency);
    if (cash)
        row.set(TEXT1, payment[POKLADNA::NAZPO].left(30))
            .set(TEXT2, payment[POKLADNA::NAZ2PO].left(30))
            .set(KONTO, xxkonto(kh, payment[POKLADNA::ANUPO], payment[POKLADNA::STRPO], payment[POKLADNA::ZAKPO]));
    else
        row.set(TEXT1, payment[PLATBY::ADRPL].left(30))
            .set(TEXT2, payment[PLATBY::UCTPL].left(30))
            .set(KONTO, xxkonto(kh, payment[PLATBY::ANUPL], payment[PLATBY::STRPL], payment[PLATBY::ZAKPL]));
    return row;
}

}

QString xxkonto(Kh& kh, int account, int centre, const QString& job) {
    // With DPAU 2 the number has five digits: account 34302, centre 5 and job "Z 1" give
    // "34302/5-Z1", just the ten characters that KONTO holds. A longer label loses its end.
    const int digits = kh.dod()[DOD::DPAU] + 3;
    QString label = zero_padded(account, digits);
    if (centre != 0)
        label += "/" + QString::number(centre);
    if (!job.trimmed().isEmpty())
        label += "-" + QString(job).remove(u' ');
    return label.left(10);
}

MemoryRows unposted_payments(Kh& kh) {
    MemoryRows list(columns);
    for (const PaymentBook* book : {&cash_book, &bank_book})
        kh.table(book->table).scan([&](const Row& payment) {
            if (!payment[book->remainder.is_settled])
                list.append(listed(list, *book, payment, kh));
        });
    list.sort({OBDOBI, DRUH, DATUM});
    return list;
}

bool oductovat(Kh& kh, MemoryRows& list) {
    const PostingLocks locks = zamkni_hkf(kh, {Book::Cash, Book::Bank, Book::Invoices, Book::Pairings});
    if (!locks)
        return false;
    OpenInvoices invoices(kh);
    const PrePostingRules rules(kh);
    std::vector<Row> left;
    list.scan([&](const Row& row) {
        const PaymentBook& book = row[DRUH] == "P" ? cash_book : bank_book;
        Table& table = kh.table(book.table);
        auto payment = table.find(book.id, row[ID]);
        // A payment that is gone from its table keeps its row as it was.
        if (!payment) {
            left.push_back(row);
            return;
        }
        if (!(*payment)[book.remainder.is_settled]) {
            const AutomaticPairing pairing = pair_automatically(kh, locks, invoices, *payment);
            // The rules are tried only for a bank item, and only when the pairing reports
            // NoInvoice.
            if (pairing == AutomaticPairing::NoInvoice && &book == &bank_book) {
                payment = table.find(book.id, row[ID]);
                if (const Row* rule = rules.fitting(*payment))
                    rules.post(locks, row[ID], *rule);
            }
            // The row in hand was read before the pairing or the rule ran, so the remainder has to
            // come from a fresh one.
            payment = table.find(book.id, row[ID]);
        }
        if (!(*payment)[book.remainder.is_settled]) {
            Row still = row;
            const Amounts remainder = book.remainder.of(*payment);
            still.set(ZBYTEK, (*payment)[book.remainder.is_foreign] ? remainder.currency : remainder.crowns);
            left.push_back(still);
        }
    });
    // The rows are replaced after the scan, so that the list does not change while it is being
    // read.
    list.clear();
    for (const Row& row : left)
        list.append(row);
    return true;
}

}
