// The item while it is typed, and its save.

#include "bank/bank_entry.h"

#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "dictionary/uctyb.h"
#include "frame/kh.h"
#include "frame/periods.h"
#include "posting/kinds.h"
#include "posting/payment_save.h"

namespace vorn {
namespace {

using namespace PLATBY;

constexpr auto no_account = "Vyberte bankovní účet.\n\n(Hlavní účet lze zadat v informacích o firmě.)";

// Searches only the permitted units, so an account that exists in UCTYB but is not permitted is
// reported as missing.
std::optional<Row> permitted_account(Kh& kh, const QString& code) {
    for (const Row& account : bank_book.permitted_units(kh))
        if (account[UCTYB::DRUUC] == code)
            return account;
    return std::nullopt;
}

// With no permitted account at all the result is a blank row, not a failure. The entry then opens
// without an account, and check() refuses to save it.
Row account_or_first(Kh& kh, const QString& code) {
    if (const auto found = permitted_account(kh, code))
        return *found;
    const std::vector<Row> accounts = bank_book.permitted_units(kh);
    return accounts.empty() ? kh.table(UCTYB::table).blank() : accounts.front();
}

/// The remainder of an invoice that an item on an account in `currency` pays: in crowns between crowns, in the
/// invoice's currency where it is the account's, and nothing across two currencies.
Decimal payable_remainder(const Row& invoice, bool foreign_account, const QString& currency) {
    using namespace FAKTURY;
    const Decimal left = !foreign_account && !invoice[CIZMFA] ? invoice[ZBYFA]
                         : currency == invoice[MENAFA]        ? invoice[ZBYFAM]
                                                              : Decimal();
    // Paying a received invoice takes money out of the account, so a remainder of 1000 becomes an
    // item of -1000.
    return invoice[SMEFA] == invoice_side::received ? -left : left;
}

}

// The initializer of posting_ in the class uses kh_ and banka, so both must stay declared before
// it. Until an item is saved, the date offered comes from kh.datum().
BankEntry::BankEntry(Kh& kh) : banka(kh), kh_(kh), posledni_datum_(kh.datum()) {
    start_on(account_or_first(kh, kh.dod()[DOD::DEF_BA]));
}

void BankEntry::novy_radek(const QString& account_code) {
    start_on(account_or_first(kh_, account_code));
}

void BankEntry::start_on(const Row& account) {
    // Copied before prazdna() starts a new row, because the account and rate of the previous item
    // decide below whether its rate is kept.
    const Row previous = banka.row;
    banka.prazdna();
    banka.cvupl3 = 0;
    Row& item = banka.row;
    const bool foreign = account[UCTYB::CIZMUC];
    const QString code = account[UCTYB::DRUUC];
    // A statement in a foreign currency is typed at the rate that its first item was given.
    const bool keeps_rate = foreign && !code.isEmpty() && previous[BANPL] == code && previous[KURSPL] != 0;
    account_name_ = account[UCTYB::NAZUC].trimmed();
    banka.cvupl3 = account[UCTYB::CISUC];
    item.set(BANPL, code)
        .set(ANUPL, account[UCTYB::UCTUC])
        .set(STRPL, account[UCTYB::STRUC])
        .set(CIZMPL, foreign)
        .set(MENAPL, foreign ? account[UCTYB::MENAUC] : crown_currency)
        .set(KURSPL, keeps_rate ? previous[KURSPL]
                     : foreign  ? kurs_kc(kh_, account[UCTYB::MENAUC])
                                : Decimal(1))
        .set(PLATBY::UZIVATEL, kh_.user().uz_cislo);
    // Taken in the account's own currency, to match CASPLM, which stav_kon() adds to it.
    stav_poc_ = account[foreign ? UCTYB::ZUSTMUC : UCTYB::ZUSTUC];
    // The period comes first because the date is then fitted into it.
    item.set(OBDPL, banka.current_period(PeriodFor::Entry));
    item.set(DATPL, within_period(item[OBDPL], posledni_datum_));
    item.set(TYPPL, payment_type::invoice).set(DDDPL, kh_.dod()[DOD::DEF_DDN]);
    // The invoice and the posting belonged to the previous item; kept, they would be saved with
    // the new one.
    id_fa_.clear();
    chosen_invoice_.reset();
    drop_posting();
}

std::vector<BankItemType> BankEntry::types() const {
    std::vector<BankItemType> offered{{payment_type::invoice, "Faktura-úhrada"},
                                      {payment_type::universal, "Univerz. doklad"}};
    if (kh_.dod()[DOD::DDPH])
        offered.push_back({payment_type::tax_document, "Daňový doklad"});
    return offered;
}

bool BankEntry::date_fits() const {
    return obdobi(banka[DATPL]) == banka[OBDPL];
}

void BankEntry::take_period_end() {
    banka.set(DATPL, last_day_of_period(banka[OBDPL]));
}

// CASPLM is the amount as typed and CASPL is derived from it, also on a crown account, where the
// two are equal. The posting is adjusted last, since it follows the new amounts.
void BankEntry::prepocet() {
    const Decimal typed = banka[CASPLM];
    banka.set(CASPL, is_foreign() ? mena_kc(kh_, typed, banka[MENAPL], banka[KURSPL]) : typed);
    posting_.follow(paid_invoice());
}

void BankEntry::choose_invoice(const std::optional<Row>& invoice) {
    id_fa_.clear();
    chosen_invoice_.reset();
    if (invoice) {
        // The row is read again by its ID, so the remainder offered is the one stored now. If it
        // is no longer found, the item is left without an invoice.
        const auto stored = kh_.table(FAKTURY::table).find(FAKTURY::ID, (*invoice)[FAKTURY::ID]);
        if (stored) {
            id_fa_ = (*stored)[FAKTURY::ID];
            chosen_invoice_ = stored;
            // A symbol already typed is kept, whereas the partner, the bank account and the amount
            // are always replaced.
            if (banka[CISPL] == 0)
                banka.set(CISPL, (*stored)[FAKTURY::CISFA]);
            banka.set(ADRPL, (*stored)[FAKTURY::AD1FA]).set(UCTPL, (*stored)[FAKTURY::UCTFA]);
            banka.set(CASPLM, payable_remainder(*stored, is_foreign(), banka[MENAPL]));
        }
    }
    prepocet();
}

// Changing the type hides the chosen invoice without forgetting it; going back to the invoice type
// brings it back. The row is looked up at each call, unlike chosen_invoice_, which stays as it
// was.
std::optional<Row> BankEntry::paid_invoice() const {
    if (!is(payment_type::invoice) || id_fa_.isEmpty())
        return {};
    return kh_.table(FAKTURY::table).find(FAKTURY::ID, id_fa_);
}

void BankEntry::uctovat() {
    // The amounts must be current before the posting is proposed from them.
    prepocet();
    posting_.propose();
}

void BankEntry::drop_posting() {
    posting_.drop();
}

// An item that pays an invoice is saved through sparovat, which is not given these lines, so they
// do not count for it.
bool BankEntry::writes_posting() const {
    // Lines left from another type are written all the same, so they are checked whatever the type now is.
    return uctovano() && !paid_invoice() && banka.doklad.has_amounts();
}

BankEntry::Outcome BankEntry::uloz() {
    if (const Outcome checked = check(); checked != Outcome::Saved)
        return checked;
    if (!store())
        return Outcome::Refused;
    // Set before the next item starts, as start_on() takes its date from here. After a refusal
    // this point is not reached and the typed item stays.
    posledni_datum_ = banka[DATPL];
    novy_radek(banka[BANPL]);
    return Outcome::Saved;
}

// Saved means here only that nothing stands in the way of the save. The amounts are recomputed
// first, so the tests below see the crowns that belong to what was typed.
BankEntry::Outcome BankEntry::check() {
    prepocet();
    if (banka[CASPLM] == 0) {
        kh_.stop(kh_.tx("Platba nemá zadanou částku."));
        return Outcome::NoAmount;
    }
    if (banka[BANPL].trimmed().isEmpty() || !permitted_account(kh_, banka[BANPL])) {
        kh_.stop(kh_.tx(no_account));
        return Outcome::Refused;
    }
    if (is(payment_type::tax_document) && !check_tax_document())
        return Outcome::Refused;
    switch (payment_save::check(kh_, banka, writes_posting())) {
    case payment_save::Checked::Refused:
        return Outcome::Refused;
    case payment_save::Checked::WrongPosting:
        return Outcome::WrongPosting;
    case payment_save::Checked::Ok:
        break;
    }
    return Outcome::Saved;
}

bool BankEntry::check_tax_document() {
    const TaxKind kind = TaxKind::find(kh_, banka[DDDPL]);
    if (!kind.exists)
        return kh_.refuse(kh_.tx("Chybný druh daňového dokladu."));
    // A purchase is money out and so has a negative amount; it is turned round to compare with the
    // tax parts. A purchase of -1210 whose parts add up to 1210 leaves 0 unexplained.
    const Decimal taxed = kind.is_purchase ? -banka[CASPL] : banka[CASPL];
    const Decimal unexplained = taxed - bank_tax.parts(banka.row, kind.vyp_dph);
    if (unexplained.rounded().abs() > TaxFields::tolerance)
        return kh_.refuse(kh_.tx("Chybně zadané daně - rozdíl v částkách."));
    return true;
}

bool BankEntry::store() {
    // A copy is saved, so that a save that fails halfway leaves no trace in the typed item. Its number is taken under
    // the lock.
    Banka item(kh_);
    item.row = banka.row;
    item.cvupl3 = banka.cvupl3;
    const auto invoice = paid_invoice();
    const bool stored = invoice
                            ? item.sparovat(chosen_invoice_.value_or(*invoice))
                            : payment_save::lock_and_write(
                                  kh_, item, {Book::Bank}, [&](const PostingLocks& locks, Transaction& transaction) {
                                      // The lines come from the typed banka, because the copy took
                                      // over only its row and cvupl3. A null pointer stands for an
                                      // item saved without posting.
                                      return payment_save::write_posted(locks, transaction, item,
                                                                        writes_posting() ? &banka.doklad : nullptr);
                                  });
    if (!stored)
        return false;
    // The identities change only after a successful save, and without an invoice paid_id_ is
    // emptied, so that it does not keep the one paid by an earlier item.
    saved_id_ = item.id();
    paid_id_ = invoice ? (*invoice)[FAKTURY::ID] : QString();
    kh_.row_changed(saved_id_);
    if (invoice)
        kh_.row_changed(paid_id_);
    return true;
}

}
