/*
 * Takes a stored offset to one of its states: agreed, deleted or booked. Booking runs in three
 * calls: `prepare_booking` proposes the account and the mark, `confirm_booking` checks the account
 * and locks the books, and `zauctovat_zapocet` writes under those locks. There, `share_of` works
 * out what an invoice loses, `lines_of` turns that into posting lines, and `write_booking` pairs
 * the invoices in one transaction with the offset's new state. The questions asked here come
 * before the transaction, and a refusal decided inside one is returned as a verdict and told after
 * it.
 */
#include "ledger/offsets.h"

#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "dictionary/zapoc_fa.h"
#include "dictionary/zapocty.h"
#include "frame/kh.h"
#include "platform/base/picture.h"
#include "platform/xbase/transaction.h"
#include "posting/currency.h"
#include "posting/document.h"
#include "posting/kinds.h"
#include "posting/pla_fa.h"
#include "posting/stored_rows.h"

namespace vorn {
namespace {

constexpr auto already_booked = "Zápočet je již zaúčtován.";
constexpr auto not_booked = "Zápočet nebyl zaúčtován.";

void plain(Kh& kh, const QString& text) {
    kh.prompts().show({kh.tx(text), {}, Icon::None});
}

/// Tells a refusal decided inside a transaction, once it has ended, in the plain box of this book.
bool told_plainly(Kh& kh, const Verdict& verdict) {
    if (!verdict && !verdict.text().isEmpty())
        plain(kh, verdict.text());
    return verdict.is_stored();
}

// An empty id gives nothing without a search, so it cannot match a row whose ID is empty.
std::optional<Row> offset_of(Kh& kh, const QString& offset_id) {
    return offset_id.isEmpty() ? std::nullopt : kh.table(ZAPOCTY::table).find(ZAPOCTY::ID, offset_id);
}

QString named(const Row& offset) {
    return QString::number(offset[ZAPOCTY::ZCISLO]) + " " + offset[ZAPOCTY::ZFNA1].trimmed();
}

// Changes the row in memory alone; the caller still has to update it in the table.
void clear_marks(Row& invoice) {
    invoice.set(FAKTURY::ID_ZAPOC, {}).set(FAKTURY::ZAPOCET, 0).set(FAKTURY::Z_CASTKA, 0);
}

/// An invoice of the offset as it stands now, with what the offset takes of it in crowns.
struct OffsetShare {
    Row invoice;
    Decimal in_currency; ///< The offset amount, in the invoice's currency.
    Decimal converted;   ///< The same in crowns at the invoice's rate.
    Decimal taken;       ///< The crowns taken off the invoice: all it has left when the offset closes it.
};

// A domestic invoice has the same amount three times. A foreign one closed in full gives up all
// its crowns, so that no crown remainder stays on it: when `mena_kc` makes 2,500 of 100 in
// currency, and the invoice has 100 and 2,510 crowns left, `converted` is 2,500 and `taken` 2,510.
// Offsetting 60 of the 100 leaves `taken` equal to `converted`.
OffsetShare share_of(Kh& kh, const Row& invoice, const Decimal& in_currency) {
    OffsetShare share{invoice, in_currency, in_currency, in_currency};
    if (invoice[FAKTURY::CIZMFA]) {
        share.converted = mena_kc(kh, in_currency, invoice[FAKTURY::MENAFA], invoice[FAKTURY::KURSFA]);
        share.taken = in_currency == invoice[FAKTURY::ZBYFAM] ? invoice[FAKTURY::ZBYFA] : share.converted;
    }
    return share;
}

/// An invoice that another station paid or changed since it was taken into the offset is told, and booked only when
/// the user wants it all the same.
bool takes_invoices_as_they_are(Kh& kh, const QString& offset_id) {
    for (const Row& listed : kh.table(ZAPOC_FA::table).find_all(ZAPOC_FA::ID_ZAPOC, offset_id)) {
        const auto invoice = kh.table(FAKTURY::table).find(FAKTURY::ID, listed[ZAPOC_FA::ID_FAKT]);
        // A missing invoice is passed over here because `write_booking` refuses the whole booking
        // for it.
        if (!invoice)
            continue;
        // The offset keeps the remainder in the invoice's currency.
        const Amounts now = invoice_remainder.of(*invoice);
        const Decimal taken_in = listed[ZAPOC_FA::ZBYFA];
        // For a foreign invoice the list has no crowns to compare, so the present crowns stand in
        // and just the currency amount can show a change.
        const Amounts chosen{(*invoice)[FAKTURY::CIZMFA] ? now.crowns : taken_in, taken_in};
        if (!pairs_changed_invoice(kh, *invoice, chosen))
            return false;
    }
    return true;
}

bool is_received(const Row& invoice) {
    return invoice[FAKTURY::SMEFA] == invoice_side::received;
}

/// The invoice's account by what it loses, the clearing account by the converted amount, and between the two the
/// exchange difference.
Doklad lines_of(Kh& kh, const OffsetShare& share, const OffsetBooking& booking) {
    const Row& invoice = share.invoice;
    const Row dod = kh.dod();
    // `own` is the side that lowers the invoice: Md for a received one, Dal for an issued one.
    const Side own = is_received(invoice) ? Side::Md : Side::Dal;
    const QString& job = booking.account.zak;
    Doklad lines(kh);
    lines.pridej_radek({invoice[FAKTURY::ANUFA], invoice[FAKTURY::STRFA], invoice[FAKTURY::ZAKFA]}, own, share.taken,
                       booking.sparzn);
    lines.pridej_radek(booking.account, opposite(own), share.converted, booking.sparzn);
    // Clearing less than the invoice had in crowns is a gain on a payable and a loss on a receivable.
    const Decimal gap = share.taken - share.converted;
    const bool gain = is_received(invoice) == (gap > 0);
    const Assignment difference = gain ? Assignment{dod[DOD::UCETKR_V], dod[DOD::STRKR_V], job}
                                       : Assignment{dod[DOD::UCETKR_N], dod[DOD::STRKR_N], job};
    // The difference makes the lines balance. For a received invoice with 2,510 taken and 2,500
    // converted, Md has 2,510 and Dal 2,500, so 10 goes to Dal as a gain; for an issued one the
    // sides swap and the 10 is a loss. With 2,490 taken on a received one, 10 joins Md as a loss.
    lines.pridej_radek(difference, gap > 0 ? opposite(own) : own, gap.abs(), booking.sparzn);
    return lines;
}

}

QString offset_state::approved(const Date& day) {
    return "Odsouhl. " + day.to_text();
}

QString offset_state::booked(const Date& day) {
    return "Zaúčt. " + day.to_text();
}

bool odsouhlasit_zapocet(Kh& kh, const QString& offset_id) {
    const auto offset = offset_of(kh, offset_id);
    if (!offset)
        return kh.refuse("Není vybrán žádný zápočet.");
    if (!kh.ask("Odsouhlasit zápočet " + named(*offset) + " ?"))
        return false;
    Verdict verdict = Verdict::stores();
    {
        Transaction transaction(kh.session());
        Table& offsets = kh.table(ZAPOCTY::table);
        // The offset may have been booked while the question was open, so its state is tested on
        // the row read under the lock. On a refusal the block ends without a commit.
        Row stored = lock_for_update(offsets, *offset);
        if (stored[ZAPOCTY::ZUCT]) {
            verdict = Verdict::refuses(already_booked);
        } else {
            offsets.update(stored.set(ZAPOCTY::ZSOU, true).set(ZAPOCTY::ZSTAV, offset_state::approved(kh.datum())));
            announce_after(kh, transaction, offset_id);
            transaction.commit();
        }
    }
    return told_plainly(kh, verdict);
}

bool smazat_zapocet(Kh& kh, const QString& offset_id) {
    const auto offset = offset_of(kh, offset_id);
    if (!offset)
        return kh.refuse("Není vybrán žádný zápočet.");
    if (!kh.ask("Vymazat zápočet " + named(*offset) + " ?"))
        return false;

    // Every invoice is released or none, so that no invoice stays held by an offset that is gone.
    Table& invoices = kh.table(FAKTURY::table);
    const std::vector<Row> held = invoices.find_all(FAKTURY::ID_ZAPOC, offset_id);
    // The locks stay in this vector until the method returns, so they cover the transaction too.
    // When one cannot be had, nothing has been written yet.
    std::vector<Lock> locks;
    for (const Row& invoice : held) {
        locks.push_back(invoices.lock_record(invoice.number()));
        if (!locks.back())
            return kh.refuse("Nepodařilo se zamknout záznam faktury.");
    }

    Verdict verdict = Verdict::stores();
    {
        Transaction transaction(kh.session());
        Table& offsets = kh.table(ZAPOCTY::table);
        Row stored = lock_for_update(offsets, *offset);
        if (stored[ZAPOCTY::ZUCT]) {
            verdict = Verdict::refuses(already_booked);
        } else {
            for (const Row& invoice : held) {
                Row current = lock_for_update(invoices, invoice);
                // `held` was read before the locks were taken, so an invoice may have left this
                // offset since; its marks are then no longer this offset's to clear.
                if (current[FAKTURY::ID_ZAPOC] != offset_id)
                    continue;
                clear_marks(current);
                invoices.update(current);
                announce_after(kh, transaction, current[FAKTURY::ID]);
            }
            // The offset's row is kept: with ZUCT set, the tests for a booked offset turn it away
            // from now on, and the state text tells that it was deleted.
            offsets.update(
                stored.set(ZAPOCTY::ZSOU, true).set(ZAPOCTY::ZUCT, true).set(ZAPOCTY::ZSTAV, offset_state::deleted));
            announce_after(kh, transaction, offset_id);
            transaction.commit();
        }
    }
    return told_plainly(kh, verdict);
}

// Uses `converted`, not `taken`, as that is what goes to the clearing account. A listed invoice
// that is not found counts with its listed amount, unconverted.
Decimal offset_balance_in_crowns(Kh& kh, const QString& offset_id) {
    Decimal balance;
    for (const Row& listed : kh.table(ZAPOC_FA::table).find_all(ZAPOC_FA::ID_ZAPOC, offset_id)) {
        const auto invoice = kh.table(FAKTURY::table).find(FAKTURY::ID, listed[ZAPOC_FA::ID_FAKT]);
        const Decimal amount =
            invoice ? share_of(kh, *invoice, listed[ZAPOC_FA::ZAPOCFA]).converted : Decimal(listed[ZAPOC_FA::ZAPOCFA]);
        balance += listed[ZAPOC_FA::SMEFA] == invoice_side::issued ? amount : -amount;
    }
    return balance;
}

// Writes nothing: the account, the mark and the date are proposals; offset number 12 gets the mark
// "ZAP12". Nothing comes back when the offset is missing or booked, or when the user declines an
// imbalance.
std::optional<OffsetBooking> prepare_booking(Kh& kh, const QString& offset_id) {
    const auto offset = offset_of(kh, offset_id);
    if (!offset)
        return std::nullopt;
    if ((*offset)[ZAPOCTY::ZUCT]) {
        plain(kh, already_booked);
        return std::nullopt;
    }
    if (!offset_balance_in_crowns(kh, offset_id).is_zero() && !kh.ask("Zápočet není vyrovnaný. Pokračovat ?")) {
        kh.stop(not_booked);
        return std::nullopt;
    }
    const Row dod = kh.dod();
    const qint64 number = (*offset)[ZAPOCTY::ZCISLO];
    return OffsetBooking{.offset_id = offset_id,
                         .number = number,
                         .partner = (*offset)[ZAPOCTY::ZFNA1].trimmed(),
                         .datum = kh.datum(),
                         .account = {dod[DOD::DUZAPOC], dod[DOD::DSZAPOC]},
                         .sparzn = "ZAP" + QString::number(number)};
}

// Empty locks tell that the account was refused, and the booking must not go on. Otherwise the
// mark is tidied in the caller's booking: " zap12 " becomes "ZAP12", and what goes beyond 10
// characters is cut.
PostingLocks confirm_booking(Kh& kh, OffsetBooking& booking) {
    Kontrola kontrola(kh);
    if (!kontrola.ok(booking.account)) {
        plain(kh, kontrola.hlaseni());
        return {};
    }
    booking.sparzn = booking.sparzn.trimmed().toUpper().left(10);
    return zamkni_hkf(kh, {Book::Invoices, Book::Pairings});
}

namespace {

/// Inside the booking's transaction: pairs each invoice of the offset and clears its marks, or answers the refusal of
/// the first that cannot be, followed by `not_booked`.
Verdict write_booking(Kh& kh, const PostingLocks& locks, const OffsetBooking& booking, Transaction& transaction,
                      Decimal& left_on_account) {
    Table& invoices = kh.table(FAKTURY::table);
    std::vector<QString> settled;
    for (const Row& listed : kh.table(ZAPOC_FA::table).find_all(ZAPOC_FA::ID_ZAPOC, booking.offset_id)) {
        const QString invoice_id = listed[ZAPOC_FA::ID_FAKT];
        const auto invoice = invoices.find(FAKTURY::ID, invoice_id);
        // Booking the rest would leave the gone invoice's share on the clearing account for good, since a booked
        // offset cannot be booked again: nothing is booked.
        if (!invoice)
            return Verdict::refuses("Faktura ID: " + invoice_id + " nebyla nalezena.\n" + not_booked);
        const OffsetShare share = share_of(kh, *invoice, listed[ZAPOC_FA::ZAPOCFA]);
        // Received shares count as positive here, the reverse of `offset_balance_in_crowns`:
        // received 2,500 and issued 2,400 leave 100.
        left_on_account += is_received(*invoice) ? share.converted : -share.converted;

        PlaFa pairing(kh);
        pairing.nacti_faktury(*invoice);
        pairing.fa.snizit = {share.taken, share.in_currency};
        if (Verdict paired = pairing.zapsat_offset(locks, transaction, lines_of(kh, share, booking), booking.offset_id,
                                                   {.date = booking.datum});
            !paired)
            return Verdict::refuses((paired.text().isEmpty() ? QString() : paired.text() + "\n\n") + kh.tx(not_booked));
        settled.push_back(invoice_id);
    }

    // The marks are cleared after all the pairings, on rows read anew under a lock, as the copies
    // used above date from before their pairing.
    for (const QString& invoice_id : settled) {
        Row invoice = lock_for_update(invoices, FAKTURY::ID, invoice_id);
        clear_marks(invoice);
        invoices.update(invoice.set(FAKTURY::ZPUFA, settled_by::offset)
                            .set(FAKTURY::OZBFA, {})
                            .set(FAKTURY::ZPLFA, booking.datum)
                            .set(FAKTURY::CVUFA, booking.number));
    }
    return Verdict::stores();
}

}

bool zauctovat_zapocet(Kh& kh, const PostingLocks& locks, const OffsetBooking& booking) {
    Table& offsets = kh.table(ZAPOCTY::table);
    const auto offset = offset_of(kh, booking.offset_id);
    if (!offset)
        return false;
    // The record lock keeps two stations from booking the offset at once. ZUCT is read again after
    // it, because `offset` was read before the lock and may be out of date.
    const Lock held = offsets.lock_record(offset->number());
    if (!held) {
        plain(kh, "Se zápočtem pracuje jiný uživatel.");
        return false;
    }
    if ((*offsets.find(ZAPOCTY::ID, booking.offset_id))[ZAPOCTY::ZUCT]) {
        plain(kh, already_booked);
        return false;
    }

    // This may ask the user, so it runs before the transaction opens; declining leaves the books
    // as they were.
    if (!takes_invoices_as_they_are(kh, booking.offset_id)) {
        kh.stop(not_booked);
        return false;
    }

    Decimal left_on_account;
    const bool booked = save_and_tell(kh, "book_offset", [&](Transaction& transaction) {
        if (Verdict written = write_booking(kh, locks, booking, transaction, left_on_account); !written)
            return written;
        // The offset is marked in the same transaction as the pairings, so that neither is stored
        // without the other.
        Row stored = lock_for_update(offsets, *offset);
        offsets.update(stored.set(ZAPOCTY::ZSOU, true)
                           .set(ZAPOCTY::ZUCT, true)
                           .set(ZAPOCTY::ZSTAV, offset_state::booked(kh.datum())));
        announce_after(kh, transaction, booking.offset_id);
        return Verdict::stores();
    });
    if (!booked)
        return false;

    // The booking stands even with a remainder; the message just tells the user what is left on
    // the clearing account.
    if (!left_on_account.is_zero())
        kh.stop("Zaúčtování zápočtu na účtu " + account_text(kh, booking.account.ucet) + " skončilo s rozdílem " +
                format(left_on_account, "999 999 999.99").trimmed() + " Kč.");
    return true;
}

}
