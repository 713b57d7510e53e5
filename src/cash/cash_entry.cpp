// The document while it is typed. Its check, print and save are in cash_entry_save.cpp.

#include "cash/cash_entry.h"

#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "dictionary/pokl.h"
#include "frame/kh.h"
#include "frame/periods.h"
#include "platform/base/picture.h"
#include "posting/kinds.h"

namespace vorn {
namespace {

using namespace POKLADNA;

// An unknown code, or a desk that the user is not permitted, falls back to the first permitted
// desk. With no permitted desk at all the caller gets a blank row of POKL, so it can read the
// fields without a check.
Row desk_or_first(Kh& kh, const QString& code) {
    const std::vector<Row> desks = cash_book.permitted_units(kh);
    const auto found = std::ranges::find(desks, code, [](const Row& desk) { return desk[POKL::DRUPO]; });
    return found != desks.end() ? *found : desks.empty() ? kh.table(POKL::table).blank() : desks.front();
}

}

// Only the cashier has a fallback: a desk that names none gets the signed-in user. The other three
// are copied as they stand, zero included.
void take_persons(Kh& kh, Row& document, const Row& desk) {
    document.set(UZ_POKL, desk[POKL::UZ_POKL] != 0 ? desk[POKL::UZ_POKL] : kh.user().uz_cislo)
        .set(UZ_UCT, desk[POKL::UZ_UCT])
        .set(UZ_SCHV, desk[POKL::UZ_SCHV])
        .set(UZ_ROZP, desk[POKL::UZ_ROZP]);
}

// The persons go into the row before start_on, which carries them over from the row that it
// replaces. In the other order they would be missing from the first document.
CashEntry::CashEntry(Kh& kh) : pokladna(kh), bulk(kh), summary(kh), kh_(kh), datum_po_(kh.datum()) {
    const Row desk = desk_or_first(kh, kh.dod()[DOD::DEF_PO]);
    take_persons(kh, pokladna.row, desk);
    start_on(desk);
}

void CashEntry::novy_radek(const QString& desk_code) {
    start_on(desk_or_first(kh_, desk_code));
}

void CashEntry::start_on(const Row& desk) {
    // A copy, because prazdna() empties the row from which the type and the persons are still to
    // be taken.
    const Row previous = pokladna.row;
    pokladna.prazdna();
    Row& document = pokladna.row;
    for (const AnyField& kept : std::initializer_list<AnyField>{TYPPO, UZ_POKL, UZ_UCT, UZ_SCHV, UZ_ROZP})
        document.set_value(kept, previous.value(kept));
    document.set(POKLADNA::UZIVATEL, kh_.user().uz_cislo).set(DDDPO, kh_.dod()[DOD::DEF_DDN]);
    if (document[UZ_POKL] == 0)
        document.set(UZ_POKL, kh_.user().uz_cislo);

    const bool foreign = desk[POKL::CIZMPO];
    desk_name_ = desk[POKL::NAZPO];
    // A crown desk gets the rate 1 and its crown balance in both CASPOZ and CASPOZM, so that
    // stav_poc() can read CASPOZM at any desk. At a foreign desk CASPOZM holds the currency
    // balance and CASPOZ the crowns.
    document.set(OZNPO, desk[POKL::DRUPO])
        .set(CVUPO, desk[POKL::CISPOP])
        .set(ANUPO, desk[POKL::UCTPO])
        .set(STRPO, desk[POKL::STRPO])
        .set(CIZMPO, foreign)
        .set(MENAPO, foreign ? desk[POKL::MENAPO] : crown_currency)
        .set(KURSPO, foreign ? kurs_kc(kh_, desk[POKL::MENAPO]) : 1)
        .set(CASPOZ, desk[POKL::ZUSTPO])
        .set(CASPOZM, desk[foreign ? POKL::ZUSTMPO : POKL::ZUSTPO]);
    // The period comes first, since the date is fitted into it. The date offered is that of the
    // last saved document, or the one the window began with.
    document.set(OBDPO, pokladna.current_period(PeriodFor::Entry));
    document.set(DATPO, within_period(document[OBDPO], datum_po_));
    // The type kept from the previous document may not be offered at this desk, so this waits
    // until CIZMPO is set. A bulk receipt, for instance, is not offered at a foreign desk and
    // becomes an invoice payment.
    if (std::ranges::none_of(types(), [this](const CashDocumentType& type) { return is(type.letter); }))
        document.set(TYPPO, payment_type::invoice);

    // The invoice, posting and lines belong to the previous document; left in place, they would be
    // saved with the next one.
    id_fa_.clear();
    chosen_invoice_.reset();
    drop_posting();
    split_lines.clear();
    bulk.clear();
    summary.clear();
}

// The offer depends on whether the firm pays VAT, on the currency of the desk and on the firm's
// setting PD_ROZ. A VAT payer at a crown desk gets four types with PD_ROZ on, and five with it
// off.
std::vector<CashDocumentType> CashEntry::types() const {
    const bool pays_vat = kh_.firm().cfdph;
    std::vector<CashDocumentType> offered{{payment_type::invoice, "Faktura-úhrada"}};
    if (pays_vat)
        offered.push_back({payment_type::tax_document, "Daňový doklad"});
    offered.push_back({payment_type::universal, "Univerz. doklad"});
    // This stops only a firm that pays VAT. One that does not can still be offered the split
    // document at a foreign desk.
    if (pays_vat && pokladna[CIZMPO])
        return offered;

    if (kh_.dod()[DOD::PD_ROZ]) {
        offered.push_back({payment_type::split, "Rozepsaný doklad"});
    } else if (pays_vat) {
        offered.push_back({payment_type::bulk_receipt, "Hromadná úhrada"});
        offered.push_back({payment_type::summary_expense, "Souhrnný výdej"});
    }
    return offered;
}

bool CashEntry::is_group() const {
    return is(payment_type::bulk_receipt) || is(payment_type::summary_expense);
}

// The group types are summed from their own lists, the others from the typed fields. An expense of
// 500 gives -500, which stav_kon() adds to the opening balance.
Decimal CashEntry::amount() const {
    if (is(payment_type::bulk_receipt))
        return bulk.suma_h();
    return is(payment_type::summary_expense) ? -summary.suma_s() : pokladna[CASPOPM] - pokladna[CASPOVM];
}

QString CashEntry::wrong_period_text(int period, bool later) const {
    QString text = kh_.tx("Datum neodpovídá aktuálnímu období pokladny.") + u'\n' +
                   kh_.tx("Aktuální období pokladny je ") + format(period, "9999/99") + u'.';
    // A later month is reached only by closing the ones before it.
    if (later)
        text += kh_.tx(" Do dalšího období pokladna přejde jeho uzavřením v nabídce FINANCE / Pokladny / Uzavření "
                       "období v pokladnách.");
    return text;
}

// The row is corrected even when the date is refused, so a second save passes unless the period or
// the date changes again. With the period 2014/01, a typed 5 February 2014 is refused and replaced
// by 31 January.
bool CashEntry::check_date() {
    // The period may have been closed since the document was begun.
    const int begun_in = pokladna[OBDPO];
    const int period = pokladna.current_period(PeriodFor::Entry);
    const Date typed = pokladna[DATPO];
    pokladna.set(OBDPO, period).set(DATPO, within_period(period, typed));
    if (pokladna[DATPO] == typed)
        return true;
    // The period did not move on since the document was begun, so the typed date itself is at
    // fault. Otherwise the desk was closed meanwhile, and the message below names both periods.
    if (begun_in == 0 || begun_in >= period)
        return kh_.refuse(wrong_period_text(period, typed.year() * 100 + typed.month() > period));
    return kh_.refuse(kh_.tx("Období pokladny ") + format(begun_in, "9999/99") +
                      kh_.tx(" bylo mezitím uzavřeno; doklad patří do období ") + format(period, "9999/99") +
                      kh_.tx(" a jeho datum je nyní ") + format(pokladna[DATPO], "99.99.9999") +
                      kh_.tx(". Zkontrolujte je a doklad uložte znovu."));
}

// The order matters: the crowns are worked out before the posting follows them. The number is only
// a proposal, taken once the document moves cash; store() resets it to 0.
void CashEntry::prepocet() {
    const auto crowns = [this](const Decimal& amount) {
        return pokladna[CIZMPO] ? mena_kc(kh_, amount, pokladna[MENAPO], pokladna[KURSPO]) : amount;
    };
    pokladna.set(CASPOP, crowns(pokladna[CASPOPM])).set(CASPOV, crowns(pokladna[CASPOVM]));
    if (moves_cash(pokladna.row))
        pokladna.set(CVUPO, pokladna.nasl_cislo());
    posting_.follow(paid_invoice());
}

void CashEntry::choose_invoice(const std::optional<Row>& invoice) {
    id_fa_ = invoice ? (*invoice)[FAKTURY::ID] : QString();
    chosen_invoice_ = invoice;
    drop_posting();
    if (!invoice)
        return;
    // An amount is proposed only when none was typed and both the desk and the invoice are in
    // crowns. Whatever the user already entered stays, here and in the partner fields below.
    if (!moves_cash(pokladna.row) && !pokladna[CIZMPO] && !(*invoice)[FAKTURY::CIZMFA])
        propose_payment(pokladna.row, *invoice);
    if (pokladna[CFMPO] == 0)
        pokladna.set(CFMPO, (*invoice)[FAKTURY::CFMFA]);
    if (pokladna[NAZPO].isEmpty())
        pokladna.set(NAZPO, (*invoice)[FAKTURY::AD1FA]);
    if (pokladna[NAZ2PO].isEmpty())
        pokladna.set(NAZ2PO, "Úhrada fa: " + QString::number((*invoice)[FAKTURY::CISFA]));
    prepocet();
}

// Reads the invoice as it is stored now, whereas chosen_invoice_ keeps it as it was when chosen.
// After a change to another type the kept id counts for nothing.
std::optional<Row> CashEntry::paid_invoice() const {
    if (!is(payment_type::invoice) || id_fa_.isEmpty())
        return {};
    return kh_.table(FAKTURY::table).find(FAKTURY::ID, id_fa_);
}

void CashEntry::uctovat() {
    posting_.propose();
}

void CashEntry::drop_posting() {
    posting_.drop();
}

}
