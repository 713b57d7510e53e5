/*
 * Covers the settings for exchanging cash files, kept in the NASTIMP row whose TYPIMP is 4. The
 * window creates that row when it is absent and edits it; cash_exchange_paths reads it back as the
 * folders, flags and address. The last test checks folder_prefix alone, with no window.
 */
#include "cash/exchange_settings.h"
#include "dictionary/nastimp.h"
#include "support/forms/window_driver.h"

#include <QDir>
#include <QTemporaryDir>

namespace vorn {
namespace {

using namespace NASTIMP;
using ExchangeSettingsWindow = WindowTest;

// Adds one for each row of type 4, as the comparison yields 0 or 1; rows of other types share the
// table.
int cash_exchange_rows(Kh& kh) {
    int rows = 0;
    kh.table(NASTIMP::table).scan([&](const Row& row) { rows += row[TYPIMP] == 4; });
    return rows;
}

TEST_F(ExchangeSettingsWindow, TheFirstOpeningAddsTheOneRowAndFoldersAreKeptRelativeWhereTheyCanBe) {
    Table& settings = kh.table(NASTIMP::table);
    // A row of another type comes first, so a window that simply took row 1 would overwrite it and
    // fail the last check.
    settings.append(settings.blank().set(TYPIMP, 2).set(SOUBVF, "BANKA\\"));
    // Opened twice on purpose: the first opening adds the row, and the second must find it instead
    // of adding another.
    windows.open("FMNASTIPO").close();
    FormDriver form = windows.open("FMNASTIPO");
    EXPECT_EQ(cash_exchange_rows(kh), 1);

    prompts.will_pick(kh.paths().make_folder("VYMENA/DOSLE"));
    form.double_click("SOUBVF");
    QTemporaryDir outside;
    prompts.will_pick(outside.path());
    form.double_click("SOUBUC");
    // An empty pick stands for a cancelled folder dialog and must leave the VYMENA/DOSLE chosen
    // before.
    prompts.will_pick(std::nullopt);
    form.double_click("SOUBVF");
    form.tick("MAZAT").tick("ODESLAT").type("EMAIL", "centrala@firma.cz");
    EXPECT_EQ(cash_exchange_paths(kh).import_folder, "") << "nothing is stored before the save";
    prompts.will_answer(Answer::Yes, "uložit");
    form.press("Ctrl+Return");

    const CashExchangePaths stored = cash_exchange_paths(kh);
    EXPECT_EQ(stored.import_folder, "VYMENA\\DOSLE\\");
    // This folder lies outside the firm's own, so it is kept as a full path with a closing
    // separator.
    EXPECT_EQ(stored.export_folder, QDir::toNativeSeparators(outside.path()) + QDir::separator());
    EXPECT_TRUE(stored.rename_imported);
    EXPECT_TRUE(stored.mail_exported);
    EXPECT_EQ(stored.email, "centrala@firma.cz");
    EXPECT_EQ(settings.read(1)[SOUBVF].trimmed(), "BANKA\\") << "the bank import's row is left alone";
}

TEST_F(ExchangeSettingsWindow, WithTwoRowsTheFirstIsTheSetting) {
    Table& settings = kh.table(NASTIMP::table);
    settings.append(settings.blank().set(TYPIMP, 4).set(SOUBUC, "PRVNI\\"));
    settings.append(settings.blank().set(TYPIMP, 4).set(SOUBUC, "DRUHY\\"));
    EXPECT_EQ(cash_exchange_paths(kh).export_folder, "PRVNI\\");
    FormDriver form = windows.open("FMNASTIPO");
    EXPECT_EQ(form.text("SOUBUC").trimmed(), "PRVNI\\");
    EXPECT_EQ(cash_exchange_rows(kh), 2);
}

TEST(CashExchangeFolders, AFolderBecomesAPrefixOfFileNames) {
    EXPECT_EQ(folder_prefix(" VYMENA "), "VYMENA\\");
    // A separator already at the end is not doubled, so a file name can be appended directly in
    // either case.
    EXPECT_EQ(folder_prefix("C:\\VYMENA\\"), "C:\\VYMENA\\");
    EXPECT_EQ(folder_prefix(""), "") << "a blank folder is the current one, not the root";
}

}
}
