/*
 * Checks the way of a reminder from choosing a customer's open invoices, through ticking them, to
 * mailing or printing and then recording the result. vyberfa fills the list, and the ticks in
 * VYBER decide what goes out. Sending and recording are separate calls, so record_mailed or
 * record_printed has to follow the output before invoices show a reminder.
 */
#include "dictionary/afm.h"
#include "dictionary/faktury.h"
#include "dictionary/udod.h"
#include "ledger/reminders.h"
#include "support/firm_prints.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using testing::HasSubstr;

struct RemindersTest : PostingTest {
    // Customer 7 is the one the issued invoices belong to, and the two texts are the greeting and
    // closing of the mail.
    RemindersTest() {
        Table& partners = kh.table(AFM::table);
        partners.append(
            partners.blank().set(AFM::FCIS, 7).set(AFM::FNA1, "Stavby Dvořák").set(AFM::UPOM_ADR, "a@b.cz"));
        Row texts = kh.only_row(UDOD::table);
        kh.save_only_row(UDOD::table, texts.set(UDOD::EML_HLAV, "Vážení,").set(UDOD::EML_PAT, "Děkujeme"));
    }
    // A nonzero rate makes a foreign invoice. The amount doubles as the invoice number.
    QString issued(const Decimal& amount, Date due, const Decimal& rate = 0) {
        const QString id = invoice(rate != 0 ? "OE" : "OF", amount, rate);
        change(FAKTURY::table, FAKTURY::ID, id, [&](Row& row) {
            row.set(FAKTURY::CFMFA, 7).set(FAKTURY::DATFA, due).set(FAKTURY::CISFA, amount.to_int());
        });
        return id;
    }
    void tick_all(Reminders& reminders) {
        for (Row row : reminders.list().rows())
            reminders.list().update(row.set(UPOMP::VYBER, true));
    }
    Row invoice_row(const QString& id) { return *kh.table(FAKTURY::table).find(FAKTURY::ID, id); }
};

TEST_F(RemindersTest, ListsOpenIssuedInvoicesAndMailsThemByCurrency) {
    const QString crowns = issued(1000, Date(2014, 1, 10));
    const QString euros = issued(100, Date(2014, 1, 20), 27);
    const QString no_rate = issued(50, Date(2014, 1, 25), 27);
    // Without a rate the invoice is claimed in crowns: its 50 at 27 shows as 1,350 and adds to the
    // 1,000 for a total of 2,350.
    change(FAKTURY::table, FAKTURY::ID, no_rate, [](Row& row) { row.set(FAKTURY::KURSFA, 0); });
    // A received invoice must not be listed, so four invoices give three rows.
    invoice("DF", 500);
    Reminders reminders(kh);
    reminders.vyberfa(7, Date(2014, 1, 15));
    ASSERT_EQ(reminders.list().count(), 3);
    const std::vector<Row> rows = reminders.list().rows();
    EXPECT_EQ(rows[0][UPOMP::MENAFA], "EUR");
    EXPECT_EQ(rows[1][UPOMP::MENAFA].trimmed(), "Kč");
    // Counted to 15 January, the crown invoice is 5 days late. The euro one is due on the 20th and
    // is listed all the same, with -5 days.
    EXPECT_EQ(rows[1][UPOMP::POSPL], 5);
    EXPECT_EQ(rows[2][UPOMP::ZBYFA], 1'350_d);
    tick_all(reminders);
    const QString text = reminders.email_text();
    EXPECT_TRUE(text.startsWith("Vážení,\n\rFaktura: "));
    EXPECT_THAT(text.toStdString(), HasSubstr("Dlužná částka celkem:         100,00 EUR\n\r \n\rFaktura: "));
    EXPECT_THAT(text.toStdString(), HasSubstr(" -   -5 dnů po splatnosti"));
    EXPECT_TRUE(text.endsWith("Dlužná částka celkem:       2 350,00 Kč \n\r\n\rDěkujeme\n\r"));

    const auto captured = capture_prints(station);
    reminders.email_upom("a@b.cz");
    ASSERT_EQ(captured->mails.size(), 1u);
    EXPECT_EQ(captured->mails[0].subject, "Upomínka");
    reminders.record_mailed();
    EXPECT_EQ(invoice_row(euros)[FAKTURY::CUPFA], 1);
    EXPECT_TRUE(invoice_row(crowns)[FAKTURY::PUPFA]);
    // Recording a mail clears the ticks and leaves the customer's reminder date empty, unlike
    // recording a print, which sets the date and keeps the ticks.
    EXPECT_TRUE(reminders.list().rows([](const Row& row) { return row[UPOMP::VYBER]; }).empty());
    EXPECT_TRUE((*kh.table(AFM::table).find(AFM::FCIS, 7))[AFM::UPOM_DAT].is_empty());
}

TEST_F(RemindersTest, APrintedReminderIsRecordedAtItsLevelAndOnTheCustomer) {
    const QString due = issued(1000, Date(2014, 1, 10));
    const auto captured = capture_prints(station);
    Reminders reminders(kh);
    reminders.vyberfa(7, Date(2014, 2, 10));
    tick_all(reminders);
    reminders.tisk_upom(3, 7, Date(2014, 2, 10), true);
    EXPECT_THAT(captured->last_text().toStdString(), HasSubstr("Stavby Dvořák"));
    reminders.record_printed(3, 7);
    // The level passed in is stored as it is, so a first reminder may go straight to 3.
    EXPECT_EQ(invoice_row(due)[FAKTURY::CUPFA], 3);
    EXPECT_EQ(invoice_row(due)[FAKTURY::UPOFA], kh.datum());
    EXPECT_EQ((*kh.table(AFM::table).find(AFM::FCIS, 7))[AFM::UPOM_DAT], kh.datum());
    EXPECT_TRUE(reminders.list().rows()[0][UPOMP::VYBER]);

    // Customer 8 has no invoices, so nothing is printed and the count stays at the one earlier
    // job.
    reminders.vyberfa(8, Date(2014, 2, 10));
    reminders.tisk_upom(1, 8, Date(2014, 2, 10), true);
    EXPECT_EQ(captured->jobs.size(), 1u);
}

}
}
