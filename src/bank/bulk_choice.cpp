/*
 * Builds the list of invoices that one bank movement can settle and adds up those that are ticked.
 * The movement is read from its item first; vyber_fa then scans the invoices, keeps those that
 * meet the conditions and converts each remainder to the movement's crowns and currency. Ticking a
 * row moves the two running totals by those converted amounts, and choice hands the ticked
 * invoices on with their remainders. A new selection replaces the rows, so ticks and totals start
 * from nothing together.
 */
#include "bank/bulk_payment.h"

#include "dictionary/faktury.h"
#include "dictionary/platby.h"
#include "frame/kh.h"
#include "posting/currency.h"
#include "posting/kinds.h"

namespace vorn::bank {
namespace {

using namespace FAKTURY;
using namespace VYBFA;

bool is_same_currency(const QString& one, const QString& other) {
    return one.trimmed().compare(other.trimmed(), Qt::CaseInsensitive) == 0;
}

/// An invoice counts as one in a foreign currency only when it has a rate to convert it by.
bool is_foreign_invoice(const Row& invoice) {
    return invoice[CIZMFA] && invoice[KURSFA] != 0;
}

}

BulkMovement BulkMovement::of(const Row& item) {
    using namespace PLATBY;
    BulkMovement movement;
    const QString description = item[ADRPL].trimmed();
    // Trimmed before it is cut, since a leading space would make the first section empty.
    movement.nazev = description.section(' ', 0, 0);
    movement.is_foreign = item[CIZMPL];
    // The sign is read from the currency amount only when there is a rate; a foreign item with a
    // rate of 0 takes its direction from the crowns.
    movement.vydej = movement.is_foreign && item[KURSPL] != 0 ? item[CASPLM] < 0 : item[CASPL] < 0;
    movement.zbyva = bank_remainder.of(item);
    if (movement.is_foreign) {
        movement.mena = item[MENAPL].trimmed();
        movement.kurs = item[KURSPL];
    } else {
        movement.mena = crown_currency;
    }
    return movement;
}

Decimal BulkChoice::share(const Decimal& amount) const {
    if (!faktoring || procento >= 100)
        return amount;
    // An open amount of 1000.00 at 80 % gives 800.00. At 100 % or more the amount comes back
    // whole, so a share never exceeds what is open.
    return mul_div(amount, procento, 100, heller_decimals);
}

// Members are initialised in the order of their declaration, so nazev is copied from the parameter
// before movement_ takes the parameter over.
BulkInvoiceChoice::BulkInvoiceChoice(Kh& kh, BulkMovement movement)
    : nazev(movement.nazev), datum1(kh.datum()), datum2(kh.datum()),
      rows(kh.table(FAKTURY::table).schema()->extended({PRECN, VYBER, K_UHRADE, CASTKA, CASTKA_KC, CASTKA_CM})),
      kh_(kh), movement_(std::move(movement)) {
    // An outgoing remainder of -500.00 becomes 500.00. A crown movement carries its crowns in both
    // halves, so the totals can be subtracted from either.
    castka_pl_ = movement_.vydej ? -movement_.zbyva : movement_.zbyva;
    if (!movement_.is_foreign)
        castka_pl_.currency = castka_pl_.crowns;
    vyber_fa();
}

bool BulkInvoiceChoice::is_wanted(const Row& invoice) const {
    if (invoice[ZRUFA])
        return false;
    const QString name = nazev.trimmed().toUpper();
    if (!name.isEmpty() && !invoice[AD1FA].toUpper().contains(name))
        return false;
    if (vs != 0 && invoice[CISFA] != vs)
        return false;
    if (faktoring) {
        const Date issued = invoice[PRIFA];
        // When the first date is not before the second, only the first counts: 10 March with 1
        // March selects 10 March alone. Both start as the same day.
        const bool in_range = datum1 >= datum2 ? issued == datum1 : datum1 <= issued && issued <= datum2;
        if (!invoice[FAKTORING] || !in_range)
            return false;
    }
    return true;
}

/// What the invoice's remainder is worth to the movement, in crowns and in the movement's currency.
void BulkInvoiceChoice::convert(Row& listed) const {
    const Decimal open = listed[K_UHRADE];
    const bool foreign_invoice = is_foreign_invoice(listed);
    const QString invoice_currency = foreign_invoice ? listed[MENAFA].trimmed() : QString(crown_currency);
    Decimal crowns, in_movement;
    if (!movement_.is_foreign && !foreign_invoice) {
        crowns = in_movement = open;
    } else if (movement_.is_foreign && !foreign_invoice) {
        crowns = open;
        in_movement = kc_mena(kh_, open, movement_.mena, movement_.kurs);
    } else if (!movement_.is_foreign) {
        crowns = in_movement = mena_kc(kh_, open, invoice_currency, listed[KURSFA]);
    } else if (is_same_currency(invoice_currency, movement_.mena)) {
        // Converted at the movement's rate, not the invoice's. Two different foreign currencies
        // match no branch, and nothing is converted between them.
        crowns = mena_kc(kh_, open, movement_.mena, movement_.kurs);
        in_movement = open;
    }
    listed.set(CASTKA_KC, crowns).set(CASTKA_CM, in_movement);
}

void BulkInvoiceChoice::vyber_fa() {
    oznaceno = {};
    uhradit = {};
    std::vector<Row> selected;
    kh_.table(FAKTURY::table).scan([&](const Row& invoice) {
        if (!is_wanted(invoice))
            return;
        const bool foreign = invoice[CIZMFA];
        Row listed = Row(rows.schema())
                         .copy_from(invoice)
                         .set(PRECN, invoice.number())
                         .set(K_UHRADE, foreign ? invoice[ZBYFAM] : invoice[ZBYFA])
                         .set(CASTKA, foreign ? invoice[CASMFA] : invoice[CASFA]);
        if (!is_foreign_invoice(invoice))
            listed.set(MENAFA, crown_currency);
        convert(listed);
        selected.push_back(listed);
    });
    std::ranges::stable_sort(selected, {}, [](const Row& row) { return row[CISFA]; });
    rows = MemoryRows(rows.schema(), selected);
    // The cursor was made over the old rows and has to follow the new ones before it can be moved.
    list.requery();
    list.move_to(rows.record_count() > 0 ? 0 : -1);
}

void BulkInvoiceChoice::oznac(bool ano) {
    if (!list.has_row())
        return;
    const Row row = list.row();
    const Amounts whole{row[CASTKA_KC], row[CASTKA_CM]};
    const BulkChoice at{.faktoring = faktoring, .procento = procento};
    const Amounts paid{at.share(whole.crowns), at.share(whole.currency)};
    // An invoice of the movement's own side adds to what it pays; one of the other side, a credit, takes from it.
    const bool goes_with = row[SMEFA] == (movement_.vydej ? invoice_side::received : invoice_side::issued);
    // Ticking an invoice of the movement's side and unticking one of the other side both add; the
    // other two cases subtract. For an outgoing movement, ticking a received invoice of 300.00
    // adds 300.00 and ticking an issued one of 100.00 brings the total to 200.00.
    const bool adds = goes_with == ano;
    oznaceno = adds ? oznaceno + whole : oznaceno - whole;
    uhradit = adds ? uhradit + paid : uhradit - paid;
}

std::pair<int, Decimal> BulkInvoiceChoice::ticked() const {
    const BulkChoice at{.faktoring = faktoring, .procento = procento};
    int count = 0;
    Decimal sum;
    // Counted anew from the rows, so the percentage now set applies to every ticked invoice,
    // whenever it was ticked.
    rows.scan([&](const Row& row) {
        if (row[VYBER]) {
            ++count;
            sum += at.share(row[CASTKA_KC]);
        }
    });
    return {count, sum};
}

BulkChoice BulkInvoiceChoice::choice() const {
    BulkChoice chosen{.faktoring = faktoring, .procento = procento};
    for (int i = 0; i < list.size(); ++i) {
        const Row row = list.at(i);
        // The remainder goes along as the list holds it, so that the payment can tell whether the
        // invoice has changed since.
        if (row[VYBER])
            chosen.invoices.push_back({row[ID], invoice_remainder.of(row)});
    }
    return chosen;
}

}
