/*
 * Drives two windows over the journal: FMZAMKY, which locks and unlocks rows by journal and
 * period, and T0DENIK, which prints the journal by shape, account, periods or days. The windows
 * propose their periods from the firm's current one, so the tests that depend on it call
 * set_period before opening. Lock states are read back from the table through locks, and prints
 * from what the fixture captured.
 */
#include "generalledger/journal_fixture.h"
#include "support/forms/window_driver.h"

namespace vorn {
namespace {

using namespace HLAKNIF;
using testing::HasSubstr;

struct JournalWindows : JournalFixture {
    JournalWindows() { prints = capture_prints(station); }

    void set_period(int period) { kh.save_only_row(DOD::table, kh.dod().set(DOD::DOBD, period)); }
    // Gives one word per journal row in table order, Ano when locked, so that a whole lock state
    // compares as one string.
    QString locks() { return lines(kh.table(table), {ZAMK}).join(' '); }
    std::string layout() const { return prints->last().layout.toStdString(); }

    WindowDriver windows{*this};
};

TEST_F(JournalWindows, LocksAndUnlocksTheChosenJournal) {
    set_period(201404);
    FormDriver form = windows.open("FMZAMKY");
    // The proposal is the period before the current one: 201404 gives 2014/03, and 201401 in the
    // next test gives 2014/00.
    EXPECT_EQ(form.text("obdobi"), "2014/03");
    form.choose("id_denik", "Odběratelské faktury").click("Uzamknout");
    EXPECT_EQ(prompts.last_text(), "Položky v účetním deníku byly uzamčeny.");
    EXPECT_EQ(locks(), "Ano Ano Ne Ne Ano Ano");
    EXPECT_EQ(form.text("Odběratelské faktury:"), "2014/03");

    form.choose("id_denik", "Všechny deníky").fill("obdobi", "2014/01").click("Odemknout pro opravy");
    EXPECT_EQ(prompts.last_text(), "Položky v účetním deníku byly odemčeny.");
    // Of the four rows locked before, three are opened again and the second stays locked.
    EXPECT_EQ(locks(), "Ne Ano Ne Ne Ne Ne");
    // Unlocking from January takes the period shown for each book back to 2013/12, not to 2014/00.
    for (const char* journal : {"Pokladny:", "Bankovní účty:", "Dodavatelské faktury:", "Odběratelské faktury:"})
        EXPECT_EQ(form.text(journal), "2013/12") << journal;
}

TEST_F(JournalWindows, InJanuaryTheLocksStartFromTheOpeningPeriod) {
    set_period(201401);
    FormDriver form = windows.open("FMZAMKY");
    EXPECT_EQ(form.text("obdobi"), "2014/00");
    form.choose("id_denik", "Pokladny").click("Odemknout pro opravy");
    EXPECT_EQ(form.text("Pokladny:"), "2013/12");
}

TEST_F(JournalWindows, TheJournalPrintsAskForTheAccountOfTheirShape) {
    set_period(201401);
    FormDriver form = windows.open("T0DENIK", "O");
    EXPECT_FALSE(form.is_enabled("typ_uctu"));
    EXPECT_TRUE(form.is_enabled("ipodtrh"));
    EXPECT_TRUE(form.is_enabled("chk_duzp"));
    // The start is left as proposed, and the printed condition below shows it as 2014/01.
    form.fill("obdobi_do", "2014/03").tick("ipodtrh").click("tisk");
    EXPECT_EQ(layout(), "r0denik");
    EXPECT_THAT(printed(), HasSubstr("F.odb. období=2014/01-2014/03"));

    form.choose("tvar", "Pohyby na účtu - jen DAL");
    EXPECT_FALSE(form.is_enabled("ipodtrh"));
    EXPECT_TRUE(form.is_enabled("aucet"));
    EXPECT_FALSE(form.is_enabled("suct"));
    // The count is taken before the refused print, so that comparing it afterwards proves that
    // nothing was sent.
    const size_t printed_before = prints->jobs.size();
    form.click("tisk");
    EXPECT_EQ(prompts.last_text(), "Zadejte analytický účet.");
    EXPECT_TRUE(form.has_focus("aucet"));
    EXPECT_EQ(prints->jobs.size(), printed_before);

    form.choose("typ_uctu", "Syntetický účet");
    EXPECT_TRUE(form.has_focus("suct"));
    // A and S switch between the analytical and the synthetic account, as the focus shows.
    form.press("A");
    EXPECT_TRUE(form.has_focus("aucet"));
    form.press("S");
    EXPECT_TRUE(form.has_focus("suct"));
    form.type("suct", "311").click("tisk");
    EXPECT_EQ(layout(), "r0ucet");
    EXPECT_THAT(printed(), HasSubstr("F.odb. synt.účet=311 & období=2014/01-2014/03"));
}

TEST_F(JournalWindows, TheJournalOfAllBooksHasNoBookCodesAndNoJournalShape) {
    FormDriver form = windows.open("T0DENIK", " ");
    EXPECT_FALSE(form.is_visible("ozn_druh"));
    EXPECT_FALSE(form.is_visible("ipodtrh"));
    EXPECT_FALSE(form.is_enabled("chk_dny"));
    EXPECT_EQ(form.text("tvar"), "Souhrnné obraty po účtech");
}

TEST_F(JournalWindows, TheCashJournalSelectsByTheDaysOfItsDocuments) {
    FormDriver form = windows.open("T0DENIK", "P");
    form.tick("chk_dny");
    EXPECT_FALSE(form.is_enabled("obdobi_od"));
    form.fill("datum_od", "01.02.2014").fill("datum_do", "28.02.2014").click("tisk");
    EXPECT_THAT(printed(), HasSubstr("Novák"));
    EXPECT_THAT(printed(), HasSubstr("datum=01.02.2014-28.02.2014"));

    // The print from 01.02. found a document, so its day lies between the 1st and the 3rd, and
    // this later start must miss it.
    form.fill("datum_od", "04.02.2014").click("tisk");
    EXPECT_EQ(prompts.last_text(), "Žádné pohyby neodpovídají zadané podmínce.");
}

}
}
