/*
 * Revalues the foreign currency invoices of one side at a new rate and posts the exchange
 * differences, one group of currency and kind at a time. The constructor copies the invoices into
 * selection_ and collects the groups; show_group then loads the rate, period and names of the
 * current one. proposal and prepocet use these values as they stand when called. proposal only
 * calculates from the list, while prepocet reads the book again, posts, and moves on to the next
 * group.
 */
#include "invoices/revaluation.h"

#include "dictionary/dod.h"
#include "dictionary/drufakt.h"
#include "dictionary/faktury.h"
#include "dictionary/meny.h"
#include "frame/kh.h"
#include "platform/xbase/transaction.h"
#include "posting/aktualni_obdobi.h"
#include "posting/currency.h"
#include "posting/document.h"
#include "posting/hlaknif.h"
#include "posting/kinds.h"
#include "posting/stored_rows.h"

#include <set>

namespace vorn {

using namespace FAKTURY;

InvoiceRevaluation::InvoiceRevaluation(Kh& kh, const QString& side)
    : kh_(kh), side_(side), selection_(kh.table(FAKTURY::table).schema()) {
    kh.notice("Probíhá výběr faktur.");
    // The set holds each pair of currency and kind once, ordered by currency and then by kind.
    std::set<std::pair<QString, QString>> groups;
    kh.table(FAKTURY::table).scan([&](const Row& invoice) {
        if (invoice[SMEFA] != side || !invoice[CIZMFA] || invoice[ZRUFA])
            return;
        selection_.append(invoice);
        groups.insert({invoice[MENAFA], invoice[DRUFA]});
    });
    groups_.assign(groups.begin(), groups.end());
    // The accounts for gains and losses are set once here and carry over from group to group.
    const Row dod = kh.dod();
    gain = {dod[DOD::UCETKR_V], dod[DOD::STRKR_V]};
    loss = {dod[DOD::UCETKR_N], dod[DOD::STRKR_N]};
    if (has_group())
        show_group();
}

void InvoiceRevaluation::next_group() {
    ++group_;
    if (has_group())
        show_group();
}

void InvoiceRevaluation::show_group() {
    std::tie(mena, drufa) = groups_[group_];
    const auto kind = kh_.table(DRUFAKT::table).find(DRUFAKT::DRUFA, drufa);
    kind_name = kind ? (*kind)[DRUFAKT::NAZFA] : QString("???");
    obdobi = aktualni_obdobi::faktur(kh_, drufa);
    const auto currency = kh_.table(MENY::table).find(MENY::MENA, mena);
    kurs = currency ? (*currency)[MENY::KURS] : Decimal(1);
    // Must not be 0, because prepocet divides the rate by it: a rate of 17.5 for 100 units is
    // stored as 0.175.
    mnozst = currency && (*currency)[MENY::MNOZST] != 0 ? (*currency)[MENY::MNOZST] : Decimal(1);
}

std::vector<Row> InvoiceRevaluation::group_rows() const {
    return selection_.rows([this](const Row& invoice) { return invoice[MENAFA] == mena && invoice[DRUFA] == drufa; });
}

Decimal InvoiceRevaluation::new_remainder(const Row& invoice) const {
    return mena_kc(kh_, invoice[ZBYFAM], invoice[MENAFA], kurs);
}

// Positive means a gain on both sides. If a remainder of 2500 becomes 2400, a received invoice
// gives 100, as less is owed, and an issued one gives -100.
Decimal InvoiceRevaluation::difference(const Row& invoice) const {
    const Decimal renewed = new_remainder(invoice);
    return invoice[SMEFA] == invoice_side::received ? invoice[ZBYFA] - renewed : renewed - invoice[ZBYFA];
}

// Returns nothing when the locks were not obtained, and the group then stays current for another
// try. When the save fails it returns zero counts and, as after success, goes on to the next
// group.
std::optional<InvoiceRevaluation::Counts> InvoiceRevaluation::prepocet() {
    bool locked = false;
    Table& invoices = kh_.table(FAKTURY::table);
    Counts posted;
    // The window's list takes the new remainders once they are stored.
    std::vector<std::pair<QString, Decimal>> renewed_remainders;
    const auto lock = [&] {
        PostingLocks locks = zamkni_hkf(kh_, {Book::Invoices});
        // Kept outside the lambda because the result of the save alone does not tell a failed lock
        // from a refusal.
        locked = bool(locks);
        if (!locks)
            kh_.stop("Kurzové rozdíly nebyly přepočítány.");
        return locks;
    };
    const bool stored_all = save_locked_and_tell(
        kh_, "InvoiceRevaluation::prepocet", lock, [&](const PostingLocks& locks, Transaction& transaction) {
            std::vector<Row> stored;
            Counts expected;
            // The list may be out of date, so the stored invoices are counted, and those gone from
            // the book are skipped.
            for (const Row& listed : group_rows())
                if (const auto invoice = invoices.find(ID, listed[ID])) {
                    stored.push_back(*invoice);
                    const Decimal found = difference(*invoice);
                    expected.gains += found > 0;
                    expected.losses += found < 0;
                }
            // Checked before anything is written, and only for the direction that occurs: a group
            // without losses does not need a valid loss account.
            Kontrola kontrola(kh_);
            for (auto [count, assignment] : {std::pair{expected.gains, &gain}, std::pair{expected.losses, &loss}})
                if (count > 0 && !kontrola.ok(*assignment))
                    return Verdict::refuses(kontrola.hlaseni());
            // Cleared inside the body, so that the counts and the list hold the results of this
            // run alone.
            posted = {};
            renewed_remainders.clear();
            const QString text = side_ == invoice_side::received ? "DF - kurzový rozdíl" : "OF - kurzový rozdíl";
            for (const Row& found : stored) {
                Row invoice = lock_for_update(invoices, found);
                // Worked out again from the locked row, which may differ from the one read above.
                const Decimal renewed = new_remainder(invoice);
                const Decimal change = difference(invoice);
                // Without a difference there is no journal entry, and the invoice row stays
                // untouched.
                if (change == 0)
                    continue;
                Hlaknif journal(kh_, locks, new_operation(kh_, invoice, text, obdobi));
                const Assignment own{invoice[ANUFA], invoice[STRFA]};
                // Both lines carry the same positive amount in opposite columns, so each operation
                // balances; a change of -100 is posted as 100 against the loss account.
                if (change > 0) {
                    journal.uloz(own, change, 0);
                    journal.uloz(gain, 0, change);
                    ++posted.gains;
                } else {
                    journal.uloz(own, 0, -change);
                    journal.uloz(loss, -change, 0);
                    ++posted.losses;
                }
                // The rate of the open balance marks the remainder as revalued rather than reduced by payments.
                invoices.update(invoice.set(ZBYFA, renewed).set(ZBYKFA, divide(kurs, mnozst, 3)));
                announce_after(kh_, transaction, invoice[ID]);
                renewed_remainders.emplace_back(invoice[ID], renewed);
            }
            return Verdict::stores();
        });
    if (!locked)
        return std::nullopt;
    if (!stored_all) {
        next_group();
        return Counts{};
    }
    // Done only after a successful save, so the list does not show remainders that were not
    // stored. The ids come from rows of selection_, so find has a row to return.
    for (const auto& [id, renewed] : renewed_remainders)
        selection_.update(selection_.find(ID, id)->set(ZBYFA, renewed));
    kh_.inform(kh_.tx("Počet zaúčtovaných faktur do výnosů: ") + QString::number(posted.gains) + '\n' +
               kh_.tx("Počet zaúčtovaných faktur do nákladů: ") + QString::number(posted.losses));
    next_group();
    return posted;
}

MemoryRows InvoiceRevaluation::proposal() const {
    using namespace TISKFA;
    MemoryRows tiskfa(selection_.schema()->extended({NOVYZBY, ROZDIL, AKTIVNI, PASIVNI}));
    for (const Row& invoice : group_rows()) {
        // The sign decides the column: -100 gives ROZDIL -100, AKTIVNI 0 and PASIVNI 100, so
        // neither of the last two is negative.
        const Decimal change = difference(invoice);
        tiskfa.append(Row(tiskfa.schema())
                          .copy_from(invoice)
                          .set(NOVYZBY, new_remainder(invoice))
                          .set(ROZDIL, change)
                          .set(AKTIVNI, change > 0 ? change : Decimal())
                          .set(PASIVNI, change > 0 ? Decimal() : -change));
    }
    return tiskfa;
}

}
