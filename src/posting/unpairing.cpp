/*
 * Cancels the pairings between one payment and one invoice, for cash and bank alike. unpair first
 * asks the user on the basis of unlocked data, then locks the books and both records, reads them
 * again and builds a fresh StoredPairing. That object gathers the journal lines, the pairings and
 * their sums, and its checks decide between erasing them and storing a reversal. The checks made
 * before the question are repeated under the locks, because the stored rows may have changed
 * meanwhile.
 */
#include "posting/unpairing.h"

#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "dictionary/operace.h"
#include "dictionary/plafa.h"
#include "frame/kh.h"
#include "posting/pla_fa.h"
#include "posting/stored_rows.h"

namespace vorn {
namespace {

// The messages that differ between cash and bank.
struct Wording {
    const char* closed_period;
    // Ends with a space because the payment's label is appended to it.
    const char* question;
    // Also shown when the payment can no longer be found.
    const char* not_locked;
    const char* currency_not_restored;
};

constexpr Wording cash_wording{
    "Zaúčtování je již v uzavřeném období pokladny - bude v aktuálním období uloženo s mínusem.",
    "Zrušit zaúčtování pokladního dokladu ",
    "Nepodařilo se uzamknout soubory POKLADNA a FAKTURY.",
    "Nebyla opravena částka v cizí měně u platby v pokladně nebo u faktury.",
};
constexpr Wording bank_wording{
    "Zaúčtování je již v uzavřeném období banky - bude v aktuálním období uloženo s mínusem.",
    "Zrušit zaúčtování bankovní operace ",
    "Nepodařilo se uzamknout soubory PLATBY a FAKTURY.",
    "Nebyla opravena částka v cizí měně u platby v bance nebo u faktury.",
};

/// All that is stored of the pairings between one payment and one invoice.
class StoredPairing {
public:
    // Reads everything at once, so the object is a snapshot and goes stale if the tables change
    // after it is built.
    StoredPairing(Kh& kh, const Row& payment, const Row& invoice)
        : kh_(kh), book_(PaymentBook::of(payment)), payment_(payment), invoice_(invoice) {
        const QString invoice_id = invoice[FAKTURY::ID];
        // One payment may be posted against several invoices, so its lines are narrowed down to
        // this invoice.
        lines_ = find_where(kh.table(HLAKNIF::table), HLAKNIF::DID, payment[book_.id],
                            [&](const Row& line) { return line[HLAKNIF::SID] == invoice_id; });
        pairings_ = find_where(kh.table(PLAFA::table), PLAFA::ZIDPL, payment[book_.id],
                               [&](const Row& pairing) { return pairing[PLAFA::ZIDFA] == invoice_id; });
        // Both sides are summed separately, since payment and invoice may be in different
        // currencies. Pairings of 300 and 200 crowns give 500.
        for (const Row& pairing : pairings_) {
            of_payment_ += {pairing[PLAFA::ZCASPL], pairing[PLAFA::ZCASPLM]};
            of_invoice_ += {pairing[PLAFA::ZCASFA], pairing[PLAFA::ZCASFAM]};
        }
    }

    // One line marked in SPARID is enough to block the whole undoing.
    bool has_matched_lines() const {
        return std::ranges::any_of(lines_, [](const Row& line) { return line[HLAKNIF::SPARID]; });
    }

    // One earlier line is enough: with lines in periods 3 and 4 and the current period 4, the
    // pairing counts as closed. With no lines at all it counts as open.
    bool lies_in_closed_period() const {
        const int current = book_.current_period(kh_, payment_[book_.unit], PeriodFor::Posting);
        return std::ranges::any_of(lines_, [&](const Row& line) { return line[HLAKNIF::OBDOBI] < current; });
    }

    /// Pairings of older versions did not record the amounts in the currency.
    bool lacks_currency_amounts() const {
        // A side is examined only if it is in a foreign currency, and an amount of 0 there counts
        // as not recorded. The sum for that side is then too low to restore its open currency
        // amount.
        return std::ranges::any_of(pairings_, [this](const Row& pairing) {
            return (payment_[book_.remainder.is_foreign] && pairing[PLAFA::ZCASPLM] == 0) ||
                   (invoice_[FAKTURY::CIZMFA] && pairing[PLAFA::ZCASFAM] == 0);
        });
    }

    // Stores a new pairing with the sums negated and leaves the old rows in place. It writes under
    // the caller's locks, and its result says whether it was stored.
    bool reverse(const PostingLocks& locks) const {
        PlaFa reversal(kh_);
        reversal.nacti_platby(payment_);
        reversal.nacti_faktury(invoice_);
        reversal.pl.snizit = -of_payment_;
        reversal.fa.snizit = -of_invoice_;
        return reversal.ulozit(locks);
    }

    // Rows are removed and both remainders restored in one transaction, committed at the very end,
    // so that the journal and the open amounts change together.
    void erase() {
        Transaction transaction(kh_.session());
        remove_rows(kh_.table(PLAFA::table), pairings_);
        remove_rows(kh_.table(HLAKNIF::table), lines_);
        Table& operations = kh_.table(OPERACE::table);
        // The lines are already removed from the table, but the copies in memory still name their
        // operations.
        for (const Row& line : lines_)
            remove_rows(operations, operations.find_all(OPERACE::ID, line[HLAKNIF::ID_OPERACE]));

        // Reducing by a negative sum raises the open amount: 200 open and 500 paired give 700.
        invoice_remainder.reduce(invoice_, -of_invoice_);
        invoice_.set(FAKTURY::ZPUFA, {}).set(FAKTURY::OZBFA, {}).set(FAKTURY::ZPLFA, {});
        kh_.table(FAKTURY::table).update(invoice_.set(FAKTURY::POBDFA, 0).set(FAKTURY::CVUFA, 0));

        // The payment gets back its own sum, not the invoice's, and then stops naming an invoice.
        book_.remainder.reduce(payment_, -of_payment_);
        payment_.set(book_.invoice_number, 0).set(book_.invoice_kind, {}).set(book_.invoice_period, 0);
        kh_.table(book_.table).update(payment_);

        announce_after(kh_, transaction, payment_[book_.id]);
        announce_after(kh_, transaction, invoice_[FAKTURY::ID]);
        transaction.commit();
    }

private:
    Kh& kh_;
    const PaymentBook& book_;
    // Own copies of both rows, which erase changes before writing them back.
    Row payment_;
    Row invoice_;
    std::vector<Row> lines_;
    std::vector<Row> pairings_;
    // Sums as stored. Both ways of undoing negate them.
    Amounts of_payment_;
    Amounts of_invoice_;
};

// Called before the question, to spare the user a pointless one, and again under the locks, where
// the answer counts.
bool may_undo(Kh& kh, const StoredPairing& pairing) {
    if (pairing.has_matched_lines())
        kh.prompts().message("V zaúčtování jsou spárované položky. Nejdříve je rozpárujte.", {}, Icon::None);
    return !pairing.has_matched_lines();
}

// The snapshot taken here serves the question and is then dropped. The closed period is announced
// first, so the user knows that agreeing means a reversal.
bool user_agrees(Kh& kh, const Wording& wording, const Row& payment, const Row& invoice) {
    const StoredPairing pairing(kh, payment, invoice);
    if (!may_undo(kh, pairing))
        return false;
    if (pairing.lies_in_closed_period())
        kh.prompts().message(wording.closed_period, {}, Icon::None);
    if (kh.ask(wording.question + PaymentBook::of(payment).label(payment) + "\nproti faktuře " +
               invoice[FAKTURY::DRUFA] + "-" + QString::number(invoice[FAKTURY::SBOFA]) + " ?"))
        return true;
    kh.inform("Zaúčtování bylo ponecháno beze změn.");
    return false;
}

}

bool unpair(Kh& kh, const Row& payment, const QString& invoice_id) {
    const PaymentBook& book = PaymentBook::of(payment);
    const Wording& wording = book.lock == Book::Cash ? cash_wording : bank_wording;
    Table& payments = kh.table(book.table);
    Table& invoices = kh.table(FAKTURY::table);

    const auto invoice = invoices.find(FAKTURY::ID, invoice_id);
    if (!invoice)
        return kh.refuse("Nebyla nalezena faktura v souboru FAKTURY.");
    if (!user_agrees(kh, wording, payment, *invoice))
        return false;

    // Declared outside the block so that the message can follow once the locks are gone.
    bool currency_not_restored = false;
    {
        // Held to the end of the block, across both the second reading and the writing.
        const PostingLocks locks = zamkni_hkf(kh, {book.lock, Book::Invoices, Book::Pairings});
        if (!locks)
            return false;
        const auto stored = payments.find(book.id, payment[book.id]);
        // A payment that has vanished gives an empty lock, so the test below refuses before
        // `stored` is used.
        const Lock payment_lock = stored ? payments.lock_record(stored->number()) : Lock();
        const Lock invoice_lock = invoices.lock_record(invoice->number());
        if (!payment_lock || !invoice_lock)
            return kh.refuse(wording.not_locked);

        // Read again: the books may have moved on while the user was reading the question.
        StoredPairing pairing(kh, payments.read(stored->number()), invoices.read(invoice->number()));
        if (!may_undo(kh, pairing))
            return false;
        currency_not_restored = pairing.lacks_currency_amounts();
        // The fresh rows decide here, even if the period was closed or reopened after the user was
        // asked.
        if (!pairing.lies_in_closed_period())
            pairing.erase();
        else if (!pairing.reverse(locks))
            return false;
    }
    // The unpairing has already been done at this point, and the user is just told to check the
    // currency amounts.
    if (currency_not_restored)
        kh.inform(QString(wording.currency_not_restored) + "\n\nČástky zkontrolujte a případně opravte.");
    return true;
}

}
