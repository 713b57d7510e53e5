// How much of each side a pairing uses. The writing is in pla_fa_store.cpp.

#include "posting/pla_fa.h"

#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "dictionary/operace.h"
#include "dictionary/plafa.h"
#include "frame/kh.h"
#include "platform/base/picture.h"
#include "posting/kinds.h"
#include "posting/pokladna.h"
#include "posting/posting_dialogs.h"

namespace vorn {
namespace {

constexpr auto changed_meanwhile = "Zbývající částku dokladu mezitím změnil jiný uživatel. Zaúčtování nebylo uloženo.";

/// Who settled an invoice last, with what and when: "pokladním dokladem P1-17 (Jana Nová, 15.01.2014 10:00:00)".
QString last_settlement(Kh& kh, const QString& invoice_id) {
    const std::vector<Row> pairings = kh.table(PLAFA::table).find_all(PLAFA::ZIDFA, invoice_id);
    if (pairings.empty())
        return {};
    // The last in the order in which `find_all` returns the pairings; nothing here sorts them.
    const Row& last = pairings.back();
    const QString kind = last[PLAFA::ZPLATBA];
    QString by;
    // The kinds of the two books lead to a document. When its row is gone, `by` stays empty and
    // the user and time stand alone.
    for (const PaymentBook* book : {&cash_book, &bank_book})
        if (kind == book->settled_by)
            if (const auto payment = kh.table(book->table).find(book->id, last[PLAFA::ZIDPL]))
                by = kh.tx(book == &cash_book ? "pokladním dokladem " : "bankovní platbou ") + book->label(*payment);
    if (kind == settled_by::offset)
        by = kh.tx("zápočtem");
    else if (kind == settled_by::write_off)
        by = kh.tx("odúčtováním v saldokontu");
    QStringList who;
    if (const auto operation = kh.table(OPERACE::table).find(OPERACE::ID, last[PLAFA::ID_OPERACE])) {
        who << jmeno_uz(kh, (*operation)[OPERACE::UZIVATEL]);
        who << (*operation)[OPERACE::CAS].to_text();
    }
    // A missing user name would otherwise leave a stray comma; `trimmed` below drops the leading
    // blank when `by` is empty.
    who.removeAll(QString());
    return who.isEmpty() ? by : (by + " (" + who.join(", ") + ")").trimmed();
}

PairingSide side_of(const QString& id, bool foreign, const QString& currency, const Decimal& rate) {
    PairingSide side;
    side.id = id;
    side.is_foreign = foreign;
    // A crown side keeps the currency and rate it was constructed with, so two crown sides have
    // equal `mena` and take the paths for one currency.
    if (foreign) {
        side.mena = currency;
        side.kurs = rate;
    }
    return side;
}

}

// Must run before `dotaz` or `confirm`, which read `book_`. A remainder given by the caller
// replaces the one in the row; `castka` still comes from the row.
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

// Returns held locks when the pairing may be written, empty ones when not. Taking the locks may
// mean waiting, so both documents are read again once they are held. A changed invoice starts
// another round, which first asks the user about it; a changed payment ends the decision at once.
// After three rounds it gives up.
PostingLocks PlaFa::dotaz() {
    // Another station may pay the invoice while this one decides; each such change is told before it is decided on.
    constexpr int decisions = 3;
    for (int decision = 0; decision < decisions; ++decision) {
        if (!takes_invoice_as_it_is())
            return {};
        PostingLocks locks = decide();
        if (!locks)
            break;
        if (Verdict current = payment_still_current(); !current) {
            // Let go before the box, so that no other station waits on the locks while it is open.
            locks = PostingLocks();
            (void)current.tell(kh_);
            break;
        }
        if (const auto invoice = kh_.table(FAKTURY::table).find(FAKTURY::ID, fa.id);
            !invoice || invoice_changed_meanwhile(kh_, *invoice, fa.zbyva).isEmpty())
            return locks;
    }
    // No pairing follows, so a manual difference from the last decision must not survive.
    rucni_rozdil_ = false;
    return {};
}

/// Reloads the invoice when it changed since it was chosen and the user wants to go on with it.
bool PlaFa::takes_invoice_as_it_is() {
    const auto invoice = kh_.table(FAKTURY::table).find(FAKTURY::ID, fa.id);
    if (!invoice || invoice_remainder.of(*invoice) == fa.zbyva)
        return true;
    if (!pairs_changed_invoice(kh_, *invoice, fa.zbyva))
        return false;
    // The next decision must start from the new remainder, and the later comparison is made
    // against it.
    nacti_faktury(*invoice);
    return true;
}

PostingLocks PlaFa::decide() {
    rucni_rozdil_ = false;
    PostingLocks locks;
    // A difference within the tolerance needs no question: both remainders are used up whole. Any
    // other opens the dialog, with the rest left on the invoice as the first choice.
    if (remainders_agree()) {
        choose(Volba::PostToAccount);
        locks = zamkni_hkf(kh_, {book_->lock, Book::Invoices, Book::Pairings});
    } else {
        choose(Volba::LeaveOnInvoice);
        // Cleared first because `propose_difference_account` keeps `zak`, which would otherwise
        // come from the previous round.
        difference_account = {};
        if (is_foreign())
            propose_difference_account();
        locks = PostingDialogs::of(kh_).settle_difference(kh_, *this);
    }
    return locks;
}

// Sets the same starting choice as `decide`, without a dialog, locks or a proposed account.
void PlaFa::nastav_rozdil() {
    rucni_rozdil_ = false;
    choose(remainders_agree() ? Volba::PostToAccount : Volba::LeaveOnInvoice);
}

// The side that keeps a rest is lowered by what the other's whole remainder is worth. In crowns,
// signs aside, a payment of 1000 on an invoice of 1500 lowers both by 1000 under LeaveOnInvoice,
// and 500 stays to be paid. Under PostToAccount both are used up, 1000 and 1500, and 500 is the
// difference.
void PlaFa::choose(Volba choice) {
    volba = choice;
    pl.snizit = choice == Volba::LeaveOnPayment ? counterpart(fa, pl) : pl.zbyva;
    fa.snizit = choice == Volba::LeaveOnInvoice ? counterpart(pl, fa) : fa.zbyva;
}

void PlaFa::set_invoice_part(const Decimal& in_currency) {
    fa.snizit = valued(fa, in_currency);
    // The payment follows when both share a currency, each side valued at its own rate. Otherwise
    // its part stays as it was.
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
    // A new proposal replaces the account and the centre but keeps the `zak` already there.
    difference_account = {proposed.ucet, proposed.str, difference_account.zak};
}

PostingLocks PlaFa::confirm() {
    Kontrola kontrola(kh_);
    // The account matters here when a difference is to be posted to it. It is checked before the
    // locks are taken, so the message holds up no other station.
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
    // Within one currency the figure is carried over as it is, which avoids rounding through
    // crowns. Otherwise 100 units at 25 crowns make 2500 crowns, and at 20 crowns on the other
    // side 125 of its units.
    const Decimal& whole = from.zbyva.currency;
    return across(
        valued(to, from.mena == to.mena ? whole : kc_mena(kh_, valued(from, whole).crowns, to.mena, to.kurs)));
}

/// Crowns may differ by the firm's tolerance; a foreign currency must agree to the last cent.
bool PlaFa::remainders_agree() const {
    const Amounts difference = pl.zbyva - across(fa.zbyva);
    // Two different currencies never agree, whatever their worth, so that case goes to the dialog.
    if (is_foreign())
        return pl.mena == fa.mena && difference.currency.is_zero();
    return difference.crowns.abs() <= kh_.dod()[DOD::DCAZR];
}

/// Another station may have used the payment while this one was deciding.
Verdict PlaFa::payment_still_current() const {
    // A payment not stored yet has no identity, so there is no row that another station could have
    // changed.
    const auto payment = pl.id.isEmpty() ? std::nullopt : kh_.table(book_->table).find(book_->id, pl.id);
    if (!payment || book_->remainder.of(*payment) == pl.zbyva)
        return Verdict::stores();
    return Verdict::refuses(changed_meanwhile);
}

Verdict PlaFa::invoice_still_current() const {
    const auto invoice = kh_.table(FAKTURY::table).find(FAKTURY::ID, fa.id);
    const QString change = invoice ? invoice_changed_meanwhile(kh_, *invoice, fa.zbyva) : QString();
    if (change.isEmpty())
        return Verdict::stores();
    return Verdict::refuses(change + "\n\n" + kh_.tx("Zaúčtování nebylo uloženo."));
}

Assignment exchange_account(Kh& kh, const Decimal& gain) {
    const Row dod = kh.dod();
    return gain > 0 ? Assignment{dod[DOD::UCETKR_V], dod[DOD::STRKR_V]}
                    : Assignment{dod[DOD::UCETKR_N], dod[DOD::STRKR_N]};
}

QString invoice_named(const Row& invoice) {
    return invoice[FAKTURY::DRUFA].trimmed() + "-" + QString::number(invoice[FAKTURY::SBOFA]) + " (" +
           invoice[FAKTURY::AD1FA].trimmed() + ")";
}

QString invoice_money(const Row& invoice, const Amounts& amount) {
    return invoice[FAKTURY::CIZMFA]
               ? format(amount.currency, "999 999 999.99").trimmed() + " " + invoice[FAKTURY::MENAFA]
               : format(amount.crowns, "999 999 999.99").trimmed() + " Kč";
}

QString invoice_changed_meanwhile(Kh& kh, const Row& invoice, const Amounts& chosen) {
    const Amounts now = invoice_remainder.of(invoice);
    if (now == chosen)
        return {};
    const auto money = [&](const Amounts& amount) { return invoice_money(invoice, amount); };
    const QString name = invoice_named(invoice);
    const QString by = last_settlement(kh, invoice[FAKTURY::ID]);
    const bool settled = has_nothing_to_pay(invoice);
    // Compared without the sign, since a remainder may be negative. A fall from 1500 to 500 reads
    // as partly paid when a pairing was found, and as merely changed when none was.
    const bool lowered = !by.isEmpty() && now.currency.abs() < chosen.currency.abs();
    const char* what = settled ? "uhrazena" : lowered ? "částečně uhrazena" : "změněna";
    QString words = kh.tx("Faktura ") + name + kh.tx(" byla mezitím ") + kh.tx(what);
    if (settled || lowered)
        words += " " + by;
    return words + ".\n" + kh.tx("Při výběru faktury zbývalo uhradit ") + money(chosen) + kh.tx(", nyní zbývá ") +
           money(now) + ".";
}

bool pairs_changed_invoice(Kh& kh, const Row& invoice, const Amounts& chosen) {
    return pairs_changed_invoices(kh, {{invoice, chosen}});
}

bool pairs_changed_invoices(Kh& kh, const std::vector<std::pair<Row, Amounts>>& chosen) {
    QStringList changes;
    // The changes are gathered first, so that the user answers one question for all of them; with
    // no change nothing is asked and the answer is true.
    for (const auto& [invoice, amounts] : chosen)
        if (const QString change = invoice_changed_meanwhile(kh, invoice, amounts); !change.isEmpty())
            changes << change;
    if (changes.isEmpty())
        return true;
    const char* question = changes.size() == 1 ? "Přesto spárovat platbu s touto fakturou ?"
                                               : "Přesto spárovat platby s těmito fakturami ?";
    return kh.ask(changes.join("\n\n") + "\n\n" + kh.tx(question));
}

}
