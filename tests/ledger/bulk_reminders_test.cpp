/*
 * Follows bulk reminders from invoices in the books to the printed, mailed and recorded result.
 * The fixture puts customers 7 and 8 in the address book, and each test adds its own invoices
 * before vyberfa gathers the open ones into reminders.customers() and reminders.invoices(). From
 * there a test either works with the bulk prints or calls vyber_odberatele to fill the list of a
 * single customer for mailing. Recording comes last and writes the level and the date back to the
 * invoices and the address book.
 */
#include "dictionary/afm.h"
#include "dictionary/faktury.h"
#include "dictionary/udod.h"
#include "frame/mail.h"
#include "ledger/bulk_reminders.h"
#include "support/firm_prints.h"
#include "support/loopback_server.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

struct BulkRemindersTest : PostingTest {
    BulkRemindersTest() {
        for (const auto& [number, name] : {std::pair(7, "Stavby Dvořák"), std::pair(8, "Pila Abeles")})
            partners.append(partners.blank().set(AFM::FCIS, number).set(AFM::FNA1, name).set(AFM::UPOM_EML, true));
        change(AFM::table, AFM::FCIS, 7, [](Row& row) { row.set(AFM::UPOM_ADR, "dvorak@stavby.cz"); });
        kh.save_only_row(UDOD::table, kh.only_row(UDOD::table).set(UDOD::EML_HLAV, "Vážení,"));
    }
    // A nonzero rate switches the kind from OF to OE, an invoice in foreign currency. The amount
    // also becomes the invoice number, so the same amount and kind used twice in a test would give
    // two invoices one number.
    QString issued(qint64 customer, const Decimal& amount, Date due, const Decimal& rate = 0) {
        const QString id = invoice(rate != 0 ? "OE" : "OF", amount, rate);
        change(FAKTURY::table, FAKTURY::ID, id, [&](Row& row) {
            row.set(FAKTURY::CFMFA, customer).set(FAKTURY::DATFA, due).set(FAKTURY::CISFA, amount.to_int());
        });
        return id;
    }
    // Ticks rows that vyberfa has put into customers(), so it has to be called after vyberfa.
    void tick(qint64 customer) {
        for (Row row : reminders.customers().rows([&](const Row& row) { return row[POM2::CFMFA] == customer; }))
            reminders.customers().update(row.set(POM2::VYBER, true));
    }
    Row stored_partner(qint64 number) { return *partners.find(AFM::FCIS, number); }

    // Member initializers run before the constructor body, which already appends to partners.
    Table& partners = kh.table(AFM::table);
    BulkReminders reminders{kh};
    const Date today = kh.datum();
};

TEST_F(BulkRemindersTest, ListsCustomersWithWhatTheyOweAndWhatIsOverdue) {
    issued(7, 1000, today - 10);
    issued(7, 100, today + 5, 25);
    issued(8, 300, today);
    issued(9, 400, today - 1); // not in the address book
    const QString paid = issued(8, 50, today - 30);
    change(FAKTURY::table, FAKTURY::ID, paid, [](Row& row) { row.set(FAKTURY::ZBYFA, 0).set(FAKTURY::ZRUFA, true); });
    invoice("DF", 700);

    reminders.vyberfa({});
    QStringList customers;
    reminders.customers().scan([&](const Row& row) {
        customers << QString("%1 %2 %3 %4 %5")
                         .arg(row[POM2::CFMFA])
                         .arg(row[POM2::POCET])
                         .arg(row[POM2::ZBYFA].to_string())
                         .arg(row[POM2::POC_SPL])
                         .arg(row[POM2::CAS_SPL].to_string());
    });
    // Customer 7 owes 1000 crowns and 100 EUR at rate 25, so 1000 + 2500 = 3500, of which only the
    // 1000 is overdue. The 300 of customer 8 falls due today and is not overdue yet. The settled
    // 50 and the received invoice (DF) are not counted.
    EXPECT_THAT(customers, ElementsAre("7 2 3500.00 1 1000.00", "8 1 300.00 0 0.00"));
    // The invoices keep their own currency; the customer without an address stays among them.
    QStringList invoices;
    reminders.invoices().scan([&](const Row& row) {
        invoices << QString("%1 %2 %3").arg(row[POM1::CFMFA]).arg(row[POM1::MENAFA]).arg(row[POM1::ZBYFA].to_string());
    });
    EXPECT_THAT(invoices, ElementsAre("7 EUR 100.00", "7 Kč 1000.00", "8 Kč 300.00", "9 Kč 400.00"));

    // The upper end of the range is included: the 400 due yesterday stays beside the 1000 due ten
    // days ago.
    reminders.vyberfa({.by_due = true, .due_from = today - 20, .due_to = today - 1});
    EXPECT_EQ(reminders.invoices().count(), 2);
    // An upper bound of 0 does not shut out customer 8. Customer 9 cannot add to the count, having
    // no entry in the address book.
    reminders.vyberfa({.by_customer = true, .customer_from = 8, .customer_to = 0});
    EXPECT_EQ(reminders.customers().count(), 1);
}

TEST_F(BulkRemindersTest, PrintsTheTickedCustomersAndRecordsTheLevel) {
    const QString first = issued(7, 1000, today - 10);
    const QString later = issued(7, 200, today + 10);
    const QString other = issued(8, 300, today - 1);
    const auto prints = capture_prints(station);
    reminders.vyberfa({});
    tick(7);
    reminders.tisk(2, today + 1, true);
    ASSERT_EQ(prints->jobs.size(), 1u);
    // Both invoices of customer 7 are printed, even the one due only in ten days.
    EXPECT_EQ(prints->last().rows.size(), 2u);
    EXPECT_THAT(prints->last_text().toStdString(), HasSubstr("Stavby Dvořák"));
    EXPECT_THAT(prints->last_text().toStdString(), HasSubstr("Dlužná částka celkem v Kč"));

    // Recording follows the ticks: both invoices of customer 7 get the level, today's date and the
    // flag, while customer 8, also overdue, stays untouched.
    reminders.record_bulk(2);
    for (const QString& id : {first, later}) {
        EXPECT_EQ(stored(id)[FAKTURY::CUPFA], 2);
        EXPECT_EQ(stored(id)[FAKTURY::UPOFA], today);
        EXPECT_TRUE(stored(id)[FAKTURY::PUPFA]);
    }
    EXPECT_FALSE(stored(other)[FAKTURY::PUPFA]);
    EXPECT_EQ(stored_partner(7)[AFM::UPOM_DAT], today);
    EXPECT_TRUE(stored_partner(8)[AFM::UPOM_DAT].is_empty());
    EXPECT_TRUE(reminders.invoices().rows([](const Row& row) { return row[POM1::VYBER]; }).empty());
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(BulkRemindersTest, MailsOneCustomersReminderThroughTheServer) {
    const QString overdue = issued(7, 1000, today - 10);
    const QString credit = issued(7, -200, today - 3);
    const QString not_yet = issued(7, 500, today + 3);
    change(FAKTURY::table, FAKTURY::ID, not_yet, [](Row& row) { row.set(FAKTURY::CUPFA, 3); });
    reminders.vyberfa({});
    reminders.vyber_odberatele(7);
    std::map<QString, Row> listed;
    reminders.one().list().scan([&](const Row& row) { listed.emplace(row[UPOMP::ID], row); });
    ASSERT_EQ(listed.size(), 3u);
    // The past-due invoice and the past-due credit note come ticked, the one due in three days
    // does not. The list offers the next level, 3 + 1 = 4, without storing it.
    EXPECT_TRUE(listed.at(overdue)[UPOMP::VYBER]);
    EXPECT_TRUE(listed.at(credit)[UPOMP::VYBER]);
    EXPECT_FALSE(listed.at(not_yet)[UPOMP::VYBER]);
    EXPECT_EQ(listed.at(not_yet)[UPOMP::CUPFA], 4);

    SmtpServer server;
    // The settings have to be saved before email() is called, because without a server the message
    // goes to the mail client.
    MailSettings{.smtp = server.host(), .sender = "ucetni@zelezarstvi.cz"}.save(kh.paths());
    reminders.email("dvorak@stavby.cz");
    ASSERT_EQ(server.messages().size(), 1);
    const QString message = server.messages()[0];
    EXPECT_THAT(message.toStdString(), HasSubstr("ucetni@zelezarstvi.cz\ndvorak@stavby.cz\nUpomínka\nVážení,"));
    // The credit note lowers the total and the unticked 500 is left out: 1000 - 200 = 800.
    EXPECT_THAT(message.toStdString(), HasSubstr("Dlužná částka celkem:         800,00 Kč"));
    EXPECT_TRUE(prompts.has_shown("Zpráva byla odeslána na adresu dvorak@stavby.cz ."));

    reminders.record_one(1, 7);
    EXPECT_EQ(stored(overdue)[FAKTURY::CUPFA], 1);
    EXPECT_EQ(stored(not_yet)[FAKTURY::CUPFA], 3);
    EXPECT_EQ(stored_partner(7)[AFM::UPOM_DAT], today);
    EXPECT_TRUE(stored_partner(7)[AFM::UPOM_EML]) << "the address book keeps its mark";
    // Customer 7 is the only one who owes here, so its row is record 1. Recording clears the mail
    // mark in this working row only.
    const Row row = reminders.customers().read(1);
    EXPECT_FALSE(row[POM2::UPOM_EML]);
    EXPECT_EQ(row[POM2::UPOM_DAT], today);
}

TEST_F(BulkRemindersTest, WithoutAServerTheMailGoesToTheMailClient) {
    issued(7, 1000, today - 10);
    const auto prints = capture_prints(station);
    reminders.vyberfa({});
    reminders.vyber_odberatele(7);
    reminders.email("dvorak@stavby.cz");
    ASSERT_EQ(prints->mails.size(), 1u);
    EXPECT_EQ(prints->mails[0].addr_to, "dvorak@stavby.cz");
}

TEST_F(BulkRemindersTest, PrintsTheInventoryAndTheConfirmationLetters) {
    issued(7, 1000, today - 10);
    const QString credit = issued(8, -300, today - 1);
    issued(8, 100, today + 1);
    const auto prints = capture_prints(station);
    reminders.vyberfa({});
    reminders.tisk_seznamu(true);
    EXPECT_EQ(prints->last().layout, "invpohl1");
    // The inventory has one row for each customer: three invoices, two customers.
    EXPECT_EQ(prints->last().rows.size(), 2u);

    kh.save_only_row(UDOD::table, kh.only_row(UDOD::table).set(UDOD::INV_NADPIS, "Potvrzení zůstatku"));
    tick(8);
    reminders.tisk_oznacenych({}, false);
    EXPECT_EQ(prints->last().layout, "invpohl2");
    // The letter lists the invoices of the ticked customer 8, with the credit note that fell due
    // earlier in front.
    ASSERT_EQ(prints->last().rows.size(), 2u);
    EXPECT_EQ(prints->last().rows[0][UPOMP::ID], credit);
    EXPECT_THAT(prints->last_text().toStdString(), HasSubstr("Potvrzení zůstatku"));
}

}
}
