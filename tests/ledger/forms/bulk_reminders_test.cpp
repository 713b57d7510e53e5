#include "dictionary/afm.h"
#include "frame/mail.h"
#include "support/firm_prints.h"
#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"
#include "support/loopback_server.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using namespace FAKTURY;
using testing::ElementsAre;
using testing::HasSubstr;

struct BulkRemindersWindow : PostingTest {
    BulkRemindersWindow() {
        Table& partners = kh.table(AFM::table);
        for (const auto& [number, name] : {std::pair(7, "Stavby Dvořák"), std::pair(8, "Pila Abeles")})
            partners.append(partners.blank()
                                .set(AFM::FCIS, number)
                                .set(AFM::FNA1, name)
                                .set(AFM::UPOM_EML, true)
                                .set(AFM::UPOM_ADR, "ucarna@firma" + QString::number(number) + ".cz"));
        first_ = issued(7, 1000, kh.datum() - 10);
        second_ = issued(8, 300, kh.datum() - 2);
    }
    QString issued(qint64 customer, const Decimal& amount, Date due) {
        const QString id = invoice("OF", amount);
        change(FAKTURY::table, ID, id, [&](Row& row) { row.set(CFMFA, customer).set(DATFA, due); });
        return id;
    }

    WindowDriver windows{*this};
    std::shared_ptr<CapturedPrints> prints = capture_prints(station);
    QString first_;
    QString second_;
};

TEST_F(BulkRemindersWindow, PrintsRemindersToTwoCustomersAndMailsOneByKeyboard) {
    FormDriver form = windows.open("FMUPOM");
    GridDriver list(form, "pom2");
    EXPECT_THAT(list.texts("Číslo odb."), ElementsAre("7", "8"));

    // Everything from the first row down, then the second level for both.
    prompts.will_choose(2);
    list.click(0, "Vyber", Qt::RightButton);
    form.choose("uroven", "2. upomínka");
    prompts.will_answer(Answer::Yes, "Zaznamenat upomínku do faktur ?");
    form.click("tisk");
    ASSERT_EQ(prints->jobs.size(), 1u);
    EXPECT_EQ(prints->last().rows.size(), 2u);
    EXPECT_THAT(prints->last_text().toStdString(), HasSubstr("Pila Abeles"));
    for (const QString& id : {first_, second_})
        EXPECT_EQ(stored(id)[CUPFA], 2);
    EXPECT_TRUE(books_are_true(kh));

    // One customer's reminder goes by mail through the server of the settings.
    SmtpServer server;
    MailSettings{.smtp = server.host(), .sender = "ucetni@zelezarstvi.cz"}.save(kh.paths());
    windows.on_dialog("fmupom1", [](FormDriver& dialog) {
        EXPECT_EQ(dialog.text("cfm"), "7");
        dialog.click("odeslat");
    });
    prompts.will_answer(Answer::Yes, "Zaznamenat upomínku do faktur ?");
    form.click("email");
    ASSERT_EQ(server.messages().size(), 1);
    EXPECT_THAT(server.messages()[0].toStdString(), HasSubstr("ucarna@firma7.cz\nUpomínka"));
    EXPECT_EQ(stored(first_)[CUPFA], 1);
    EXPECT_EQ(stored(second_)[CUPFA], 2);
    EXPECT_TRUE(books_are_true(kh));

    // Cancelling the dialog records nothing.
    windows.on_dialog("fmupom1", [](FormDriver& dialog) { dialog.press("Escape"); });
    form.click("email");
    EXPECT_EQ(server.messages().size(), 1);
}

TEST_F(BulkRemindersWindow, PrintsTheInventoryAndSaysNoToRecording) {
    FormDriver form = windows.open("FMUPOM");
    prompts.will_choose(0);
    form.click("inventura");
    EXPECT_EQ(prints->last().layout, "invpohl1");
    prompts.will_answer(Answer::No, "Zaznamenat upomínku do faktur ?");
    form.click("tisk");
    EXPECT_EQ(prints->last().rows.size(), 0u) << "nobody is ticked";
    EXPECT_EQ(stored(first_)[CUPFA], 0);
}

}
}
