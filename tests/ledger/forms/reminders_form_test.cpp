#include "dictionary/afm.h"
#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "dictionary/udod.h"
#include "frame/mail.h"
#include "support/firm_prints.h"
#include "support/forms/window_driver.h"
#include "support/loopback_server.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

/// A customer with two overdue invoices, and mail that goes through a server of this machine.
struct RemindersForm : PostingTest {
    RemindersForm() {
        Table& partners = kh.table(AFM::table);
        partners.append(
            partners.blank().set(AFM::FCIS, 7).set(AFM::FNA1, "Stavby Dvořák").set(AFM::UPOM_ADR, "ucetni@dvorak.cz"));
        kh.save_only_row(UDOD::table, kh.only_row(UDOD::table).set(UDOD::EML_HLAV, "Vážení,"));
        for (const auto& [amount, day] : {std::pair{Decimal(1000), 10}, {Decimal(500), 20}}) {
            const QString id = invoice("OF", amount);
            change(FAKTURY::table, FAKTURY::ID, id,
                   [&](Row& row) { row.set(FAKTURY::CFMFA, 7).set(FAKTURY::DATFA, Date(2014, 1, day)); });
            ids.push_back(id);
        }
        MailSettings{.nezobrazovat = true, .smtp = server.host(), .sender = "fakturace@firma.cz"}.save(kh.paths());
    }
    void TearDown() override { EXPECT_TRUE(books_are_true(kh)); }
    Row invoice_row(const QString& id) { return *kh.table(FAKTURY::table).find(FAKTURY::ID, id); }

    SmtpServer server;
    std::vector<QString> ids;
    WindowDriver windows{*this};
    std::shared_ptr<CapturedPrints> prints = capture_prints(station);
};

TEST_F(RemindersForm, EachLevelIsPrintedAndOneMailedByKeyboardAndRecorded) {
    FormDriver form = windows.open("FMUPOMJ");
    form.enter_to("cfm").keys("7\n");
    EXPECT_EQ(form.text("nazev"), "Stavby Dvořák");
    // Both invoices are ticked in the list.
    form.click("upomp").keys(" ").press("Down").keys(" ");
    for (const int level : {1, 2, 3}) {
        prompts.will_answer(Answer::Yes, "Zaznamenat upomínku do faktur ?");
        form.click("upom" + QString::number(level));
        EXPECT_THAT(prints->last_text().toStdString(), testing::HasSubstr("Stavby Dvořák")) << level;
        EXPECT_EQ(invoice_row(ids[0])[FAKTURY::CUPFA], level);
    }
    EXPECT_EQ(prints->jobs.size(), 3u);

    prompts.will_answer(Answer::Yes, "Zaznamenat upomínku do faktur ?");
    form.click("odeslat");
    const QStringList messages = server.messages();
    ASSERT_EQ(messages.size(), 1);
    const QStringList lines = messages[0].split('\n');
    EXPECT_EQ(lines.mid(0, 3), (QStringList{"fakturace@firma.cz", "ucetni@dvorak.cz", "Upomínka"}));
    EXPECT_TRUE(messages[0].contains("Vážení,")) << messages[0].toStdString();
    EXPECT_TRUE(prompts.has_shown("Zpráva byla odeslána na adresu ucetni@dvorak.cz ."));
    // A mailed reminder is recorded at the first level.
    for (const QString& id : ids) {
        EXPECT_EQ(invoice_row(id)[FAKTURY::CUPFA], 1);
        EXPECT_TRUE(invoice_row(id)[FAKTURY::PUPFA]);
    }
}

TEST_F(RemindersForm, TheFirmsAddressLeavesOutWhatTheFirmHasNot) {
    change_firm(kh.dod().set(DOD::DNA1, "Pekárna Klas").set(DOD::DULI, "").set(DOD::DOBE, "Beroun"));
    FormDriver form = windows.open("FMUPOMJ");
    form.enter_to("cfm").keys("7\n");
    form.click("upomp").keys(" ");
    prompts.will_answer(Answer::No, "Zaznamenat upomínku do faktur ?");
    form.click("upom1");
    EXPECT_TRUE(prints->last_text().contains("Pekárna Klas, Beroun\n")) << prints->last_text().toStdString();
}

TEST_F(RemindersForm, TheLetterGoesToAnAddressWithItsPostcode) {
    change_firm(kh.dod()
                    .set(DOD::DNA1, "Pekárna Klas")
                    .set(DOD::DULI, "Polní 12")
                    .set(DOD::DPSC, 60200)
                    .set(DOD::DOBE, "Brno"));
    change(AFM::table, AFM::FCIS, 7,
           [](Row& row) { row.set(AFM::FULI, "Mlýnská 5").set(AFM::FPSC, 67801).set(AFM::FOBE, "Blansko"); });
    FormDriver form = windows.open("FMUPOMJ");
    form.enter_to("cfm").keys("7\n");
    form.click("upomp").keys(" ");
    prompts.will_answer(Answer::No, "Zaznamenat upomínku do faktur ?");
    form.click("upom1");
    const std::string letter = prints->last_text().toStdString();
    EXPECT_THAT(letter, testing::HasSubstr("Pekárna Klas, Polní 12, 602 00 Brno\n"));
    EXPECT_THAT(letter, testing::HasSubstr("Mlýnská 5\n678 01 Blansko\n"));
}

}
}
