/*
 * Drives the cash export window through its two ways out: the export button, which writes a file
 * and closes the window, and Esc, which only closes it. Both tests save a cash document first and
 * read its row back afterwards.
 */
#include "dictionary/dod.h"
#include "dictionary/nastimp.h"
#include "dictionary/pokladna.h"
#include "frame/mail.h"
#include "support/forms/window_driver.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

struct CashExportWindow : PostingTest {
    WindowDriver windows{*this};
};

TEST_F(CashExportWindow, TheExportRunsForTheChosenPeriodAndTheWindowCloses) {
    Table& settings = kh.table(NASTIMP::table);
    settings.append(settings.blank().set(NASTIMP::TYPIMP, 4).set(NASTIMP::SOUBUC, "VYMENA\\"));
    kh.paths().make_folder("VYMENA");
    const QString id = cash(100);
    FormDriver form = windows.open("FMEXPPO");
    EXPECT_EQ(form.text("cesta").trimmed(), "VYMENA\\");
    form.click("export");
    EXPECT_EQ(prompts.last_text(), "Počet exportovaných pokladen: 1.");
    EXPECT_FALSE(form.is_open());
    EXPECT_TRUE(stored(id)[POKLADNA::ZRUPO]);
    // The name ends in year and month without the century: a DOBDP of 201401 leaves 1401 after %
    // 10000, giving PO_P1_1401.DBF.
    EXPECT_TRUE(kh.paths().file_exists("VYMENA/PO_P1_" + QString::number(kh.dod()[DOD::DOBDP] % 10000) + ".DBF"));
}

TEST_F(CashExportWindow, ZpetClosesWithoutExporting) {
    const QString id = cash(100);
    // Read before the window opens, so the check holds whatever value saving gave the flag.
    const bool posted = stored(id)[POKLADNA::ZRUPO];
    FormDriver form = windows.open("FMEXPPO");
    form.press("Esc");
    EXPECT_FALSE(form.is_open());
    EXPECT_EQ(stored(id)[POKLADNA::ZRUPO], posted);
}

}
}
