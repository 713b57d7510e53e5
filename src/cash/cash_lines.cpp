/*
 * Turns the lines typed under one head into separate cash documents, stores them as a group and
 * builds a voucher from them. store_group runs write_group under locks in one transaction: each
 * line becomes a LineDocument, which takes its number, is written, is paired if it pays an invoice
 * and is otherwise posted to its account. A refused write or pairing ends the group. Where an
 * invoice was paid meanwhile, the document keeps a text about it, shown after the save. The
 * remaining functions fill, convert and check a single line.
 */
#include "cash/cash_lines.h"

#include "dictionary/afm.h"
#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "frame/kh.h"
#include "posting/kinds.h"
#include "posting/pla_fa.h"

namespace vorn {
namespace {

using namespace POKLADNA;

// The crown amounts are in neither list: LineDocument works them out from the line's currency
// amounts and the head's rate.
constexpr AnyField fields_of_head[] = {OZNPO, OBDPO, DATPO, CIZMPO, MENAPO, KURSPO, UZ_UCT, UZ_SCHV, UZ_ROZP};
constexpr AnyField fields_of_line[] = {TYPPO, CASPOPM, CASPOVM, CISPO, CFMPO, NAZPO, NAZ2PO, DIC};

/// Inside the group's transaction; what the lines left of invoices paid meanwhile goes into `left`.
Verdict write_group(Kh& kh, const PostingLocks& locks, Transaction& transaction, const Row& head,
                    const std::vector<Row>& lines, const ChosenRemainders& chosen, QStringList& left) {
    // The first document's number ties the group together: with numbers 17, 18 and 19, all three
    // get 17 in CVUPOH.
    qint64 first_number = 0;
    for (const Row& line : lines) {
        LineDocument document(kh, head, line);
        if (first_number == 0)
            first_number = document.pokladna.nasl_cislo();
        document.pokladna.set(CVUPOH, first_number).set(NAZ2PO, head[NAZ2PO]);
        // The document is written before it is paired, as pair_changed looks it up in the table by
        // its ID.
        Verdict verdict = document.pokladna.zapsat_novy(transaction);
        if (verdict)
            verdict = document.pair(locks, transaction, chosen);
        if (!verdict)
            return verdict;
        document.post(locks, {.period = head[OBDPO]});
        if (!document.left().isEmpty())
            left << document.left();
    }
    return Verdict::stores();
}

}

Row blank_cash_line() {
    return Row(Schema::make(DOKLPR::columns));
}

bool moves_cash(const Row& line) {
    return line[CASPOPM] != 0 || line[CASPOVM] != 0;
}

void value_in_crowns(Kh& kh, const Row& head, Row& line) {
    // A rate of 0 or 1 counts as no rate: the amount is then taken over as it is, even for a
    // foreign currency.
    const bool has_rate = head[CIZMPO] && head[KURSPO] != 0 && head[KURSPO] != 1;
    const auto crowns = [&](const Decimal& amount) {
        return has_rate ? mena_kc(kh, amount, head[MENAPO], head[KURSPO]) : amount;
    };
    line.set(CASPOP, crowns(line[CASPOPM])).set(CASPOV, crowns(line[CASPOVM]));
}

// An amount of zero leaves the other side alone, so emptying one field does not wipe what stands
// in the other. The field passed has to be CASPOPM or CASPOVM.
void clear_other_side(Row& document, const Field<Decimal>& typed) {
    if (document[typed] != 0)
        document.set(typed.key == CASPOPM.key ? CASPOVM : CASPOPM, 0);
}

void propose_payment(Row& document, const Row& invoice) {
    const bool is_received = invoice[FAKTURY::SMEFA] == invoice_side::received;
    // Both sides are cleared first, so that nothing remains of an earlier proposal for an invoice
    // of the other direction.
    document.set(CASPOPM, 0).set(CASPOVM, 0).set(is_received ? CASPOVM : CASPOPM, invoice[FAKTURY::ZBYFA]);
}

void take_partner(Row& document, const Row& partner) {
    document.set(NAZPO, partner[AFM::FNA1].left(NAZPO.width)).set(DIC, partner[AFM::FDIC]);
}

bool check_line_account(Kh& kh, Row& line) {
    Assignment assignment = assignment_of(line);
    // Account 0 stands for none chosen and is accepted; LineDocument::post then leaves the
    // document unposted.
    if (assignment.ucet == 0)
        return true;
    Kontrola kontrola(kh);
    if (!kontrola.ok(assignment))
        return kh.refuse(kontrola.hlaseni());
    assign(line, assignment);
    return true;
}

LineDocument::LineDocument(Kh& kh, const Row& head, const Row& line) : pokladna(kh), kh_(kh), line_(line) {
    for (const AnyField& field : fields_of_head)
        pokladna.row.set_value(field, head.value(field));
    for (const AnyField& field : fields_of_line)
        pokladna.row.set_value(field, line.value(field));
    // Has to follow both loops, since it needs the currency and rate of the head and the amounts
    // of the line.
    value_in_crowns(kh, head, pokladna.row);
    if (pokladna.is_tax_document())
        cash_tax.copy(line, pokladna.row);
}

bool LineDocument::pair(const PostingLocks& locks, const ChosenRemainders& chosen) {
    return save_and_tell(kh_, "LineDocument::pair",
                         [&](Transaction& transaction) { return pair(locks, transaction, chosen); });
}

Verdict LineDocument::pair(const PostingLocks& locks, Transaction& transaction, const ChosenRemainders& chosen) {
    // A line that cannot be paired is no failure: the early exits let the document be stored
    // unpaired.
    if (line_[TYPPO] != payment_type::invoice || line_[DOKLPR::FA_ID].isEmpty() || pokladna[CIZMPO])
        return Verdict::stores();
    const auto seen = chosen.find(line_[DOKLPR::FA_ID]);
    const bool was_chosen = seen != chosen.end();
    const auto invoice = ChosenInvoice::read(kh_, line_[DOKLPR::FA_ID], was_chosen ? seen->second : Amounts{});
    // A settled invoice ends the pairing unless the user had chosen it; then the change has to
    // reach pair_changed, which tells the user about it.
    if (!invoice || invoice->invoice[FAKTURY::CIZMFA] || (invoice->invoice[FAKTURY::ZRUFA] && !was_chosen))
        return Verdict::stores();

    PlaFa pairing(kh_);
    pairing.nacti_platby(pokladna.row);
    pairing.nacti_faktury(invoice->invoice);
    // For a received invoice the sign is turned, so that an expense compares with the open amount
    // as a positive figure. With a tolerance of 0.50, 1000 paid on 1000.40 is paired and on
    // 1000.60 is not.
    const Decimal paid = pairing.is_received_invoice() ? -pokladna.amount().crowns : pokladna.amount().crowns;
    // A chosen invoice is compared by what the user saw. With the current amount, a partial
    // payment made meanwhile could fail the tolerance and the case would never reach pair_changed.
    const Decimal open = was_chosen ? invoice->chosen.crowns : invoice->open.crowns;
    if ((open - paid).abs() > kh_.dod()[DOD::DCAZA])
        return Verdict::stores();
    if (was_chosen && invoice->changed())
        return pair_changed(locks, transaction, pairing, *invoice, paid);
    pairing.nastav_rozdil();
    return pairing.zapsat(locks, transaction);
}

/// Another station paid the invoice in part or in full since the user chose it: it is paid what it has open now, and
/// what the document brought beyond that stays on it, to be posted in the list of cash documents.
Verdict LineDocument::pair_changed(const PostingLocks& locks, Transaction& transaction, PlaFa& pairing,
                                   const ChosenInvoice& invoice, const Decimal& paid) {
    const Decimal open = invoice.open.crowns;
    const QString document = cash_book.label(pokladna.row);
    if (invoice.has_nothing_to_pay()) {
        left_ = invoice.nothing_open(kh_.tx("doklad ") + document +
                                     kh_.tx(" s ní spárován nebyl a zbývá na něm zaúčtovat ") +
                                     invoice.money(pokladna.remainder().crowns) + ".");
        return Verdict::stores();
    }
    pairing.nastav_rozdil();
    // If 1000 was paid and 400 is open now, the surplus of 600 has to stay on the payment, not on
    // the invoice.
    if (pairing.volba == PlaFa::Volba::LeaveOnInvoice && paid.abs() > open.abs())
        pairing.choose(PlaFa::Volba::LeaveOnPayment);
    if (Verdict paired = pairing.zapsat(locks, transaction); !paired)
        return paired;
    // The remainder is taken from the stored record rather than from the row in memory, to see
    // what the pairing left.
    const auto stored = kh_.table(POKLADNA::table).find(ID, pokladna.row[ID]);
    const Decimal rest = stored ? cash_remainder.of(*stored).crowns : Decimal();
    if (!rest.is_zero())
        left_ = invoice.only_open(open, kh_.tx("doklad ") + document +
                                            kh_.tx(" s ní byl spárován na tuto částku a zbývá na něm zaúčtovat ") +
                                            invoice.money(rest) + ".");
    return Verdict::stores();
}

void LineDocument::post(const PostingLocks& locks, const PostingTime& time) {
    if (line_[TYPPO] != payment_type::invoice && line_[DOKLPR::UCET] != 0 && pokladna.uctovat({}, assignment_of(line_)))
        pokladna.post(locks, pokladna.amount(), time);
}

bool store_group(Kh& kh, const Row& head, const std::vector<Row>& lines, const Books& books,
                 const ChosenRemainders& chosen) {
    if (!cash_book.find_unit(kh, head))
        return kh.refuse(cash_book.unknown_unit_message);
    QStringList left;
    if (!save_locked_and_tell(kh, "store_group", books, [&](const PostingLocks& locks, Transaction& transaction) {
            // Emptied at each run of the callback, so that texts of an earlier run cannot be shown
            // twice.
            left.clear();
            return write_group(kh, locks, transaction, head, lines, chosen, left);
        }))
        return false;
    // Shown once the save has succeeded, since the texts speak of documents as stored.
    if (!left.isEmpty())
        kh.warn(left.join("\n\n"));
    return true;
}

Voucher group_voucher(Kh& kh, const Row& head, std::vector<Row> rows, const Decimal& total) {
    Pokladna whole(kh);
    whole.row = head;
    // What was typed for another type of document has no place on this voucher.
    cash_tax.copy(blank_cash_line(), whole.row);
    whole.set(CISPO, 0).set(CFMPO, 0).set(NAZPO, {}).set(DIC, {});
    const bool receipt = head[TYPPO] == payment_type::bulk_receipt;
    // The total is negative for an expense group: -500 becomes an expense of 500.
    whole.set(CASPOPM, receipt ? total : 0).set(CASPOVM, receipt ? 0 : -total);
    value_in_crowns(kh, head, whole.row);

    qint64 number = whole.nasl_cislo();
    whole.set(CVUPO, number);
    // The head and the first line share a number, just as CVUPOH repeats the first one in
    // write_group: with 17 next, three lines get 17, 18 and 19.
    for (Row& row : rows)
        row.set(CVUPO, number++);
    return {whole.row, std::move(rows)};
}

}
