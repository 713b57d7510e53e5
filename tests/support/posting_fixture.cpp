/*
 * Builds documents for posting tests through the same classes that the program uses, and reads
 * back what they stored. The constructor plugs in the scripted dialogs and prepares the desks and
 * the currency. The fill methods only set fields, while cash, bank and the invoice methods also
 * store the document and return its identity. Tests pass that identity to pair, stored or
 * load_payment, which tell the table or class from its kind.
 */
#include "support/posting_fixture.h"

#include "dictionary/drufakt.h"
#include "dictionary/meny.h"
#include "dictionary/pokl.h"

namespace vorn {

PostingLocks ScriptedPostingDialogs::confirm_lines(Kh& kh, Doklad& doklad, const Books& books) {
    if (!edit_lines)
        return {};
    edit_lines(doklad);
    // Locks are taken only when the edited document passes its check; otherwise the empty locks
    // are returned, as for a cancelled dialog.
    return doklad.zkontroluj() ? zamkni_hkf(kh, books) : PostingLocks();
}

PostingLocks ScriptedPostingDialogs::settle_difference(Kh&, PlaFa& pairing) {
    if (!decide_difference)
        return {};
    // The entries must be in the pairing before it is confirmed, because the result of confirm is
    // the answer.
    decide_difference(pairing);
    return pairing.confirm();
}

PostingLocks ScriptedPostingDialogs::ask_return(Kh&, LedgerReturn& request) {
    if (!decide_return)
        return {};
    decide_return(request);
    return request.confirm();
}

PostingTest::PostingTest() {
    station.plug<PostingDialogs>(dialogs);
    Table& desks = kh.table(POKL::table);
    // The template needs at least one desk: its first row is changed in place and then serves as
    // the pattern for the second.
    Row desk = *desks.first();
    desks.update(desk.set(POKL::ZUSTPO, 10'000).set(POKL::ZUSTMPO, 10'000));
    desk.set(POKL::DRUPO, "PE").set(POKL::CIZMPO, true).set(POKL::MENAPO, "EUR");
    // The same row is appended under its new code, so PE keeps the other fields of the first desk.
    // Its 1 000 EUR at 25 make the 25 000 in the home currency.
    desks.append(desk.set(POKL::ZUSTPO, 25'000).set(POKL::ZUSTMPO, 1'000));
    Table& currencies = kh.table(MENY::table);
    currencies.append(currencies.blank().set(MENY::MENA, "EUR").set(MENY::MNOZST, 1).set(MENY::KURS, 25));
}

// A rate of 0 means the home currency. The sign of the amount only picks the side, as both sides
// store absolute values: -40 at rate 25 puts 40 in CASPOVM and 1 000 in CASPOV. An amount of 0
// goes to the same side as a negative one.
void PostingTest::fill(Pokladna& document, const Decimal& amount, const Decimal& rate) {
    using namespace POKLADNA;
    document.prazdna();
    document.set(OZNPO, rate == 0 ? "P1" : "PE")
        .set(CIZMPO, rate != 0)
        .set(MENAPO, rate == 0 ? "Kč" : "EUR")
        .set(KURSPO, rate)
        .set(OBDPO, kh.dod()[DOD::DOBDP])
        .set(DATPO, kh.datum())
        .set(TYPPO, payment_type::universal)
        .set(NAZPO, "Novák")
        .set(amount > 0 ? CASPOPM : CASPOVM, amount.abs())
        .set(amount > 0 ? CASPOP : CASPOV, amount.abs() * (rate == 0 ? 1 : rate));
}

// A failed save is reported as a test failure but does not stop the test, so the identity is
// returned even then.
QString PostingTest::cash(const Decimal& amount, const Decimal& rate) {
    Pokladna document(kh);
    fill(document, amount, rate);
    EXPECT_TRUE(document.uloz());
    return document.id();
}

QString PostingTest::bank(const Decimal& amount) {
    Banka item(kh);
    item.cvupl3 = 5;
    item.set(PLATBY::BANPL, "B1").set(PLATBY::DATPL, kh.datum()).set(PLATBY::CASPL, amount);
    EXPECT_TRUE(item.uloz());
    return item.id();
}

void PostingTest::fill(Faktura& invoice, const QString& kind, const Decimal& amount, const Decimal& rate) {
    using namespace FAKTURY;
    const auto settings = kh.table(DRUFAKT::table).find(DRUFAKT::DRUFA, kind);
    // The new invoice starts from the SMEFA of its kind's settings, so the kind must exist in
    // DRUFAKT.
    invoice.nova(settings.value()[DRUFAKT::SMEFA]);
    invoice.set(DRUFA, kind).set(AD1FA, "Novák").set(AD2FA, "Služby").set(CASFA, amount);
    // With a rate the amount is in EUR and CASFA is overwritten by its conversion: 100 at 25 gives
    // CASMFA 100 and CASFA 2 500.
    if (rate != 0)
        invoice.set(CIZMFA, true).set(MENAFA, "EUR").set(KURSFA, rate).set(CASMFA, amount).set(CASFA, amount * rate);
    // Copied last, so that it holds the converted amount.
    invoice.set(CASFA0, invoice[CASFA]);
}

QString PostingTest::invoice(const QString& kind, const Decimal& amount, const Decimal& rate) {
    Faktura invoice(kh);
    fill(invoice, kind, amount, rate);
    // The posting lines are made before the booking, and when that fails nothing is booked.
    EXPECT_TRUE(invoice.uctovat() && invoice.book(zamkni_hkf(kh, {Book::Invoices})));
    return invoice.id();
}

QString PostingTest::unposted_invoice(const QString& kind, const Decimal& amount) {
    Faktura waiting(kh);
    fill(waiting, kind, amount);
    // Unlike in invoice, uctovat is left out here, so the booking has no proposed lines.
    EXPECT_TRUE(waiting.book(zamkni_hkf(kh, {Book::Invoices})));
    return waiting.id();
}

QString PostingTest::numbered_invoice(const QString& kind, qint64 symbol, const Decimal& amount) {
    const QString id = invoice(kind, amount);
    // The symbol goes straight into the stored row after the invoice is posted, without passing
    // through Faktura.
    change(FAKTURY::table, FAKTURY::ID, id, [&](Row& row) { row.set(FAKTURY::CISFA, symbol); });
    return id;
}

std::unique_ptr<Payment> PostingTest::load_payment(const QString& id) {
    std::unique_ptr<Payment> payment;
    // Any identity that is not of a cash document is loaded as a bank item.
    if (id_kind(id) == IdKind::Cash)
        payment = std::make_unique<Pokladna>(kh);
    else
        payment = std::make_unique<Banka>(kh);
    EXPECT_TRUE(payment->nacti(id));
    return payment;
}

bool PostingTest::pair(const QString& payment_id, const QString& invoice_id) {
    return load_payment(payment_id)->sparovat(stored(invoice_id));
}

Row PostingTest::stored(const QString& id) {
    const IdKind kind = id_kind(id);
    // The ID tag of FAKTURY is used for all three tables. Any other kind of identity is looked for
    // among the invoices, and the record must exist.
    return kh.table(kind == IdKind::Cash   ? POKLADNA::table
                    : kind == IdKind::Bank ? PLATBY::table
                                           : FAKTURY::table)
        .find(FAKTURY::ID, id)
        .value();
}

void PostingTest::change(const TableDeclaration& table, const AnyField& tag, const Value& key,
                         const std::function<void(Row&)>& edit) {
    // The edit changes a local row, which reaches the table only through the update below.
    Row row = kh.table(table).find(tag, key).value();
    edit(row);
    kh.table(table).update(row);
}

QStringList PostingTest::journal(RecordNumber from) {
    // Selects by record number: when next_line is read before a step, passing it here gives only
    // the lines appended since.
    return as_text(kh.table(HLAKNIF::table).rows([&](const Row& line) { return line.number() >= from; }));
}

QStringList as_text(const std::vector<Row>& lines) {
    QStringList texts;
    for (const Row& line : lines) {
        const auto [account, centre, job] = assignment_of(line);
        QString text = QString::number(account);
        // The centre is written even when it is 0 if there is a job, so "60200/0/ZAK" cannot be
        // misread as a centre named ZAK.
        if (centre != 0 || !job.isEmpty())
            text += "/" + QString::number(centre) + (job.isEmpty() ? "" : "/" + job);
        // A side that is zero is left out, and trailing zeros are dropped: 99.50 reads as 99.5.
        if (line[DOKLAD::MD] != 0)
            text += " MD " + line[DOKLAD::MD].normalized().to_string();
        if (line[DOKLAD::DAL] != 0)
            text += " Dal " + line[DOKLAD::DAL].normalized().to_string();
        texts << text;
    }
    return texts;
}

}
