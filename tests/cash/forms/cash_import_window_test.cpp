/*
 * Opens the cash import window in its two modes: with an empty argument it lists the files of the
 * import folder, with DALKW it offers one fixed file. The fixture stores the import folder before
 * a test opens the window. The first test makes its own input by exporting desk P1 into that
 * folder and importing the result.
 */
#include "cash/cash_export.h"
#include "dictionary/nastimp.h"
#include "dictionary/pokladna.h"
#include "platform/base/files.h"
#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

struct CashImportWindow : PostingTest {
    CashImportWindow() {
        Table& settings = kh.table(NASTIMP::table);
        settings.append(settings.blank().set(NASTIMP::TYPIMP, 4).set(NASTIMP::SOUBVF, "VYMENA"));
        kh.paths().make_folder("VYMENA");
    }
    WindowDriver windows{*this};
};

TEST_F(CashImportWindow, ListsTheCashFilesAndImportsTheChosenOne) {
    cash(100);
    change_firm(kh.dod().set(DOD::DEXPP, 395500));
    Table& settings = kh.table(NASTIMP::table);
    // Export and import must share one folder here, otherwise the exported file would not appear
    // in the list.
    settings.update(settings.read(1).set(NASTIMP::SOUBUC, "VYMENA"));
    ASSERT_EQ(export_cash(kh, kh.dod()[DOD::DOBDP]), 1);
    const QString name = file_name(exchange_file("VYMENA", "P1", kh.dod()[DOD::DOBDP], false));
    // An empty file of another desk gives the list a second row; the exported file is expected
    // before it.
    write_file(path("VYMENA/PO_ZZ_0101.DBF"), {});
    FormDriver form = windows.open("FMIMPPO", "");
    EXPECT_EQ(form.text("cesta"), "VYMENA\\");
    GridDriver files(form, "soubory");
    ASSERT_EQ(files.row_count(), 2);
    EXPECT_EQ(files.text(0, "CESTA"), name);
    // Answers are queued before the click because the import asks its questions while the click
    // runs. The file repeats documents this firm already has, so nothing new comes in.
    prompts.will_answer(Answer::Yes, "jsou již zaúčtované pohyby");
    prompts.will_answer(Answer::Yes, "Přejete si nahrát pokladnu P1");
    prompts.will_answer(Answer::No, "Zaúčtovat automaticky");
    form.click("import");
    EXPECT_TRUE(prompts.has_shown("Nebyly nahrány žádné nové pohyby."));
    EXPECT_FALSE(form.is_open());
}

TEST_F(CashImportWindow, TheDalkModeOffersItsOneFileAndEscLeaves) {
    FormDriver form = windows.open("FMIMPPO", "DALKW");
    EXPECT_TRUE(windows.window("Import pokladny- KH-DALKw").is_open());
    GridDriver files(form, "soubory");
    ASSERT_EQ(files.row_count(), 1);
    EXPECT_EQ(files.text(0, "CESTA"), "POKLADNA.DBF");
    form.press("Esc");
    EXPECT_FALSE(form.is_open());
}

}
}
