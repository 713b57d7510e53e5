#include "bank/forms/statement_forms.h"
#include "dictionary/nastimp.h"
#include "dictionary/platby.h"
#include "dictionary/predkb.h"
#include "dictionary/uctyb.h"
#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"
#include "support/posting_fixture.h"
#include "support/temp_folder.h"

namespace vorn {
namespace {

using testing::ElementsAre;

struct StatementImportWindow : PostingTest {
    StatementImportWindow() {
        change(UCTYB::table, UCTYB::DRUUC, "B1", [](Row& row) { row.set(UCTYB::UCETB2, 123456789); });
    }

    WindowDriver windows{*this};
    TempFolder folder;
};

// A PPL list: the fictitious account 0/999999 is set up as the bank account B1.
constexpr auto ppl_list = "PPL;x;x;x;x;x;15.01.2014;celkem\r\n111;100;x;555;\r\n222;250,50;x;0;";

TEST_F(StatementImportWindow, ASettingTypedInIsTheOneThatTheImportReads) {
    FormDriver settings = windows.open("FMNASTIPL");
    prompts.will_answer(Answer::Yes, "Založit nový import z banky");
    settings.click("Nový");
    settings.fill("NAZEV", "Dobírky PPL").choose("DRUHIMP", "PPL - souhrnná platba dobírek").tick("MAZAT");
    settings.click("ulozit");
    const std::vector<Row> stored = kh.table(NASTIMP::table).rows();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0][NASTIMP::TYPIMP], 2);
    EXPECT_EQ(stored[0][NASTIMP::DRUHIMP], 13);
    EXPECT_TRUE(stored[0][NASTIMP::MAZAT]);
    settings.close();

    change(UCTYB::table, UCTYB::DRUUC, "B1", [](Row& row) { row.set(UCTYB::UCETB2, 999999); });
    const QString path = folder.write("DOBIRKY.TXT", ppl_list);
    FormDriver import = windows.open("FMIBANK");
    prompts.will_pick(path);
    import.click("nahrat");
    GridDriver list(import, "platbyd");
    EXPECT_THAT(list.texts("CASPL"), ElementsAre("100,00", "250,50", "-350,50"));
    EXPECT_FALSE(import.is_enabled("nahrat"));

    prompts.will_choose(2);
    import.click("smazat");
    prompts.will_choose(1).will_answer(Answer::Yes, "Vymazat všechny označené");
    import.click("smazat");
    EXPECT_THAT(list.texts("CASPL"), ElementsAre("100,00", "250,50"));

    prompts.will_answer(Answer::Yes, "Uložit nahrané platby");
    import.click("ulozit");
    EXPECT_EQ(kh.table(PLATBY::table).rows().size(), 2u);
    EXPECT_TRUE(import.is_enabled("nahrat"));
    EXPECT_TRUE(folder.exists("DOBIRKY.bak"));
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(StatementImportWindow, WithoutASettingTheImportSaysSo) {
    FormDriver import = windows.open("FMIBANK");
    EXPECT_EQ(import.text("cis_imp"), "není nastavený");
    import.click("nahrat");
    EXPECT_TRUE(prompts.has_shown("Nejprve si nastavte import z banky."));
}

TEST_F(StatementImportWindow, ARuleIsSavedOnlyWithAnAccountThatExists) {
    FormDriver rules = windows.open("FMPREDK_BA");
    windows.on_dialog("fmpredk_ba1", [](FormDriver& editor) {
        editor.fill("UCETPK", "19-1234/0100").fill("NAZEVPK", "Nájem");
        editor.click("ulozit");
        editor.fill("AUCETPK", "66800").click("ulozit");
    });
    prompts.will_answer(Answer::Yes, "Zavést nový záznam");
    rules.click("novy");
    EXPECT_TRUE(prompts.has_shown("Neexistující účet"));
    const std::vector<Row> stored = kh.table(PREDKB::table).rows();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0][PREDKB::AUCETPK], 66800);
    EXPECT_EQ(stored[0][PREDKB::TYPPL], "U");
}

TEST_F(StatementImportWindow, ATaxDocumentRuleIsBrokenDownInTheVatPanelAndItsRestTakesAnAccount) {
    Row rule = kh.table(PREDKB::table).blank().set(PREDKB::TYPPL, "U");
    windows.on_dialog("fmpredk_ba1", [](FormDriver& editor) {
        editor.fill("NAZEVPK", "Nájem").fill("CASPL", "-1250").choose("TYPPL", "Daňový doklad");
        EXPECT_TRUE(editor.is_enabled("fmdane"));
        EXPECT_FALSE(editor.is_enabled("UCT_ZAL"));
        editor.fill("CASPL2", "1000").fill("DANPL2", "210").fill("AUCETPK", "66800");
        EXPECT_EQ(editor.text("ZALPL"), "40,00");
        EXPECT_TRUE(editor.is_enabled("UCT_ZAL"));
        editor.fill("UCT_ZAL", "31400").click("ulozit");
    });
    ASSERT_TRUE(bank::fmpredk_ba1(kh, rule));
    EXPECT_EQ(rule[PREDKB::DDDPL], "A1");
    EXPECT_EQ(rule[PREDKB::CASPL2], 1'000);
    EXPECT_EQ(rule[PREDKB::ZALPL], 40);
    EXPECT_EQ(rule[PREDKB::UCT_ZAL], 31400);
}

}
}
