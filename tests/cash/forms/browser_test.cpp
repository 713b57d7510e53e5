#include "dictionary/faktury.h"
#include "ui/controls/button.h"

#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"
#include "support/posting_fixture.h"
#include <QPushButton>

namespace vorn {
namespace {

using namespace POKLADNA;
using testing::ElementsAre;

struct CashBrowser : PostingTest {
    CashBrowser() {
        receipt = cash(1'000);
        expense = cash(-200);
    }
    void TearDown() override { EXPECT_TRUE(books_are_true(kh)); }

    QString receipt, expense;
    WindowDriver windows{*this};
};

TEST_F(CashBrowser, PassingThroughTheTypeCellWritesNothingAndTypingStoresTheLetter) {
    change(POKLADNA::table, ID, expense, [](Row& row) { row.set(CDDPO, 7).set(TYPPO, payment_type::invoice); });
    FormDriver form = windows.open("FMPOKL");
    GridDriver table(form);
    // The list took the type before another station stored it.
    change(POKLADNA::table, ID, receipt, [](Row& row) { row.set(TYPPO, payment_type::tax_document); });
    table.click(0, "TYPPO");
    form.press("Down").press("Up");
    EXPECT_EQ(stored(receipt)[TYPPO], payment_type::tax_document);
    EXPECT_EQ(stored(expense)[TYPPO], payment_type::invoice);

    form.keys("F").press("Down");
    EXPECT_EQ(stored(receipt)[TYPPO], payment_type::invoice);
    form.keys("U").press("Up");
    EXPECT_EQ(stored(expense)[TYPPO], payment_type::tax_document);
    EXPECT_THAT(table.texts("TYPPO"), ElementsAre("F", "D"));
}

TEST_F(CashBrowser, PostsFromTheListOfOpenDocumentsWhichThenDropsIt) {
    FormDriver form = windows.open("FMPOKL", true);
    GridDriver table(form);
    windows.on_dialog("fmuct1", [](FormDriver& lines) { lines.click("ULOŽIT"); });
    form.click("Zaúčt.");
    EXPECT_EQ(stored(receipt)[ZBYPO], 0);
    EXPECT_EQ(table.row_count(), 1);

    windows.on_dialog("fmccastka", [](FormDriver& part) { part.fill("ccastka", "-50").click("Zaúčtovat"); });
    windows.on_dialog("fmuct1", [](FormDriver& lines) { lines.click("ULOŽIT"); });
    form.click("Část");
    EXPECT_EQ(stored(expense)[ZBYPO], -150);
    EXPECT_THAT(table.texts("ZBYPO"), ElementsAre("-150,00"));
}

TEST_F(CashBrowser, AUserWhoMayOnlyReadCanLookButNotPostPairOrCorrect) {
    grant_only({{Right::CashBrowse, Access::Restricted}});
    FormDriver form = windows.open("FMPOKL");
    for (const char* button : {"Opravit", "Část", "Faktury"})
        EXPECT_FALSE(form.is_enabled(button)) << button;
    for (const char* button : {"Otevřít", "Zaúčt.", "Tisk"})
        EXPECT_TRUE(form.is_enabled(button)) << button;
    GridDriver(form).click(0, "TYPPO");
    form.keys("F\t");
    EXPECT_EQ(stored(receipt)[TYPPO], payment_type::universal);

    // An open document offers only to show its posting.
    prompts.will_choose(std::nullopt);
    form.click("Zaúčt.");
    EXPECT_EQ(stored(receipt)[ZBYPO], 1'000);
}

TEST_F(CashBrowser, PairsWithAnInvoiceUnlessTheFirmKeepsPeriodsApart) {
    const QString paid = numbered_invoice("OF", 31, 1'000);
    change_firm(kh.dod().set(DOD::DNEPAROVAT, true).set(DOD::DOBDO, kh.dod()[DOD::DOBDP] + 1));
    FormDriver form = windows.open("FMPOKL");
    windows.on_dialog("fa_saldo", [](FormDriver& picker) { picker.keys("\n"); });
    form.click("Faktury");
    EXPECT_EQ(stored(receipt)[ZBYPO], 1'000);

    change_firm(kh.dod().set(DOD::DOBDO, kh.dod()[DOD::DOBDP]));
    windows.on_dialog("fa_saldo", [](FormDriver& picker) { picker.keys("\n"); });
    form.click("Faktury");
    EXPECT_EQ(stored(receipt)[ZBYPO], 0);
    EXPECT_EQ(stored(receipt)[TYPPO], payment_type::invoice);
    EXPECT_EQ(stored(paid)[FAKTURY::ZBYFA], 0);
    EXPECT_THAT(GridDriver(form).texts("DRFPO"), testing::Contains("OF"));
}

TEST_F(CashBrowser, TheMenuOfTheOpenButtonOpensADocumentForCorrection) {
    FormDriver form = windows.open("FMPOKL");
    prompts.will_choose(1);
    auto* button = qobject_cast<QPushButton*>(form.control<Button>("Otevřít").widget());
    ASSERT_TRUE(button);
    Q_EMIT button->customContextMenuRequested({});
    FormDriver document = windows.active();
    EXPECT_TRUE(document.is_enabled("NAZ2PO"));
    EXPECT_EQ(document.text("NAZPO"), "Novák");
}

TEST_F(CashBrowser, RefusesToOpenWithNothingToShow) {
    for (const QString& id : {receipt, expense}) {
        Pokladna document(kh);
        document.nacti(id);
        document.uctovat();
        document.post(zamkni_hkf(kh, {Book::Cash}), document.amount());
    }
    EXPECT_FALSE(windows.open("FMPOKL", true).is_open());
    EXPECT_EQ(prompts.last_text(), "V pokladně nejsou žádné nezaúčtované položky.");
}

TEST_F(CashBrowser, OpensOnTheFirstDocumentOfTheFirmsCashPeriod) {
    const int period = kh.dod()[DOD::DOBDP];
    change(POKLADNA::table, ID, receipt, [&](Row& row) { row.set(OBDPO, period - 1); });
    FormDriver form = windows.open("FMPOKL");
    EXPECT_EQ(GridDriver(form).current_row(), 1);
    form.close();

    // With no document in the period it stands on the first.
    change_firm(kh.dod().set(DOD::DOBDP, period + 1));
    EXPECT_EQ(GridDriver(windows.open("FMPOKL")).current_row(), 0);
}

}
}
