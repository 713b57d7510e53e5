/*
 * Pairs payments with open invoices from a copy of the book held in memory, so a run of payments
 * needs one scan. The constructor sorts the open invoices and indexes them by symbol, second
 * symbol and ID. `pair_automatically` takes a candidate from that copy, reads its stored row
 * again, posts the pairing, then refreshes the copy for the next payment. One `OpenInvoices`
 * should therefore serve the whole run.
 */
#include "ledger/automatic_pairing.h"

#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "dictionary/platby.h"
#include "frame/kh.h"
#include "posting/kinds.h"
#include "posting/payment_book.h"
#include "posting/pla_fa.h"

namespace vorn {

OpenInvoices::OpenInvoices(Kh& kh) : kh_(kh), tolerance_(kh.dod()[DOD::DCAZA]) {
    std::vector<Row> open;
    kh.table(FAKTURY::table).scan([&](const Row& invoice) {
        if (!invoice[FAKTURY::ZRUFA])
            open.push_back(invoice);
    });
    // A stable sort keeps invoices of one symbol in scan order. The indexes store positions in
    // this vector, so it must not be reordered or shortened once they are filled.
    std::stable_sort(open.begin(), open.end(),
                     [](const Row& a, const Row& b) { return a[FAKTURY::CISFA] < b[FAKTURY::CISFA]; });
    invoices_ = std::move(open);
    for (int i = 0; i < int(invoices_.size()); ++i) {
        const Row& invoice = invoices_[i];
        by_symbol_[invoice[FAKTURY::CISFA]].push_back(i);
        by_id_[invoice[FAKTURY::ID]] = i;
        if (const QString second = invoice[FAKTURY::VARS2].remove(u' '); !second.isEmpty())
            by_second_symbol_[second].push_back(i);
    }
}

// The payment's remainder carries a sign: it is subtracted for an issued invoice and added for a
// received one. With a tolerance of 1, an issued invoice open at 100.40 fits a remainder of 100
// (0.40 is left), and a received one fits -100. A difference equal to the tolerance still fits.
bool OpenInvoices::fits(const Row& invoice, const Decimal& remainder) const {
    const Decimal& open = invoice[FAKTURY::ZBYFA];
    const bool received = invoice[FAKTURY::SMEFA] == invoice_side::received;
    return (received ? open + remainder : open - remainder).abs() <= tolerance_;
}

const Row* OpenInvoices::fitting(const Row& payment) const {
    const PaymentBook& book = PaymentBook::of(payment);
    const qint64 symbol = payment[book.variable_symbol];
    const Decimal remainder = book.remainder.of(payment).crowns;
    const auto first_fitting = [&](const auto& index, const auto& key) -> const Row* {
        const auto found = index.find(key);
        if (found != index.end())
            for (const int i : found->second)
                if (fits(invoices_[i], remainder))
                    return &invoices_[i];
        return nullptr;
    };
    if (const Row* invoice = first_fitting(by_symbol_, symbol))
        return invoice;
    // Second symbols are compared as text with their spaces removed, so "12 34" is found by 1234.
    // This is tried only after no invoice fitted by the first symbol.
    if (&book == &bank_book && symbol > 9)
        return first_fitting(by_second_symbol_, QString::number(symbol));
    return nullptr;
}

void OpenInvoices::refresh(const QString& invoice_id) {
    const auto index = by_id_.find(invoice_id);
    if (index == by_id_.end())
        return;
    Row& copy = invoices_[index->second];
    if (const auto stored = kh_.table(FAKTURY::table).find(FAKTURY::ID, invoice_id))
        copy.set(FAKTURY::ZBYFA, (*stored)[FAKTURY::ZBYFA])
            .set(FAKTURY::ZBYFAM, (*stored)[FAKTURY::ZBYFAM])
            .set(FAKTURY::ZRUFA, (*stored)[FAKTURY::ZRUFA]);
}

AutomaticPairing pair_automatically(Kh& kh, const PostingLocks& locks, OpenInvoices& invoices, const Row& payment,
                                    QStringList* refusals) {
    const Row* candidate = invoices.fitting(payment);
    if (!candidate)
        return AutomaticPairing::NoInvoice;
    const QString invoice_id = (*candidate)[FAKTURY::ID];
    // The copy is refreshed only in its remainders and settled mark, so the posting works from the
    // stored row.
    const auto invoice = kh.table(FAKTURY::table).find(FAKTURY::ID, invoice_id);
    if (!invoice)
        return AutomaticPairing::Untouched;

    const Row dod = kh.dod();
    const PaymentBook& book = PaymentBook::of(payment);
    const int payments_period = dod[&book == &bank_book ? DOD::DOBDB : DOD::DOBDP];
    const int invoices_period = dod[(*invoice)[FAKTURY::SMEFA] == invoice_side::received ? DOD::DOBDD : DOD::DOBDO];
    bool paired = false;
    // With the setting on, a bank item in period 5 is not paired with an invoice whose book is in
    // period 6.
    if (!dod[DOD::DNEPAROVAT] || payments_period == invoices_period) {
        PlaFa pairing(kh);
        pairing.nacti_faktury(*invoice);
        pairing.nacti_platby(payment);
        pairing.choose(PlaFa::Volba::PostToAccount);
        const auto write = [&](Transaction& transaction) { return pairing.zapsat(locks, transaction); };
        if (refusals) {
            const Verdict verdict = decide_and_commit(kh, write);
            paired = verdict.is_stored();
            if (!paired && !verdict.text().isEmpty())
                refusals->append(verdict.text());
        } else {
            paired = save_and_tell(kh, "pair_automatically", write);
        }
    }
    invoices.refresh(invoice_id);
    return paired ? AutomaticPairing::Paired : AutomaticPairing::Untouched;
}

}
