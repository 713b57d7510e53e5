/*
 * Runs the balance sheet and the profit and loss statement through their window, from the choice
 * of form and units to the print, the export and the correction dialog. The fixture posts one
 * small ledger that balances, and the figures expected later follow from it. Scripts for a dialog
 * are registered with on_dialog before the click that opens it, and picked file names are queued
 * in the same way.
 */
#include "dictionary/dodn.h"
#include "dictionary/kor_vyk.h"
#include "generalledger/ledger_fixture.h"
#include "platform/base/files.h"
#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"
#include "ui/controls/box.h"
#include "ui/style.h"

namespace vorn {
namespace {

using testing::HasSubstr;

struct StatementsWindow : LedgerFixture {
    StatementsWindow() {
        prints = capture_prints(station);
        // The bank account opens with 500 000 against 41100 and pays costs of 120 000. It ends at
        // 380 000, which the correction dialog shows as 380 in thousands, and the loss brings the
        // other side to the same 380.
        open_with(22100, 500'000.00_d, 0.00_d);
        open_with(41100, 0.00_d, 500'000.00_d);
        post(201402, 22100, 0.00_d, 120'000.00_d);
        post(201402, 50100, 120'000.00_d, 0.00_d);
    }
    WindowDriver windows{*this};
};

TEST_F(StatementsWindow, TheBalanceSheetFixesItsFirstPeriodAndTheOptionsFollowTheFirm) {
    FormDriver form = windows.open("FMVYKAZY");
    form.fill("obdobi1", "201402");
    form.choose("sestava", "ROZVAHA v plném rozsahu");
    EXPECT_FALSE(form.is_enabled("obdobi1"));
    EXPECT_EQ(form.text("obdobi1"), "2014/01");
    EXPECT_FALSE(form.is_enabled("czak"));
    form.choose("sestava", "VÝSLED. v plném rozsahu");
    EXPECT_TRUE(form.is_enabled("obdobi1"));
    form.fill("obdobi2", "201412").click("tisk");
    EXPECT_EQ(prints->last().layout, "vysledw");
    EXPECT_THAT(printed(), HasSubstr("Spotřeba materiálu a energie 9 120 000"));
}

TEST_F(StatementsWindow, TheJobBoxTakesTheMaskOfAllJobsUnasked) {
    // This flag is what opens the job box: in the first test, which leaves it alone, czak is
    // disabled.
    change_firm(kh.dod().set(DOD::DZAK, true));
    FormDriver form = windows.open("FMVYKAZY");
    ASSERT_TRUE(form.is_enabled("czak"));
    form.fill("czak", "*"); // a lookup opening here would fail without a script
    EXPECT_EQ(form.text("czak"), "*");
}

TEST_F(StatementsWindow, TheStatementsHeadTheCompanyNumberAndFootTheBusiness) {
    change_firm(kh.dod().set(DOD::DICO, 1234567));
    kh.save_only_row(DODN::table, kh.dodn()
                                      .set(DODN::VYK_FORMA, "Společnost s ručením omezeným")
                                      .set(DODN::VYK_PREDM1, "Výroba pečiva")
                                      .set(DODN::VYK_PREDM2, "a cukrovinek"));
    FormDriver form = windows.open("FMVYKAZY");
    for (const char* shape : {"ROZVAHA v plném rozsahu", "VÝSLED. v plném rozsahu"}) {
        SCOPED_TRACE(shape);
        form.choose("sestava", shape).click("tisk");
        const std::string printed = prints->last_text().toStdString();
        EXPECT_THAT(printed, HasSubstr("Společnost s ručením omezeným"));
        EXPECT_THAT(printed, HasSubstr("01234567"));
        EXPECT_THAT(printed, HasSubstr("Výroba pečiva"));
        EXPECT_THAT(printed, HasSubstr("a cukrovinek"));
    }
}

TEST_F(StatementsWindow, AnExportIsConfirmedOnlyWhenItWasWritten) {
    FormDriver form = windows.open("FMVYKAZY");
    form.choose("sestava", "ROZVAHA ve zkrác.rozsahu").choose("castky", "Tis. - zaokr.");
    // The picked name has no extension; the window adds .XLS and names the full file in its
    // message.
    prompts.will_pick(path("rozvaha"));
    form.click("export");
    EXPECT_EQ(prompts.last_text(), "Uloženo do souboru " + path("rozvaha.XLS"));

    // An empty file stands where the path needs a folder, so nothing can be created below it and
    // the export has to fail.
    write_file(path("obsazeno"), "");
    prompts.will_pick(path("obsazeno/rozvaha"));
    form.click("export");
    EXPECT_FALSE(prompts.has_shown("Uloženo do souboru " + path("obsazeno/rozvaha.XLS")));
}

TEST_F(StatementsWindow, ACorrectionIsKeptThroughThePrintsAndFoundAgain) {
    int openings = 0;
    const auto correct = [&](FormDriver& dialog) {
        ++openings;
        GridDriver grid(dialog);
        const int cash_row = int(grid.texts("Popis řádku").indexOf("Účty v bankách"));
        // indexOf gives -1 when the row is not there, and a fatal assertion returns from this
        // lambda only, not from the whole test.
        ASSERT_GE(cash_row, 0);
        EXPECT_EQ(grid.text(cash_row, "Brutto"), "380");
        // The colour is read from a property of the edit inside the box. QColor::rgb includes an
        // opaque alpha, hence the leading ff in the expected values.
        const auto ground = [&](const char* total) {
            return dialog.control<Box>(total).edit().property(box_background_property).value<QColor>().rgb();
        };
        grid.click(cash_row, "Brutto");
        EXPECT_EQ(ground("aktiva"), 0xfff0f0f0) << "the sides agree";
        // Raising the bank row from 380 to 400 lifts the assets to 400 while the liabilities stay
        // at 380, so both totals change colour.
        dialog.keys("400").press("Enter");
        EXPECT_EQ(grid.text(cash_row, "Netto"), "400");
        EXPECT_EQ(dialog.text("aktiva"), "400");
        EXPECT_EQ(ground("aktiva"), 0xffffd4d4) << "the sides differ";
        EXPECT_EQ(ground("pasiva"), 0xffffd4d4);
        dialog.click("CMBsave_akt");
        // Replaces the script before the print reopens the dialog. The second round saves the same
        // correction again and leaves by konec, which ends the cycle at two openings.
        windows.on_dialog("ed_vykaz", [&](FormDriver& again) {
            ++openings;
            again.click("CMBsave_akt").click("konec");
        });
        dialog.click("tisk");
    };
    windows.on_dialog("ed_vykaz", correct);
    FormDriver form = windows.open("FMVYKAZY");
    form.choose("sestava", "ROZVAHA v plném rozsahu").choose("castky", "Tis. - zaokr.").fill("obdobi2", "201402");
    form.click("tisk");
    EXPECT_EQ(openings, 2);
    EXPECT_EQ(prints->last().layout, "rozvahaw");
    EXPECT_THAT(printed(), HasSubstr("Účty v bankách 60 400 0 400"));
    // Saved again after the print, the memo still holds the difference from the ledger.
    EXPECT_EQ(kh.table(KOR_VYK::table).first().value()[KOR_VYK::ZAZNAMY], "2402;B;20,00;\r\n2402;N;20,00;\r\n");
    form.close();

    // A newly opened window shows the ledger's 380 again; the stored correction comes in when
    // CMBload_akt is clicked, and not before.
    windows.on_dialog("ed_vykaz", [](FormDriver& dialog) {
        GridDriver grid(dialog);
        const int cash_row = int(grid.texts("Popis řádku").indexOf("Účty v bankách"));
        EXPECT_EQ(grid.text(cash_row, "Brutto"), "380");
        EXPECT_TRUE(dialog.is_enabled("CMBload_akt"));
        dialog.click("CMBload_akt");
        EXPECT_EQ(grid.text(cash_row, "Brutto"), "400");
        // The load sums the statement again, and the totals show at once that the sides now differ.
        EXPECT_EQ(dialog.control<Box>("aktiva").edit().property(box_background_property).value<QColor>().rgb(),
                  0xffffd4d4);
        dialog.click("konec");
    });
    windows.open("FMVYKAZY")
        .choose("sestava", "ROZVAHA v plném rozsahu")
        .choose("castky", "Tis. - zaokr.")
        .fill("obdobi2", "201402")
        .click("tisk");
}

}
}
