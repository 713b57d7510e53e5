#include "dictionary/faktury.h"
#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using namespace PLATBY;
using testing::ElementsAre;

struct BankBrowser : PostingTest {
    BankBrowser() {
        income = bank(1'000);
        payment = bank(-200);
    }
    void TearDown() override { EXPECT_TRUE(books_are_true(kh)); }

    QString income, payment;
    WindowDriver windows{*this};
};

TEST_F(BankBrowser, PostsFromTheListOfOpenItemsInWholeInPartAndToATypedAccount) {
    FormDriver form = windows.open("FMBANK", true);
    GridDriver table(form);
    windows.on_dialog("fmuct1", [](FormDriver& lines) { lines.click("ULOŽIT"); });
    form.click("Zaúčt.");
    EXPECT_EQ(stored(income)[ZBYPL], 0);
    EXPECT_EQ(table.row_count(), 1) << "a posted item leaves the list of open ones";

    windows.on_dialog("fmccastka", [](FormDriver& part) { part.fill("ccastka", "-50").click("Zaúčtovat"); });
    windows.on_dialog("fmuct1", [](FormDriver& lines) { lines.click("ULOŽIT"); });
    form.click("Část");
    EXPECT_EQ(stored(payment)[ZBYPL], -150);
    EXPECT_THAT(table.texts("ZBYPL"), ElementsAre("-150,00"));

    const RecordNumber from = next_line();
    form.tick("aut").type("aucet", "51800").click("Zaúčt.");
    EXPECT_THAT(journal(from), ElementsAre("22100 Dal 150", "51800 MD 150"));
    EXPECT_TRUE(stored(payment)[ZRUPL]);
}

TEST_F(BankBrowser, AUserWhoMayOnlyReadCanLookButNotPostPairOrCorrect) {
    grant_only({{Right::BankBrowse, Access::Restricted}});
    FormDriver form = windows.open("FMBANK");
    for (const char* button : {"Část", "Faktury"})
        EXPECT_FALSE(form.is_enabled(button)) << button;
    for (const char* button : {"Otevřít", "Zaúčt.", "Tisk"})
        EXPECT_TRUE(form.is_enabled(button)) << button;
    prompts.will_choose(std::nullopt);
    form.click("Zaúčt.");
    EXPECT_EQ(stored(income)[ZBYPL], 1'000);
}

TEST_F(BankBrowser, PairsAPaymentWithAReceivedInvoiceUnlessTheFirmKeepsPeriodsApart) {
    const QString paid = numbered_invoice("DF", 31, 200);
    change_firm(kh.dod().set(DOD::DNEPAROVAT, true).set(DOD::DOBDD, kh.dod()[DOD::DOBDB] + 1));
    FormDriver form = windows.open("FMBANK", true);
    GridDriver(form).click(1, "BANPL");
    windows.on_dialog("fa_saldo", [](FormDriver& picker) { picker.keys("\n"); });
    form.click("Faktury");
    EXPECT_EQ(stored(payment)[ZBYPL], -200);

    change_firm(kh.dod().set(DOD::DOBDD, kh.dod()[DOD::DOBDB]));
    windows.on_dialog("fa_saldo", [](FormDriver& picker) { picker.keys("\n"); });
    form.click("Faktury");
    EXPECT_EQ(stored(payment)[ZBYPL], 0);
    EXPECT_EQ(stored(paid)[FAKTURY::ZBYFA], 0);
}

}
}
