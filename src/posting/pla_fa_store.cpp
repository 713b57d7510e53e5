// How a decided pairing is written.

#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "dictionary/operace.h"
#include "dictionary/plafa.h"
#include "frame/kh.h"
#include "posting/kinds.h"
#include "posting/pla_fa.h"
#include "posting/stored_rows.h"

namespace vorn {
namespace {

// Changes the row in memory only; settle_invoice writes it to the table. A settlement without a
// payment passes an empty unit and zeros, which clears what an earlier payment left in these
// fields.
void note_last_payment(Row& invoice, const QString& unit, Date date, const Value& number, int period) {
    invoice.set(FAKTURY::OZBFA, unit)
        .set(FAKTURY::ZPLFA, date)
        .set_value(FAKTURY::CVUFA, number)
        .set(FAKTURY::POBDFA, period);
}

}

bool PlaFa::ulozit(const PostingLocks& locks, const PostingTime& time) {
    return save_and_tell(kh_, "PlaFa::ulozit",
                         [&](Transaction& transaction) { return zapsat(locks, transaction, time); });
}

// All refusals come before the first write, so a refused pairing has added no row and reduced no
// remainder. The steps after them belong to one transaction: pairing row, journal lines, payment,
// invoice.
Verdict PlaFa::zapsat(const PostingLocks& locks, Transaction& transaction, const PostingTime& time) {
    // write_without_payment sets book_ to null, so an object that has stored a write-off or an
    // offset is refused here until it has a payment's book again.
    if (!book_)
        return Verdict::refuses("Chybný druh platby - B/P. Zaúčtování nebylo uloženo.");
    const PaymentBook& book = *book_;
    Table& payments = kh_.table(book.table);
    // Both sides are read inside the transaction, where no other station writes, and must be as the pairing was
    // decided on: its amounts were computed from them.
    std::optional<Row> found_invoice;
    if (Verdict found = find_invoice(found_invoice); !found)
        return found;
    const auto found_payment = payments.find(book.id, pl.id);
    if (!found_payment)
        return Verdict::refuses("Nenašel jsem platbu podle ID. Zaúčtování nebylo uloženo.");
    if (const auto lacking = book.lacks_account(*found_payment))
        return Verdict::refuses(*lacking + " Zaúčtování nebylo uloženo.");
    if (Verdict current = payment_still_current(); !current)
        return current;

    Row payment = lock_for_update(payments, *found_payment);
    Row invoice = lock_for_update(kh_.table(FAKTURY::table), *found_invoice);

    Hlaknif journal = begin(locks, new_operation(kh_, payment, book.operation_name, book.posting_period(kh_, payment)),
                            invoice, book.settled_by, time);
    // An expense carries a negative amount, so it is negated for Dal: a part of -500 crowns is
    // posted as 500 on Dal. A receipt of 500 stands on Md as it is.
    journal.uloz({payment[book.account], payment[book.centre]}, is_receipt_ ? Side::Md : Side::Dal,
                 is_receipt_ ? pl.snizit.crowns : -pl.snizit.crowns);
    // The invoice line takes the side opposite to the usual payment: a received invoice on Md
    // against an expense on Dal, an issued one on Dal against a receipt on Md.
    journal.uloz({invoice[FAKTURY::ANUFA], invoice[FAKTURY::STRFA]}, is_received_invoice_ ? Side::Md : Side::Dal,
                 fa.snizit.crowns);
    // Must follow both lines, because it balances whatever difference the journal has by then.
    post_difference(journal, is_foreign());

    book.remainder.reduce(payment, pl.snizit);
    // One update stores the reduced remainder together with the invoice's number, kind and period,
    // which the payment keeps as its own copy.
    payments.update(payment.set(book.type, payment_type::invoice)
                        .set(book.invoice_number, invoice[FAKTURY::SBOFA])
                        .set(book.invoice_kind, invoice[FAKTURY::DRUFA])
                        .set(book.invoice_period, invoice[FAKTURY::OBDFA]));
    announce_after(kh_, transaction, pl.id);

    note_last_payment(invoice, payment[book.unit], payment[book.date], payment.value(book.number),
                      payment[book.period]);
    settle_invoice(transaction, invoice, book.settled_by);
    return Verdict::stores();
}

bool PlaFa::ulozit_write_off(const PostingLocks& locks, const Doklad& lines, const QString& description,
                             const PostingTime& time, const std::optional<Amounts>& paid) {
    // There is no payment row, so the other side starts as a copy of the invoice side and loses
    // its id. With `paid` the two differ only in the pairing row: for an invoice part of 100 and
    // 98 paid, ZCASPL is 98 and ZCASFA 100. The journal takes its amounts from `lines`.
    pl = fa;
    pl.id.clear();
    if (paid)
        pl.snizit = *paid;
    const Operation operation{.id = kh_.new_id(IdKind::WriteOff, kh_.table(OPERACE::table)),
                              .popis = description,
                              .dtyp = document_type::write_off};
    return store_without_payment(locks, lines, operation, settled_by::write_off, time);
}

bool PlaFa::ulozit_offset(const PostingLocks& locks, const Doklad& lines, const QString& offset_id,
                          const PostingTime& time) {
    return save_and_tell(kh_, "PlaFa::ulozit_offset", [&](Transaction& transaction) {
        return zapsat_offset(locks, transaction, lines, offset_id, time);
    });
}

Verdict PlaFa::zapsat_offset(const PostingLocks& locks, Transaction& transaction, const Doklad& lines,
                             const QString& offset_id, const PostingTime& time) {
    // Drops whatever payment side the object held, so the pairing row records the offset's id in
    // ZIDPL and no amount of a payment.
    pl = {};
    pl.id = offset_id;
    const Operation operation{
        .id = offset_id, .popis = "Zaúčtování zápočtu", .dtyp = document_type::offset, .did = offset_id};
    return write_without_payment(locks, transaction, lines, operation, settled_by::offset, time);
}

/// The invoice as it is under the locks, which must be as the pairing was decided on.
Verdict PlaFa::find_invoice(std::optional<Row>& invoice) const {
    invoice = kh_.table(FAKTURY::table).find(FAKTURY::ID, fa.id);
    if (!invoice)
        return Verdict::refuses("Nenašel jsem fakturu podle ID. Zaúčtování nebylo uloženo.");
    return invoice_still_current();
}

bool PlaFa::store_without_payment(const PostingLocks& locks, const Doklad& lines, Operation operation, const char* kind,
                                  const PostingTime& time) {
    return save_and_tell(kh_, "PlaFa::store_without_payment", [&](Transaction& transaction) {
        return write_without_payment(locks, transaction, lines, std::move(operation), kind, time);
    });
}

Verdict PlaFa::write_without_payment(const PostingLocks& locks, Transaction& transaction, const Doklad& lines,
                                     Operation operation, const char* kind, const PostingTime& time) {
    book_ = nullptr;
    std::optional<Row> found;
    if (Verdict current = find_invoice(found); !current)
        return current;
    Row invoice = lock_for_update(kh_.table(FAKTURY::table), *found);
    operation.dat = kh_.datum();
    // The later of the two periods, so that the settlement does not precede its invoice: with a
    // current period of 5 and an invoice in 7, it is 7.
    operation.obdobi = std::max(aktualni_obdobi::faktur(kh_, invoice[FAKTURY::DRUFA]), invoice[FAKTURY::OBDFA]);
    operation.pozn = journal_text(kh_, invoice);

    Hlaknif journal = begin(locks, operation, invoice, kind, time);
    journal.uloz(lines);
    // Only the invoice decides here whether the difference counts as foreign, as `pl` is either a
    // copy of it or empty.
    post_difference(journal, fa.is_foreign);

    // The date is taken from the journal because `begin` works on its own copy of the operation;
    // the local one does not have what `time` applied.
    note_last_payment(invoice, {}, journal.operation().dat, 0, 0);
    settle_invoice(transaction, invoice, kind);
    return Verdict::stores();
}

/// Opens the operation against the invoice and records the pairing.
Hlaknif PlaFa::begin(const PostingLocks& locks, Operation operation, const Row& invoice, const char* kind,
                     const PostingTime& time) {
    // Applied before the pairing row is built, so that ZDATUM and ZOBD agree with the operation
    // under which the journal lines are written.
    time.apply_to(operation);
    operation.styp = journal_type(invoice);
    operation.sid = fa.id;

    Table& pairings = kh_.table(PLAFA::table);
    pairings.append(pairings.blank()
                        .set(PLAFA::ZDATUM, operation.dat)
                        .set(PLAFA::ZOBD, operation.obdobi)
                        .set(PLAFA::ID_OPERACE, operation.id)
                        .set(PLAFA::ZIDPL, pl.id)
                        .set(PLAFA::ZPLATBA, kind)
                        .set(PLAFA::ZCASPL, pl.snizit.crowns)
                        .set(PLAFA::ZCASPLM, pl.snizit.currency)
                        .set(PLAFA::ZMENAPL, pl.mena)
                        .set(PLAFA::ZIDFA, fa.id)
                        .set(PLAFA::ZSMEFA, invoice[FAKTURY::SMEFA])
                        .set(PLAFA::ZCASFA, fa.snizit.crowns)
                        .set(PLAFA::ZCASFAM, fa.snizit.currency)
                        .set(PLAFA::ZMENAFA, fa.mena));
    return {kh_, locks, std::move(operation)};
}

/// Balances the operation: on the account that the user chose, as an exchange difference, or else as rounding.
void PlaFa::post_difference(Hlaknif& journal, bool foreign) {
    // The flag is cleared before the early return, so the user's choice serves this pairing alone
    // even when there turns out to be nothing to post.
    const bool chosen_by_user = std::exchange(rucni_rozdil_, false);
    const Decimal gain = journal.rozdil();
    if (gain.is_zero())
        return;

    // Without a user's choice the account is set anew each time, so one left from an earlier
    // pairing is not reused. A domestic difference gets an empty assignment and thereby goes to
    // rounding, as does a foreign one whose exchange account is unset.
    if (!chosen_by_user)
        difference_account = foreign ? exchange_account(kh_, gain) : Assignment{};
    if (difference_account.ucet != 0) {
        // The side carries the sign and the amount is positive: a gain of 10 goes to Dal as 10, a
        // loss of -10 to Md as 10.
        journal.uloz(difference_account, gain > 0 ? Side::Dal : Side::Md, gain.abs());
    } else {
        // Rounding has one account of costs, so a gain is a negative cost.
        const Row dod = kh_.dod();
        journal.uloz({dod[DOD::DUCZ], dod[DOD::DSTZ]}, Side::Md, -gain);
    }
}

// Writes the whole invoice row, including what note_last_payment put there, so that call must come
// first. PCAFA is replaced, not added to: it holds the crowns of this settlement only, while the
// remainder accumulates.
void PlaFa::settle_invoice(Transaction& transaction, Row& invoice, const char* kind) {
    invoice_remainder.reduce(invoice, fa.snizit);
    kh_.table(FAKTURY::table).update(invoice.set(FAKTURY::PCAFA, fa.snizit.crowns).set(FAKTURY::ZPUFA, kind));
    announce_after(kh_, transaction, fa.id);
}

}
