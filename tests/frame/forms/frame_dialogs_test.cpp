/*
 * Works the small dialogs of the frame by keystrokes, as a user at the keyboard would. Each script
 * is registered under the dialog's name before the function that shows the dialog is called; the
 * test then checks the returned value, the last prompt and what was stored.
 */
#include "dictionary/mrcesty.h"
#include "frame/forms/fm_chyba.h"
#include "frame/forms/fm_login.h"
#include "frame/forms/fm_zheslo.h"
#include "frame/forms/fmmrcesty.h"
#include "frame/forms/small_dialogs.h"
#include "support/firm_prints.h"
#include "support/forms/window_driver.h"

namespace vorn {
namespace {

struct FrameDialogs : WindowTest {};

TEST_F(FrameDialogs, AChangedPasswordIsNeededAtTheNextLogin) {
    // The first Return leaves the first field empty; the new password is then typed twice.
    windows.on_dialog("fm_zheslo", [](FormDriver& dialog) { dialog.keys("\nTajne1\nTajne1\n\n"); });
    zmenheslo(kh);
    EXPECT_EQ(prompts.last_text(), "Bylo uloženo nové heslo.");

    windows.on_dialog("fm_login", [&](FormDriver& dialog) {
        // The date is typed as day, month and year without dots, so 03022014 becomes 3 February
        // 2014, the date kh works with after the login.
        dialog.fill("uz_datum", "03022014").keys("nikdo\n");
        EXPECT_EQ(prompts.notices.last(), "Neznámý uživatel");
        EXPECT_TRUE(dialog.has_focus("ujmeno"));
        // The user's number is accepted in place of the name. The password differs in one capital
        // letter, which is enough to refuse it.
        dialog.fill("ujmeno", "1").keys("tajne1\n\n");
        EXPECT_EQ(prompts.last_text(), "Chybné jméno uživatele nebo heslo.");
        dialog.keys("Tajne1\n\n");
    });
    EXPECT_TRUE(login(kh));
    EXPECT_EQ(kh.datum(), Date(2014, 2, 3));
}

TEST_F(FrameDialogs, TheLoginClosesAfterFiveFailuresOrOnEscape) {
    // Five Returns with the same unknown name are five failures, and the fifth closes the dialog.
    windows.on_dialog("fm_login", [](FormDriver& dialog) { dialog.keys("nikdo\n\n\n\n\n"); });
    EXPECT_FALSE(login(kh));
    windows.on_dialog("fm_login", [](FormDriver& dialog) { dialog.keys("nikdo").press("Esc"); });
    EXPECT_FALSE(login(kh));
    EXPECT_FALSE(kh.paths().file_exists("LOGIN.CFG"));
}

TEST_F(FrameDialogs, TheErrorDialogGoesOnByEscapeAndPreparesAReportWhereAllowed) {
    const ErrorEntry entry{12, "Něco chybí", "FMPOKL"};
    windows.on_dialog("fm_chyba", [](FormDriver& dialog) {
        EXPECT_FALSE(dialog.is_visible("lab_email"));
        dialog.press("Esc");
    });
    EXPECT_TRUE(FmChyba(station).ask_to_continue(entry));

    station.settings.nast_eml_chyby = true;
    // Must be in place before the link is used, so that the mail is collected for the checks
    // below.
    const auto captured = capture_prints(station);
    windows.on_dialog("fm_chyba", [](FormDriver& dialog) {
        Q_EMIT qobject_cast<QLabel*>(dialog.control("lab_email").widget())->linkActivated({});
        dialog.click("UKONČIT PROGRAM");
    });
    EXPECT_FALSE(FmChyba(station).ask_to_continue(entry));
    ASSERT_EQ(captured->mails.size(), 1u);
    EXPECT_EQ(captured->mails[0].text, "Program: VORN9\r\nVerze programu: 9.14.3 (v)\r\nČíslo chyby: 12\r\n"
                                       "Popis chyby: Něco chybí\r\nProgram: FMPOKL\r\n");
}

TEST_F(FrameDialogs, EditedFoldersHoldForThisRunEvenWhenNotKept) {
    // Escape makes fmcesty return false, yet the typed folder is in force, with the closing
    // backslash added.
    windows.on_dialog("fmcesty", [](FormDriver& dialog) { dialog.fill("ccfcis", "DATA_DEF").press("Esc"); });
    EXPECT_FALSE(fmcesty(kh));
    EXPECT_EQ(kh.folders().ccfcis, "DATA_DEF\\");
}

TEST_F(FrameDialogs, APastYearTakesItsPeriodsFromTheChosenFolder) {
    // The first F4 picks ZAL, which has no DOD and is refused with a message; the second picks
    // DATA, whose DOD supplies the periods.
    prompts.will_pick(path("ZAL")).will_pick(path("DATA"));
    windows.on_dialog("fmmrcesty", [&](FormDriver& dialog) {
        dialog.keys("2013\n").press("F4");
        EXPECT_EQ(prompts.last_text(), "Soubor ZAL\\DOD nebyl nalezen.");
        dialog.press("F4").click("konec");
    });
    fmmrcesty(kh);

    const Row year = kh.only_row(MRCESTY::table);
    EXPECT_EQ(year[MRCESTY::MROK], 2013);
    EXPECT_EQ(year[MRCESTY::MCESTA], "DATA\\");
    EXPECT_EQ(year[MRCESTY::DOBDU2], 201412);
}

}
}
