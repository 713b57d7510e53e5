/*
 * Drives the windows T0PREDV and T0HKNIHA through simulated input and checks the captured prints,
 * the prompt texts and the state of the controls. The fixture diverts printing before a window
 * opens and stores the figures that the tests compute with. A test sets options, clicks tisk and
 * reads the last print, whose layout name shows which shape was chosen. The answer to a file
 * prompt and the handler of a lookup are set before the step that raises them, because they are
 * needed while that step runs.
 */
#include "generalledger/ledger_fixture.h"
#include "platform/base/files.h"
#include "support/forms/window_driver.h"

namespace vorn {
namespace {

using testing::HasSubstr;

struct LedgerDialogs : LedgerFixture {
    LedgerDialogs() {
        prints = capture_prints(station); // in place of the print dialog that the windows bring
        // T0PREDV opens with this stored period and shows it as 2014/02.
        kh.save_only_row(DOD::table, kh.dod().set(DOD::DOBD, 201402));
        open_with(21100, 1000, 1500);
        post(201401, 21100, 100, 0);
        post(201402, 21100, 20, 3);
        post(201402, 60200, 0, 20);
    }
    std::string heading() const { return prints->last().layout.toStdString(); }

    WindowDriver windows{*this};
};

TEST_F(LedgerDialogs, TheTrialBalancePrintsTheChosenShape) {
    FormDriver form = windows.open("T0PREDV");
    EXPECT_EQ(form.text("obdobi"), "2014/02");
    form.click("tisk");
    EXPECT_EQ(heading(), "r0surokw");
    // The opening is 1000 and 1500, the turnover 100 + 20 = 120 and 3, so the closing columns are
    // 1120 and 1503.
    EXPECT_THAT(printed(), HasSubstr("211 Pokladna 1 000,00 1 500,00 120,00 3,00 1 120,00 1 503,00"));

    form.choose("ucty", "Analytické účty").choose("obdobi_tvar", "Za měsíc").tick("irozdil").click("tisk");
    EXPECT_EQ(heading(), "r0aumesw");
    // For the month alone January joins the opening: 1000 + 100 - 1500 = -400, shown as 400 on the
    // credit side. February's 20 and 3 are the turnover, and the closing columns stay as before.
    EXPECT_THAT(printed(), HasSubstr("21100 Pokladna 0,00 400,00 20,00 3,00 1 120,00 1 503,00"));

    // The earlier choices stay set on the form; the lower bound 60000 drops account 21100 and
    // keeps 60200.
    form.fill("aucet1", "60000").click("tisk");
    EXPECT_THAT(printed(), Not(HasSubstr("Pokladna")));
    EXPECT_THAT(printed(), HasSubstr("60200"));
}

TEST_F(LedgerDialogs, APeriodOutsideTheYearIsMovedIntoItAndToldWhy) {
    for (const char* dialog : {"T0PREDV", "T0HKNIHA"}) {
        for (const auto& [typed, kept] : {std::pair{"201305", "2014/01"}, {"201503", "2014/12"}}) {
            SCOPED_TRACE(std::string(dialog) + " " + typed);
            FormDriver form = windows.open(dialog);
            form.fill("obdobi", typed);
            EXPECT_EQ(form.text("obdobi"), kept);
            // For 201305 the text names 2013/05 as the typed period and 2014/01, the nearer end of
            // the year, as the one set.
            EXPECT_EQ(prompts.last_text(), QString("Období musí ležet v rozmezí 2014/01 - 2014/12. Místo %1/%2 je "
                                                   "nastaveno %3.")
                                               .arg(QString(typed).left(4), QString(typed).mid(4), kept));
            form.press("Esc");
        }
    }
}

TEST_F(LedgerDialogs, AnExportThatWasNotWrittenIsNotConfirmed) {
    FormDriver form = windows.open("T0PREDV");
    prompts.will_pick(path("predvaha"));
    form.click("export");
    EXPECT_EQ(prompts.last_text(), "Uloženo do souboru " + path("predvaha.XLS"));

    // A plain file takes the name that the next path needs as a folder, so the workbook cannot be
    // created there.
    write_file(path("obsazeno"), "");
    prompts.will_pick(path("obsazeno/predvaha"));
    form.click("export");
    EXPECT_FALSE(prompts.has_shown("Uloženo do souboru " + path("obsazeno")));
}

TEST_F(LedgerDialogs, TheLedgerOffersEnglishAndTheBriefFormOnlyWhereTheShapeHasThem) {
    FormDriver form = windows.open("T0HKNIHA");
    EXPECT_FALSE(form.is_enabled("chk_strucna"));
    form.tick("sest_en").tick("mesic").click("tisk");
    EXPECT_EQ(heading(), "r1hkw");
    EXPECT_THAT(printed(), HasSubstr("MD - Dal"));

    form.choose("sestava", "Položky v období");
    EXPECT_FALSE(form.is_ticked("sest_en"));
    EXPECT_FALSE(form.is_enabled("sest_en"));
    form.tick("chk_strucna").click("tisk");
    EXPECT_EQ(heading(), "r0hkw2");
    // The month's opening is netted with its sign: 1000 + 100 - 1500 = -400.
    EXPECT_THAT(printed(), HasSubstr("Počáteční stav měsíce -400,00"));

    // The tick stays, but a shape without a brief form does not read it.
    form.choose("sestava", "Analytické účty / skupiny AU").click("tisk");
    EXPECT_EQ(heading(), "r2hkwsk");
}

TEST_F(LedgerDialogs, TheJobBoxTakesAMaskAndLooksUpOnlyAnUnknownCode) {
    change_firm(kh.dod().set(DOD::DZAK, true));
    for (const char* dialog : {"T0PREDV", "T0HKNIHA"}) {
        SCOPED_TRACE(dialog);
        FormDriver form = windows.open(dialog);
        for (const char* mask : {"*", "AS*", "A?1"}) {
            form.fill("czak1", mask); // a lookup opening here would fail without a script
            EXPECT_EQ(form.text("czak1"), mask);
        }
        bool looked_up = false;
        // The handler has to be in place before the fill, since the lookup opens during it. NENI
        // has no * or ?, so it counts as a code and not as a mask.
        windows.on_dialog("hledzak", [&](FormDriver& lookup) {
            looked_up = true;
            lookup.press("Escape");
        });
        form.fill("czak1", "NENI");
        EXPECT_TRUE(looked_up);
        form.press("Esc");
    }
}

TEST_F(LedgerDialogs, ShapesByCentreNeedCentres) {
    change_firm(kh.dod().set(DOD::DSTR, false));
    FormDriver form = windows.open("T0HKNIHA");
    EXPECT_FALSE(form.is_enabled("cstr1"));
    // With centres switched off this choice does not hold, and the box ends on the synthetic
    // accounts.
    form.choose("sestava", "Analytické účty / střediska");
    EXPECT_EQ(form.text("sestava"), "Syntetické účty");
}

}
}
