/*
 * Closes the posting period or the entry period of one book, for all its units at once or for the
 * ticked ones. The constructor lists the units, `offer_units` decides which may be ticked, and
 * `show_stored_periods` refreshes the list from the tables. Either closing takes the book's lock,
 * writes within one transaction and reports units that are not found only afterwards. Closing for
 * posting first asks `refusal`, then moves the periods on and locks the journal rows that now lie
 * in closed periods.
 */
#include "generalledger/period_closing.h"

#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "frame/kh.h"
#include "frame/periods.h"
#include "generalledger/book_periods.h"
#include "generalledger/source_documents.h"
#include "generalledger/unidentified_payments.h"
#include "posting/document.h"
#include "posting/payment_book.h"

namespace vorn {
namespace {

using namespace PUZAV;

constexpr auto not_closed = "Uzávěrka nemohla být provedena.";

int next_period(int period) {
    return addobd(period, 0, 1);
}

const PaymentBook& payments_of(JournalBook book) {
    // Anything but cash gives the bank book, so callers must first make sure with
    // `is_payment_book` that this is not an invoice book.
    return book == JournalBook::Cash ? cash_book : bank_book;
}

/// An advance invoice is never posted, so it does not count.
std::vector<Row> unposted_invoices(Kh& kh, JournalBook book) {
    using namespace FAKTURY;
    const QString side = letter_of(book);
    return kh.table(table).rows([&](const Row& row) { return !row[ZUCFA] && !row[ZALOHOVA] && row[SMEFA] == side; });
}

}

PeriodClosing::PeriodClosing(Kh& kh, JournalBook book) : kh_(kh), book_(book), fields_(BookFields::of(book)) {
    // Must come before DOD is read, because the periods are taken over from it below.
    normalise_periods(kh, book);
    const Row dod = kh.dod();
    uobd_ = dod[fields_.period];
    jednotlive_ = dod[fields_.per_unit];
    // Not every book has entry periods, so `entry` is tested before it is used.
    has_entry_period_ = fields_.entry && dod[fields_.entry->in_use];

    for (const Row& unit : units_of(kh, book)) {
        Row row = units_.blank();
        row.set(DRUH, unit[fields_.unit_code]).set(NAZEV, unit[fields_.unit_name]);
        units_.append(row.set(UCET, unit[fields_.unit_account]));
    }
    offer_units();
}

bool PeriodClosing::close_posting_period() {
    const std::vector<Row> closing = ticked(POVOL, UZAVRIT);
    // Kept outside the block so that the message is shown after the lock is released and nobody
    // waits while it is being read.
    QString refused;
    {
        const PostingLocks locks = lock_book();
        if (!locks)
            return false;
        // Asked under the lock, so that what was checked still holds when the closing is stored.
        refused = refusal(closing);
        if (refused.isEmpty())
            store_closing(locks, closing);
    }
    if (!refused.isEmpty())
        return kh_.refuse(refused + '\n' + not_closed);

    report_unknown_units(closing);
    // The window goes on with the book's next period, offered as when it opened, so that the next press closes it.
    // Cash and bank count as ahead once the period they closed lies past another book's, the invoice books once
    // their new period does.
    const int closed = uobd_;
    const Row dod = kh_.dod();
    uobd_ = dod[fields_.period];
    is_ahead_of_firm_ = (is_payment_book(book_) ? closed : uobd_) > dod[DOD::DOBD];
    offer_units();
    kh_.aktualizuj();
    return true;
}

bool PeriodClosing::close_entry_period() {
    if (!has_entry_period_)
        return kh_.refuse("Nelze uzavřít období pro pořízení.");
    const std::vector<Row> closing = ticked(POVOL_POR, UZAV_POR);
    {
        const PostingLocks locks = lock_book();
        if (!locks)
            return false;
        Transaction transaction(kh_.session());
        // A unit's period is not moved back: listed with 202403 it would get 202404, but if 202405
        // is stored by now, that stays.
        const Field<int>& period = fields_.entry->unit_period;
        for (const Row& listed : closing)
            if (auto unit = find_unit(listed))
                kh_.table(fields_.units)
                    .update(unit->set(period, std::max((*unit)[period], next_period(listed[OBD_POR]))));
        // The book as a whole is only as far as its slowest unit: with units at 202404 and 202405
        // DOD gets 202404. Without units DOD is left as it is.
        if (const auto units = units_of(kh_, book_); !units.empty())
            kh_.save_only_row(DOD::table, kh_.dod().set(fields_.entry->period, lowest_period(units, period)));
        transaction.commit();
    }
    report_unknown_units(closing);
    show_stored_periods();
    kh_.aktualizuj();
    kh_.inform(book_ == JournalBook::Cash ? "Byla uzavřena období pro pořízení pokladen."
                                          : "Byla uzavřena období pro pořízení bank.");
    return true;
}

void PeriodClosing::offer_units() {
    // Not const, because looking up a unit without unposted documents adds it with a count of 0.
    auto unposted = count_unposted();
    for (Row row : units_.rows()) {
        row.set(NEZAUCT, unposted[row[DRUH]]);
        // Cash and bank may be closed with unsettled payments, since the closing posts these as
        // unidentified. A kind of invoice may be ticked only when none of its invoices waits for
        // posting.
        row.set(POVOL, is_payment_book(book_) || row[NEZAUCT] == 0).set(POVOL_POR, is_payment_book(book_));
        // When the units are not closed one by one, all start ticked.
        units_.update(row.set(UZAVRIT, !jednotlive_).set(UZAV_POR, !jednotlive_));
    }
    // Must follow the loop: it takes away the permissions and ticks just given from units that are
    // already ahead.
    show_stored_periods();
}

std::map<QString, int> PeriodClosing::count_unposted() const {
    std::map<QString, int> counts;
    if (is_payment_book(book_)) {
        const PaymentBook& payments = payments_of(book_);
        kh_.table(payments.table).scan([&](const Row& row) {
            if (!row[payments.remainder.is_settled])
                ++counts[row[payments.unit]];
        });
    } else {
        for (const Row& invoice : unposted_invoices(kh_, book_))
            ++counts[invoice[FAKTURY::DRUFA]];
    }
    return counts;
}

std::vector<Row> PeriodClosing::ticked(const Field<bool>& allowed, const Field<bool>& tick) const {
    return units_.rows([&](const Row& row) { return row[allowed] && row[tick]; });
}

std::optional<Row> PeriodClosing::find_unit(const Row& listed) const {
    return kh_.table(fields_.units).find(fields_.unit_code, listed[DRUH]);
}

void PeriodClosing::report_unknown_units(const std::vector<Row>& listed) const {
    const QString message = book_ == JournalBook::Cash   ? "Neznámá pokladna %1."
                            : book_ == JournalBook::Bank ? "Neznámá banka %1."
                                                         : "Nenašel typ faktur %1";
    for (const Row& row : listed)
        if (!find_unit(row))
            kh_.stop(message.arg(row[DRUH]));
}

PostingLocks PeriodClosing::lock_book() const {
    return zamkni_hkf(kh_, {is_payment_book(book_) ? payments_of(book_).lock : Book::Invoices});
}

// Gives the reason against closing, or an empty text when it may go on. Nothing is written here.
QString PeriodClosing::refusal(const std::vector<Row>& closing) const {
    if (is_payment_book(book_)) {
        const QString message = book_ == JournalBook::Cash
                                    ? "Pokladna %1 nemá nastaven účet pro neidentifikované platby."
                                    : "Bankovní účet %1 nemá nastaven účet pro neidentifikované platby.";
        for (const Row& listed : closing) {
            const auto unit = find_unit(listed);
            // The same payments that `close_unit` will post, so a missing account is found before
            // the first of them is written. A unit that is not found does not block the others.
            const auto payments = unidentified_payments(kh_, book_, listed[DRUH], next_period(listed[OBDOBI]));
            if (unit && !has_accounts_for(book_, *unit, payments))
                return message.arg(listed[DRUH] + " " + listed[NAZEV]);
        }
        return {};
    }

    const QString message = "V uzavíraném období nebyly zaúčtovány všechny faktury.";
    for (const Row& invoice : unposted_invoices(kh_, book_)) {
        // Invoices of the closed period and of earlier ones block the closing: with 202403 being
        // closed, one from 202402 does and one from 202404 does not. When units are closed one by
        // one, only the ticked kinds are looked at.
        const int period = invoice[FAKTURY::OBDFA];
        if (!jednotlive_ && period < next_period(uobd_))
            return message;
        for (const Row& listed : closing)
            if (jednotlive_ && invoice[FAKTURY::DRUFA] == listed[DRUH] && period < next_period(listed[OBDOBI]))
                return "Faktury: " + listed[DRUH] + "\n\n" + message;
    }
    return {};
}

// Periods only ever move forward here: another station may have closed further since this list was made.
void PeriodClosing::store_closing(const PostingLocks& locks, const std::vector<Row>& closing) {
    const auto waiting = kh_.prompts().progress(kh_.tx("Zamykám zaúčtování"));
    Transaction transaction(kh_.session());
    for (const Row& listed : closing)
        if (const auto unit = find_unit(listed))
            close_unit(locks, transaction, *unit, next_period(listed[OBDOBI]));

    Row dod = kh_.dod();
    // A closing of all units moves the book's own period too, except for cash or bank with nothing
    // ticked. An invoice book moves on even then, as it may have no unit to tick.
    if (!jednotlive_ && (!closing.empty() || !is_payment_book(book_)))
        dod.set(fields_.period, std::max(dod[fields_.period], next_period(uobd_)));
    // `uobd_` is still the period being closed; it is read anew only after the commit.
    kh_.save_only_row(DOD::table, dod.set(fields_.locked_period, uobd_));
    // The order matters: `lock_closed_rows` compares the journal with the periods in DOD and in
    // the units, so these must be final. The commit comes last, and the payments, periods and
    // locks are stored together or not at all.
    normalise_periods(kh_, book_);
    lock_closed_rows();
    transaction.commit();
}

void PeriodClosing::close_unit(const PostingLocks& locks, Transaction& transaction, Row unit, int new_period) {
    // Only cash and bank have something left to post here; for invoices `refusal` has already
    // turned back a period with unposted ones.
    if (is_payment_book(book_)) {
        for (const Row& payment : unidentified_payments(kh_, book_, unit[fields_.unit_code], new_period)) {
            post_as_unidentified(kh_, locks, book_, unit, payment);
            announce_after(kh_, transaction, payment[payments_of(book_).id]);
        }
    }
    kh_.table(fields_.units).update(unit.set(fields_.unit_period, std::max(unit[fields_.unit_period], new_period)));
}

void PeriodClosing::lock_closed_rows() {
    std::map<QString, int> unit_periods;
    for (const Row& unit : units_of(kh_, book_))
        unit_periods[unit[fields_.unit_code]] = unit[fields_.unit_period];
    const int book_period = kh_.dod()[fields_.period];
    SourceDocuments documents(kh_);
    // The first period still open for a row: that of the whole book, or that of the unit to which
    // its document belongs. A row without a document gets 0 and so is not locked, as no period is
    // lower.
    const auto open_period = [&](const Row& row) {
        if (!jednotlive_)
            return book_period;
        const auto& document = documents.find(row[HLAKNIF::DID]);
        return document ? unit_periods[document->kind] : 0;
    };

    Table& journal = kh_.table(HLAKNIF::table);
    journal.scan([&](const Row& row) {
        // The open period itself stays free: with 202404 open, rows up to 202403 are locked. Rows
        // are only ever locked here, not released.
        if (!row[HLAKNIF::ZAMK] && own_book(row) == book_ && row[HLAKNIF::OBDOBI] < open_period(row))
            journal.update(Row(row).set(HLAKNIF::ZAMK, true));
    });
}

void PeriodClosing::show_stored_periods() {
    for (Row row : units_.rows()) {
        // A unit missing from the table keeps the periods it was last shown with.
        if (const auto unit = find_unit(row)) {
            row.set(OBDOBI, (*unit)[fields_.unit_period]);
            if (fields_.entry)
                row.set(OBD_POR, (*unit)[fields_.entry->unit_period]);
        }
        // Permissions are only withdrawn here, from units past the book's period: with 202403 in
        // `uobd_`, one at 202404 can no longer be ticked. Giving them back takes `offer_units`.
        row.set(POVOL, row[POVOL] && row[OBDOBI] <= uobd_).set(POVOL_POR, row[POVOL_POR] && row[OBD_POR] <= uobd_);
        // Uses the permissions set just above, so that no tick is left on a unit that may not be
        // closed.
        row.set(UZAVRIT, row[UZAVRIT] && row[POVOL]).set(UZAV_POR, row[UZAV_POR] && row[POVOL_POR]);
        units_.update(row);
    }
}

}
