/*
 * Lists a customer's invoices, prints or e-mails a reminder of the ticked ones and records it on
 * the stored invoices. The methods share list_: a listing method has to fill it first, and its
 * VYBER ticks then decide what is printed, mailed and recorded. Sending and recording are separate
 * calls, so recording has to come while the ticks still stand. Recording an e-mail clears them;
 * recording a print leaves them.
 */
#include "ledger/reminders.h"

#include "dictionary/afm.h"
#include "dictionary/faktury.h"
#include "dictionary/udod.h"
#include "frame/kh.h"
#include "frame/mail.h"
#include "frame/tiskw.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/xbase/transaction.h"

namespace vorn {
namespace {

using namespace UPOMP;

constexpr const char* crowns_label = "Kč ";
constexpr const char* line_end = "\n\r";

/// A currency's label keeps its three places, "Kč " too.
QString label_of(const Row& row) {
    return pad_right(row[MENAFA], 3);
}

QString amount_text(const Decimal& amount) {
    return format(Value(amount), "999 999 999.99");
}

}

void ensure_reminder_texts(Kh& kh) {
    if (Table& texts = kh.table(UDOD::table); texts.record_count() == 0)
        texts.append(texts.blank());
}

Reminders::Reminders(Kh& kh) : kh_(kh), list_(columns) {}

void Reminders::vyberfa(qint64 customer, Date day) {
    list(customer, day, false);
}

void Reminders::vyber_k_upominani(qint64 customer, Date day) {
    list(customer, day, true);
}

// With all_open the side alone decides, so a negative balance stays in the list; without it the
// balance in crowns must be above zero. The rows are gathered and sorted by currency before they
// are appended, because email_text() starts a new total at each change of currency.
void Reminders::list(qint64 customer, Date day, bool all_open) {
    list_.clear();
    std::vector<Row> rows;
    kh_.table(FAKTURY::table).scan([&](const Row& invoice) {
        if (invoice[FAKTURY::ZRUFA] || invoice[FAKTURY::CFMFA] != customer)
            return;
        if (all_open ? invoice[FAKTURY::SMEFA] != "O" : invoice[FAKTURY::ZBYFA] <= 0 || invoice[FAKTURY::SMEFA] == "D")
            return;
        // The currency's amounts only with a rate; otherwise the crowns, under the crowns' label.
        const bool in_currency = invoice[FAKTURY::CIZMFA] && !invoice[FAKTURY::KURSFA].is_zero();
        // With all_open, an invoice due before the day is ticked, one due on the day itself is
        // not, and CUPFA shows the next level: an invoice last reminded at level 1 shows 2. POSPL
        // is negative for an invoice not yet due.
        rows.push_back(list_.blank()
                           .set(VYBER, all_open && invoice[FAKTURY::DATFA] < day)
                           .set(CFMFA, invoice[FAKTURY::CFMFA])
                           .set(CISFA, invoice[FAKTURY::CISFA])
                           .set(PRIFA, invoice[FAKTURY::PRIFA])
                           .set(DATFA, invoice[FAKTURY::DATFA])
                           .set(CASFA, in_currency ? invoice[FAKTURY::CASMFA] : invoice[FAKTURY::CASFA])
                           .set(ZBYFA, in_currency ? invoice[FAKTURY::ZBYFAM] : invoice[FAKTURY::ZBYFA])
                           .set(MENAFA, in_currency ? invoice[FAKTURY::MENAFA] : QString(crowns_label))
                           .set(ID, invoice[FAKTURY::ID])
                           .set(CUPFA, invoice[FAKTURY::CUPFA] + (all_open ? 1 : 0))
                           .set(POSPL, day - invoice[FAKTURY::DATFA])
                           .set(AD1FA, invoice[FAKTURY::AD1FA])
                           .set(AD2FA, invoice[FAKTURY::AD2FA]));
    });
    sort_rows(rows, {SortKey(MENAFA), SortKey(DATFA)});
    for (const Row& row : rows)
        list_.append(row);
}

PrintJob reminder_print(Kh& kh, int level, SchemaPointer schema, std::vector<Row> rows, Date day, bool own_address) {
    // Level 2 takes UHLAV2 and UPAT2 and prefers the layout UPOMINKA2. Levels other than 2 and 3
    // use the first pair of texts.
    const Row texts = kh.only_row(UDOD::table);
    const auto [header, footer] = level == 2   ? std::pair{UDOD::UHLAV2, UDOD::UPAT2}
                                  : level == 3 ? std::pair{UDOD::UHLAV3, UDOD::UPAT3}
                                               : std::pair{UDOD::UHLAV, UDOD::UPAT};
    return PrintJob("r0upomw", std::move(schema), std::move(rows))
        .prefer("UPOMINKA" + QString::number(std::clamp(level, 1, 3)))
        .value("tx_hlavicka", texts[header])
        .value("tx_paticka", texts[footer])
        .value("ihlav", own_address)
        .value("lldat", day);
}

void Reminders::tisk_upom(int level, qint64 customer, Date day, bool own_address) {
    const auto partner = kh_.table(AFM::table).find(AFM::FCIS, customer);
    if (!partner)
        return;
    const std::vector<Row> ticked = list_.rows([](const Row& row) { return row[VYBER]; });
    tiskw(kh_, reminder_print(kh_, level, list_.schema(), ticked, day, own_address)
                   .record("AFM", *partner)
                   .value("llcfm", customer));
}

QString Reminders::email_text() const {
    const Row texts = kh_.only_row(UDOD::table);
    const std::vector<Row> ticked = list_.rows([](const Row& row) { return row[VYBER]; });
    // With nothing ticked the label comes from the first listed row, and the text still closes
    // with a total of zero.
    QString currency = !ticked.empty()            ? label_of(ticked.front())
                       : list_.record_count() > 0 ? label_of(list_.read(1))
                                                  : "";
    Decimal total;
    QStringList lines{texts[UDOD::EML_HLAV]};
    // Reads total and currency by reference, so it has to run before either is changed for the
    // next currency.
    const auto total_line = [&] { lines << "Dlužná částka celkem: " + amount_text(total) + " " + currency; };
    for (const Row& row : ticked) {
        // Invoices of 100 and 50 in crowns followed by one of 20 in another currency give two
        // totals, 150 and 20.
        if (label_of(row) != currency) {
            total_line();
            lines << " ";
            total = 0;
            currency = label_of(row);
        }
        lines << "Faktura: " + QString::number(row[CISFA]).rightJustified(10) + " splatná " + row[DATFA].to_text() +
                     " - zbývá k úhradě " + amount_text(row[ZBYFA]) + " " + label_of(row) + " -" +
                     QString::number(row[POSPL]).rightJustified(5) + " dnů po splatnosti";
        total += row[ZBYFA];
    }
    total_line();
    lines << "" << texts[UDOD::EML_PAT];
    return lines.join(line_end) + line_end;
}

void Reminders::email_upom(const QString& address) {
    fm_mail(kh_, {.addr_to = address.trimmed(), .subject = "Upomínka", .text = email_text()});
}

// Opens no transaction itself; both callers wrap it in one. An invoice whose ID is no longer found
// is skipped, and the level written is the argument, not the CUPFA of the list.
void Reminders::record_on_invoices(int level) {
    Table& invoices = kh_.table(FAKTURY::table);
    list_.scan([&](const Row& row) {
        if (!row[VYBER])
            return;
        if (auto invoice = invoices.find(FAKTURY::ID, row[ID]))
            invoices.update(
                invoice->set(FAKTURY::UPOFA, kh_.datum()).set(FAKTURY::CUPFA, level).set(FAKTURY::PUPFA, true));
    });
}

void Reminders::record_printed(int level, qint64 customer) {
    Transaction transaction(kh_.session());
    record_on_invoices(level);
    Table& partners = kh_.table(AFM::table);
    // The customer's date is written in the same transaction as the invoices, under one commit.
    if (auto partner = partners.find(AFM::FCIS, customer))
        partners.update(partner->set(AFM::UPOM_DAT, kh_.datum()));
    transaction.commit();
}

void Reminders::record_mailed() {
    Transaction transaction(kh_.session());
    record_on_invoices(1);
    transaction.commit();
    // This has to follow the recording, which works from the same ticks. The ticked rows are
    // collected before the first is changed, since the update clears the mark that selects them.
    for (Row row : list_.rows([](const Row& row) { return row[VYBER]; }))
        list_.update(row.set(CUPFA, 1).set(VYBER, false));
}

}
