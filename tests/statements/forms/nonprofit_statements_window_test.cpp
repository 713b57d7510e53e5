/*
 * Takes the statement window of non-profit and state-funded firms from the menu to a print, an
 * export or the dialog that adjusts rows. The fixture posts a small balanced ledger, and each test
 * sets the kind of firm with become before it opens the window. Results are read from the captured
 * prints, the prompts or the file on disk.
 */
#include "dictionary/dod.h"
#include "dictionary/dodn.h"
#include "dictionary/hlaknif.h"
#include "support/firm_prints.h"
#include "support/forms/window_driver.h"
#include "support/printers.h"

#include <QFileInfo>

namespace vorn {
namespace {

struct NonprofitStatementsWindow : WindowTest {
    // Costs of 700 on 50100 are paid from 21100, so debits equal credits and the year ends in a
    // loss. The balance sheet test finds that loss printed as -700,00.
    NonprofitStatementsWindow() {
        Table& journal = kh.table(HLAKNIF::table);
        for (const auto& [account, md, dal] : {std::tuple{50100, 700, 0}, {21100, 0, 700}}) {
            Row line = journal.blank();
            journal.append(line.set(HLAKNIF::OBDOBI, 201402)
                               .set(HLAKNIF::UCET, account)
                               .set(HLAKNIF::MD, md)
                               .set(HLAKNIF::DAL, dal));
        }
    }
    // The folder of the previous year decides whether a comparison can be chosen: with the empty
    // default the window falls back to "Žádné", with a folder given the choice stays.
    void become(OrganisationType type, const QString& previous_folder = {}) {
        change_firm(kh.dod().set(DOD::TYP_ORG, int(type)).set(DOD::DCKNIHAS, previous_folder));
    }
    std::shared_ptr<CapturedPrints> prints = capture_prints(station);
};

TEST_F(NonprofitStatementsWindow, TheMenuOpensTheWindowOfTheFirmsKind) {
    for (const auto& [type, caption] : {std::pair{OrganisationType::NonProfit, "Tisk výkazů - nezisková organizace"},
                                        {OrganisationType::StateFunded, "Tisk výkazů - příspěvková organizace"}}) {
        become(type);
        FormDriver form = windows.open("FMVYKAZY");
        EXPECT_EQ(form.form().windowTitle(), caption);
        form.close();
    }
}

TEST_F(NonprofitStatementsWindow, TheBalanceSheetCoversTheYearFromItsStart) {
    become(OrganisationType::NonProfit);
    FormDriver form = windows.open("FMVYKAZY");
    EXPECT_EQ(form.choose("roky", "Ke konci roku").text("roky"), "Žádné") << "no previous year's folder";
    // The typed start of 201402 must give way to 2014/01 once Rozvaha is chosen, since a balance
    // sheet covers the year from its beginning. The box stays locked until the profit and loss
    // statement is chosen.
    form.type("obdobi1", "201402").type("obdobi2", "201403").choose("tvar", "Rozvaha");
    EXPECT_EQ(form.text("obdobi1"), "2014/01");
    EXPECT_FALSE(form.is_enabled("obdobi1"));
    form.click("tisk");
    EXPECT_EQ(prints->last().layout, "rozvaha1");
    EXPECT_THAT(prints->last_text().simplified().toStdString(),
                testing::HasSubstr("Účet výsledku hospodaření 92 -700,00"));

    form.choose("tvar", "Výsledovka");
    EXPECT_TRUE(form.is_enabled("obdobi1"));
}

TEST_F(NonprofitStatementsWindow, BothStatementsHeadTheCompanyNumberAndFootTheActivity) {
    become(OrganisationType::NonProfit);
    // The number 1234567 has seven digits and must print padded to eight, as 01234567, while a
    // postcode of 0 must leave no row of zeros behind.
    change_firm(kh.dod().set(DOD::DICO, 1234567).set(DOD::DPSC, 0));
    kh.save_only_row(DODN::table, kh.dodn()
                                      .set(DODN::VYK_FORMA, "Spolek")
                                      .set(DODN::VYK_PREDM1, "Sportovní činnost")
                                      .set(DODN::VYK_PREDM2, "pro mládež"));
    FormDriver form = windows.open("FMVYKAZY");
    for (const char* shape : {"Rozvaha", "Výsledovka"}) {
        SCOPED_TRACE(shape);
        form.choose("tvar", shape).click("tisk");
        const std::string printed = prints->last_text().toStdString();
        EXPECT_THAT(printed, testing::HasSubstr("Spolek"));
        EXPECT_THAT(printed, testing::HasSubstr("01234567"));
        EXPECT_THAT(printed, testing::Not(testing::HasSubstr("00000"))) << "an unknown postcode";
        EXPECT_THAT(printed, testing::HasSubstr("Sportovní činnost"));
        EXPECT_THAT(printed, testing::HasSubstr("pro mládež"));
    }
}

TEST_F(NonprofitStatementsWindow, AnExportIsReportedOnlyWhenItsFileWasWritten) {
    become(OrganisationType::StateFunded, path("DATA"));
    FormDriver form = windows.open("FMVYKAZY");
    EXPECT_EQ(form.choose("roky", "Ke konci roku").text("roky"), "Ke konci roku");
    prompts.will_pick(path("vysledovka.xls"));
    form.click("export");
    EXPECT_TRUE(QFileInfo::exists(path("vysledovka.xls")));
    EXPECT_EQ(prompts.last_text(), "Uloženo do souboru " + path("vysledovka.xls"));

    // Clears the message of the export that succeeded, which the check below would otherwise find.
    // Nothing here creates the folder chybi, so the second file cannot be written.
    prompts.take_texts();
    prompts.will_pick(path("chybi/vysledovka.xls"));
    form.click("export");
    EXPECT_FALSE(prompts.texts().join(' ').contains("Uloženo do souboru"));
    prompts.take_texts();
}

TEST_F(NonprofitStatementsWindow, InWholeThousandsTheRowsCanBeAdjustedBeforeEachPrint) {
    become(OrganisationType::NonProfit);
    FormDriver form = windows.open("FMVYKAZY");
    form.choose("castky", "Tis. - zaokr.");
    int openings = 0;
    windows.on_dialog("ed_vykaz", [&](FormDriver& dialog) {
        ++openings;
        // The print reopens the dialog, so the script for the second opening is registered while
        // the first still runs. It leaves by konec; another tisk there would print and open the
        // dialog once more.
        windows.on_dialog("ed_vykaz", [&](FormDriver& again) {
            ++openings;
            again.click("konec");
        });
        dialog.click("tisk");
    });
    form.click("tisk");
    EXPECT_EQ(openings, 2) << "the dialog opens again after the print";
    // Two openings but one print: closing by konec adds no job.
    EXPECT_EQ(prints->jobs.size(), 1);
    EXPECT_EQ(prints->last().layout, "vysledovka1");
}

}
}
