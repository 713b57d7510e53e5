/*
 * Builds and recomputes the FAKT1 rows of two documents made from booked invoices. For a penalty
 * invoice, rows come from a search or a typed number, are filled from the book and pass through
 * prepoc_radek, which turns the dates, the rate and the tick into days late and a penalty. For a
 * VAT correction, open invoices are added to the rows already there, completed from the book, and
 * their VAT is then scaled by the unpaid share. The functions read the book but write only to the
 * rows they are given or return.
 */
#include "issuing/invoice_rows.h"

#include "dictionary/afm.h"
#include "dictionary/faktury.h"
#include "dictionary/plafa.h"
#include "dictionary/platby.h"
#include "dictionary/pokladna.h"
#include "dictionary/zapocty.h"
#include "frame/kh.h"

namespace vorn {
namespace {

/// The longest delay that the row can hold; a longer one is one of a wrong date.
constexpr int most_days = 9999;
// DNU_PO is four characters wide and the minus sign takes one of them, hence the uneven limits.
constexpr int fewest_days = -999;

// Any way other than "B", "P" or "Z", an empty one included, counts as "ÚČ".
QString way_of(const QString& settled) {
    return settled == "B" ? "BA" : settled == "P" ? "PO" : settled == "Z" ? "ZA" : "ÚČ";
}

/// A row of an invoice of the book, as the search and a typed number give it.
void fill_from(Row& row, const Row& invoice, int kind, const Decimal& rate) {
    using namespace FAKTURY;
    // The paid amount is what is no longer open: an invoice of 1000 with 300 open gives 700 in
    // C_UHRADY. VYBER is not touched, so the row keeps the tick it came with.
    row.set(FAKT1::ID, invoice[ID])
        .set(FAKT1::OBDFA, invoice[OBDFA])
        .set(FAKT1::DRUFA, invoice[DRUFA])
        .set(FAKT1::SBOFA, invoice[SBOFA])
        .set(FAKT1::INTCIS, invoice[DRUFA] + "-" + QString::number(invoice[SBOFA]))
        .set(FAKT1::CISFA, invoice[CISFA])
        .set(FAKT1::DUZPFA, invoice[DUZPFA])
        .set(FAKT1::PRIFA, invoice[PRIFA])
        .set(FAKT1::DATFA, invoice[DATFA])
        .set(FAKT1::CASFA, invoice[CASFA])
        .set(FAKT1::ZBYFA, invoice[ZBYFA])
        .set(FAKT1::C_UHRADY, invoice[CASFA] - invoice[ZBYFA])
        .set(FAKT1::D_UHRADY, invoice[ZPLFA])
        .set(FAKT1::ZP_UHRADY, way_of(invoice[ZPUFA]));
    prepoc_radek(row, kind, rate, true);
}

}

// Kinds 0 to 2 take a percentage of the paid amount per day, per 30 days or per 365 days; kinds 3
// to 5 charge a fixed sum for the same periods and ignore the amount.
Decimal penalty_of(int kind, const Decimal& paid, int days_late, const Decimal& rate) {
    const Decimal days = days_late;
    Decimal penalty;
    switch (kind) {
    case 0:
        penalty = mul_div(paid * days, rate, 100, 0);
        break;
    case 1:
        // The divisor joins the per cent and the 30 days. For 10000 paid 45 days late at 1 % a
        // month: 10000 * 45 * 1 / 3000 = 150.
        penalty = mul_div(paid * days, rate, 3000, 0);
        break;
    case 2:
        // 100 for the per cent times 365 days. For 36500 paid 10 days late at 10 % a year the
        // result is 100.
        penalty = mul_div(paid * days, rate, 36500, 0);
        break;
    case 3:
        penalty = (days * rate).rounded(0);
        break;
    case 4:
        // Months are charged in proportion, not as whole ones started: 45 days at 200 a month give
        // 300.
        penalty = mul_div(days, rate, 30, 0);
        break;
    case 5:
        penalty = mul_div(days, rate, 365, 0);
        break;
    default:
        break;
    }
    // A negative result, such as a fixed sum for a payment made before the due date, becomes 0. An
    // unknown kind gives 0 as well.
    return penalty > 0 ? penalty : Decimal();
}

// The steps build on each other: the rate has to be in the row before the penalty is computed, as
// PENALE is worked out from PROC_PEN and not from document_rate. A payment before the due date
// shows as negative days.
void prepoc_radek(Row& row, int kind, const Decimal& document_rate, bool reset_rate) {
    const Date due = row[FAKT1::DATFA];
    const Date paid_on = row[FAKT1::D_UHRADY];
    // Without both dates there is no delay to charge.
    const int days = due.is_empty() || paid_on.is_empty() ? 0 : std::clamp(int(paid_on - due), fewest_days, most_days);
    row.set(FAKT1::DNU_PO, days);
    // A zero rate counts as not filled in and is replaced by the document's rate; another rate
    // typed in the row survives unless a reset is asked for.
    if (reset_rate || row[FAKT1::PROC_PEN].is_zero())
        row.set(FAKT1::PROC_PEN, document_rate);
    row.set(FAKT1::PENALE,
            row[FAKT1::VYBER] ? penalty_of(kind, row[FAKT1::C_UHRADY], days, row[FAKT1::PROC_PEN]) : Decimal());
}

/// The day and the way of one pairing: from its bank item, cash document or offset, else the invoice's last payment.
std::pair<Date, QString> payment_of(Kh& kh, const Row& pairing, const Row& invoice) {
    // The same ID is looked up in a different table for each way. When the record is not found
    // there, control falls through to the invoice's last payment at the end.
    const QString id = pairing[PLAFA::ZIDPL];
    const QString way = pairing[PLAFA::ZPLATBA];
    if (way == "B")
        if (const auto item = kh.table(PLATBY::table).find(PLATBY::ID, id))
            return {(*item)[PLATBY::DATPL], "BA"};
    if (way == "P")
        if (const auto document = kh.table(POKLADNA::table).find(POKLADNA::ID, id))
            return {(*document)[POKLADNA::DATPO], "PO"};
    if (way == "Z")
        if (const auto offset = kh.table(ZAPOCTY::table).find(ZAPOCTY::ID, id))
            return {(*offset)[ZAPOCTY::ZUCTD], "ZA"};
    return {invoice[FAKTURY::ZPLFA], "ÚČ"};
}

std::vector<Row> vyhledat_fa(Kh& kh, const MemoryRows& rows, qint64 company_number, int kind, const Decimal& rate,
                             const std::optional<PaymentDates>& paid) {
    using namespace FAKTURY;
    std::vector<Row> found;
    // Without this, company number 0 would match the invoices that have no company number
    // themselves.
    if (company_number == 0)
        return found;
    const Table& partners = kh.table(AFM::table);
    const auto belongs = [&](const Row& invoice) {
        if (invoice[SMEFA] != "O" || invoice[PENFA])
            return false;
        if (invoice[ICOFA] == company_number)
            return true;
        // An invoice whose own company number differs can still belong to the customer through its
        // partner's record. CFMFA 0 means no partner, so nothing is looked up.
        const auto partner = invoice[CFMFA] ? partners.find(AFM::FCIS, invoice[CFMFA]) : std::nullopt;
        return partner && (*partner)[AFM::FICO] == company_number;
    };
    std::vector<Row> invoices = kh.table(FAKTURY::table).rows(belongs);
    if (paid) {
        for (const Row& invoice : invoices)
            for (const Row& pairing : kh.table(PLAFA::table).find_all(PLAFA::ZIDFA, invoice[ID])) {
                const auto [day, way] = payment_of(kh, pairing, invoice);
                // Both end days belong to the period. An invoice paid in three parts, two of them
                // within it, gives two rows.
                if (day < paid->from || paid->to < day)
                    continue;
                Row row = rows.blank();
                fill_from(row, invoice, kind, rate);
                // fill_from has put in the whole paid amount and the last payment's date. They
                // give way to those of this one payment.
                row.set(FAKT1::VYBER, true)
                    .set(FAKT1::C_UHRADY, pairing[PLAFA::ZCASFA])
                    .set(FAKT1::D_UHRADY, day)
                    .set(FAKT1::ZP_UHRADY, way);
                // The second computation is needed because the amount, the day and the tick have
                // changed since the one in fill_from.
                prepoc_radek(row, kind, rate, true);
                found.push_back(row);
            }
        return found;
    }
    // Only the list without payment dates is sorted by ID; the one with them keeps the order in
    // which the tables give the rows.
    std::ranges::stable_sort(invoices, {}, [](const Row& invoice) { return invoice[ID]; });
    for (const Row& invoice : invoices) {
        Row row = rows.blank();
        fill_from(row, invoice, kind, rate);
        found.push_back(row);
    }
    return found;
}

// With 250 open of 1000 the share is 25.00. A credit note of -1000 with -250 open gives 25.00 too,
// since both signs cancel out. An open balance beyond the amount counts as 100, one of the
// opposite sign as 0.
Decimal unpaid_share(const Decimal& amount, const Decimal& open) {
    constexpr int whole = 100;
    Decimal share;
    // A zero amount never reaches the division: with a balance of 0 or more the share is 100, with
    // a negative one 0.
    if (amount >= 0)
        share = open >= amount                 ? Decimal(whole)
                : amount.is_zero() || open < 0 ? Decimal()
                                               : divide(open * whole, amount, 2);
    else
        share = open <= amount ? Decimal(whole) : open < 0 ? divide(open * whole, amount, 2) : Decimal();
    return std::clamp(share, Decimal(), Decimal(whole));
}

// The corrections are always taken from the booked VAT, which stays unchanged, so repeating the
// call does not reduce them further. VAT of 210.00 with a share of 25 gives a correction of 52.50.
void recompute_correction(Row& row) {
    const Decimal share = unpaid_share(row[FAKT1::CASFA], row[FAKT1::ZBYFA]);
    row.set(FAKT1::DPH_PUV, row[FAKT1::DANFA1] + row[FAKT1::DANFA2])
        .set(FAKT1::INTCIS, row[FAKT1::DRUFA] + "-" + QString::number(row[FAKT1::SBOFA]))
        .set(FAKT1::PODIL, share)
        .set(FAKT1::DPH_OPR1, mul_div(row[FAKT1::DANFA1], share, 100, 2))
        .set(FAKT1::DPH_OPR2, mul_div(row[FAKT1::DANFA2], share, 100, 2));
}

void complete_from_book(Kh& kh, Row& row) {
    using namespace FAKTURY;
    // The row must already carry its invoice's ID. If the book has no such invoice, the row stays
    // as it was.
    const auto invoice = kh.table(FAKTURY::table).find(ID, row[FAKT1::ID]);
    if (!invoice)
        return;
    row.set(FAKT1::OBDFA, (*invoice)[OBDFA])
        .set(FAKT1::DRUFA, (*invoice)[DRUFA])
        .set(FAKT1::SBOFA, (*invoice)[SBOFA])
        .set(FAKT1::INTCIS, (*invoice)[DRUFA] + "-" + QString::number((*invoice)[SBOFA]))
        .set(FAKT1::CASFA0, (*invoice)[CASFA0])
        .set(FAKT1::CASFA1, (*invoice)[CASFA1])
        .set(FAKT1::CASFA2, (*invoice)[CASFA2])
        .set(FAKT1::DANFA1, (*invoice)[DANFA1])
        .set(FAKT1::DANFA2, (*invoice)[DANFA2])
        .set(FAKT1::DPH_PUV, (*invoice)[DANFA1] + (*invoice)[DANFA2]);
}

void vyhledat_neuhrazene(Kh& kh, MemoryRows& rows, qint64 company_number, qint64 customer) {
    using namespace FAKTURY;
    const Table& partners = kh.table(AFM::table);
    const auto belongs = [&](const Row& invoice) {
        if (invoice[ZRUFA])
            return false;
        // Without a company number only the partner's number decides; if that is 0 too, no invoice
        // is added.
        if (company_number == 0)
            return customer != 0 && invoice[CFMFA] == customer;
        if (invoice[SMEFA] != "O")
            return false;
        if (invoice[ICOFA] == company_number)
            return true;
        const auto partner = invoice[CFMFA] ? partners.find(AFM::FCIS, invoice[CFMFA]) : std::nullopt;
        return partner && (*partner)[AFM::FICO] == company_number;
    };
    for (const Row& invoice : kh.table(FAKTURY::table).rows(belongs)) {
        // An invoice already in the rows is not added again, so the search can be repeated and
        // what the row holds is kept.
        if (rows.first([&](const Row& row) { return row[FAKT1::ID] == invoice[ID]; }))
            continue;
        Row row = rows.blank();
        row.set(FAKT1::ID, invoice[ID])
            .set(FAKT1::CISFA, invoice[CISFA])
            .set(FAKT1::DUZPFA, invoice[DUZPFA])
            .set(FAKT1::PRIFA, invoice[PRIFA])
            .set(FAKT1::DATFA, invoice[DATFA])
            .set(FAKT1::CASFA, invoice[CASFA])
            .set(FAKT1::ZBYFA, invoice[ZBYFA]);
        complete_from_book(kh, row);
        rows.append(row);
    }
    // Going from the last row down, an erased row cannot shift those still to be visited. Rows
    // that were there before the search are recomputed or dropped as well.
    for (RecordNumber number = rows.record_count(); number >= 1; --number) {
        Row row = rows.read(number);
        if ((row[FAKT1::DANFA1] + row[FAKT1::DANFA2]).is_zero() && row[FAKT1::CISFA] == 0) {
            rows.erase(number);
            continue;
        }
        recompute_correction(row);
        rows.update(row);
    }
}

bool take_invoice(Kh& kh, Row& row, qint64 customer, int kind, const Decimal& rate) {
    using namespace FAKTURY;
    // True also means that there was nothing to do: the row is already tied to an invoice, has no
    // number yet, or its number is not in the book. Such a row stays as typed.
    if (!row[FAKT1::ID].isEmpty() || row[FAKT1::CISFA] == 0)
        return true;
    const auto invoice = kh.table(FAKTURY::table).first([&](const Row& candidate) {
        return candidate[SMEFA] == "O" && candidate[CISFA] == row[FAKT1::CISFA];
    });
    if (!invoice)
        return true;
    // An invoice booked without a partner is accepted for any customer.
    if ((*invoice)[CFMFA] != customer && (*invoice)[CFMFA] != 0)
        return false;
    fill_from(row, *invoice, kind, rate);
    return true;
}

}
