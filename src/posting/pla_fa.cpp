// How much of each side a pairing uses. The writing is in pla_fa_store.cpp.

#include "posting/pla_fa.h"

#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "frame/kh.h"
#include "posting/kinds.h"
#include "posting/posting_dialogs.h"

namespace vorn {
namespace {

constexpr auto changed_meanwhile = "Zbývající částku dokladu mezitím změnil jiný uživatel. Zaúčtování nebylo uloženo.";

PairingSide side_of(const QString& id, bool foreign, const QString& currency, const Decimal& rate) {
    PairingSide side;
    side.id = id;
    side.is_foreign = foreign;
    if (foreign) {
        side.mena = currency;
        side.kurs = rate;
    }
    return side;
}

}

void PlaFa::nacti_platby(const Row& payment, const std::optional<Amounts>& remainder) {
    book_ = &PaymentBook::of(payment);
    is_receipt_ = book_->is_receipt(payment);
    pl = side_of(payment[book_->id], payment[book_->remainder.is_foreign], payment[book_->currency],
                 payment[book_->rate]);
    pl.castka = book_->amount(payment);
    pl.zbyva = remainder.value_or(book_->remainder.of(payment));
}

void PlaFa::nacti_faktury(const Row& invoice) {
    is_received_invoice_ = invoice[FAKTURY::SMEFA] == invoice_side::received;
    fa = side_of(invoice[FAKTURY::ID], invoice[FAKTURY::CIZMFA], invoice[FAKTURY::MENAFA], invoice[FAKTURY::KURSFA]);
    fa.castka = invoice_amount(invoice);
    fa.zbyva = invoice_remainder.of(invoice);
}

PostingLocks PlaFa::dotaz() {
    rucni_rozdil_ = false;
    PostingLocks locks;
    if (remainders_agree()) {
        choose(Volba::PostToAccount);
        locks = zamkni_hkf(kh_, {book_->lock, Book::Invoices, Book::Pairings});
    } else {
        choose(Volba::LeaveOnInvoice);
        difference_account = {};
        if (is_foreign())
            propose_difference_account();
        locks = PostingDialogs::of(kh_).settle_difference(kh_, *this);
    }
    if (locks && is_still_current())
        return locks;
    rucni_rozdil_ = false;
    return {};
}

void PlaFa::nastav_rozdil() {
    rucni_rozdil_ = false;
    choose(remainders_agree() ? Volba::PostToAccount : Volba::LeaveOnInvoice);
}

void PlaFa::choose(Volba choice) {
    volba = choice;
    pl.snizit = choice == Volba::LeaveOnPayment ? counterpart(fa, pl) : pl.zbyva;
    fa.snizit = choice == Volba::LeaveOnInvoice ? counterpart(pl, fa) : fa.zbyva;
}

void PlaFa::set_invoice_part(const Decimal& in_currency) {
    fa.snizit = valued(fa, in_currency);
    if (pl.mena == fa.mena)
        pl.snizit = across(valued(pl, in_currency));
}

void PlaFa::set_payment_part(const Decimal& in_currency) {
    pl.snizit = valued(pl, in_currency);
    if (pl.mena == fa.mena)
        fa.snizit = across(valued(fa, in_currency));
}

void PlaFa::propose_difference_account() {
    const Assignment proposed = exchange_account(kh_, rozdil());
    difference_account = {proposed.ucet, proposed.str, difference_account.zak};
}

PostingLocks PlaFa::confirm() {
    Kontrola kontrola(kh_);
    if (volba == Volba::PostToAccount && rozdil() != 0 && !kontrola.ok(difference_account)) {
        kh_.stop(kontrola.hlaseni());
        return {};
    }
    PostingLocks locks = zamkni_hkf(kh_, {book_->lock, Book::Invoices, Book::Pairings});
    // Without an account, an exchange difference goes where that of an automatic pairing does.
    rucni_rozdil_ = locks && difference_account.ucet != 0;
    return locks;
}

Amounts PlaFa::valued(const PairingSide& side, const Decimal& in_currency) const {
    return {side.is_in_crowns() ? in_currency : mena_kc(kh_, in_currency, side.mena, side.kurs), in_currency};
}

/// What the whole remainder of one side is worth to the other, at that side's own rate.
Amounts PlaFa::counterpart(const PairingSide& from, const PairingSide& to) const {
    const Decimal& whole = from.zbyva.currency;
    return across(
        valued(to, from.mena == to.mena ? whole : kc_mena(kh_, valued(from, whole).crowns, to.mena, to.kurs)));
}

/// Crowns may differ by the firm's tolerance; a foreign currency must agree to the last cent.
bool PlaFa::remainders_agree() const {
    const Amounts difference = pl.zbyva - across(fa.zbyva);
    if (is_foreign())
        return pl.mena == fa.mena && difference.currency.is_zero();
    return difference.crowns.abs() <= kh_.dod()[DOD::DCAZR];
}

/// Another station may have used either document while this one was deciding.
bool PlaFa::is_still_current() const {
    const auto payment = pl.id.isEmpty() ? std::nullopt : kh_.table(book_->table).find(book_->id, pl.id);
    if (payment && book_->remainder.of(*payment) != pl.zbyva)
        return kh_.refuse(changed_meanwhile);
    return has_remainder(kh_, fa.id, fa.zbyva);
}

Assignment exchange_account(Kh& kh, const Decimal& gain) {
    const Row dod = kh.dod();
    return gain > 0 ? Assignment{dod[DOD::UCETKR_V], dod[DOD::STRKR_V]}
                    : Assignment{dod[DOD::UCETKR_N], dod[DOD::STRKR_N]};
}

bool has_remainder(Kh& kh, const QString& invoice_id, const Amounts& shown) {
    const auto invoice = kh.table(FAKTURY::table).find(FAKTURY::ID, invoice_id);
    return !invoice || invoice_remainder.of(*invoice) == shown || kh.refuse(changed_meanwhile);
}

}
