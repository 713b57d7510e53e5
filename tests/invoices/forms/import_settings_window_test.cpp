#include "dictionary/nastimp.h"
#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using testing::ElementsAre;

struct ImportSettingsWindow : PostingTest {
    WindowDriver windows{*this};
};

TEST_F(ImportSettingsWindow, ListsAddsSavesAndDeletesOnlyItsOwnSettings) {
    Table& settings = kh.table(NASTIMP::table);
    settings.append(settings.blank().set(NASTIMP::TYPIMP, 2).set(NASTIMP::NAZEV, "Banka"));
    FormDriver window = windows.open("FMNASTIFA");
    const GridDriver list(window, "nastimp");
    EXPECT_EQ(list.row_count(), 0);

    prompts.will_answer(Answer::Yes, "Založit nový import vystavených faktur ?");
    window.click("Nový");
    window.fill("NAZEV", "Ze skladu").fill("DRF0", "of");
    window.click("ulozit");
    EXPECT_THAT(list.texts("Název importu"), ElementsAre("Ze skladu"));
    const Row stored = settings.read(2);
    EXPECT_EQ(stored[NASTIMP::TYPIMP], 1);
    EXPECT_EQ(stored[NASTIMP::DRF0], "OF");

    prompts.will_answer(Answer::No, "Vymazat nastavený import: Ze skladu ?");
    window.click("Smazat");
    EXPECT_EQ(list.row_count(), 1);
    prompts.will_answer(Answer::Yes, "Vymazat nastavený import: Ze skladu ?");
    window.click("Smazat");
    EXPECT_EQ(list.row_count(), 0);
    EXPECT_THAT(settings.rows(), testing::SizeIs(1));
}

TEST_F(ImportSettingsWindow, IsEditedUnderTheRightOfTheInvoiceImport) {
    grant_only({{Right::IssuedImportSettings, Access::Allowed}, {Right::BankRules, Access::Restricted}});
    FormDriver editing = windows.open("FMNASTIFA");
    EXPECT_TRUE(editing.is_enabled("Nový"));
    editing.close();
    grant_only({{Right::IssuedImportSettings, Access::Restricted}, {Right::BankRules, Access::Allowed}});
    EXPECT_FALSE(windows.open("FMNASTIFA").is_enabled("Nový"));
}

}
}
