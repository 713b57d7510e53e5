/*
 * Tests the window FMNASTIFA, which edits the import settings kept in NASTIMP, together with the
 * functions that add, store and remove a setting. The tests click and type through drivers, then
 * read the table to see what was written. Answers and picked paths are queued before the click
 * that asks for them. In the two-station tests the other station changes or deletes a record while
 * the window still holds its older values.
 */
#include "dictionary/nastimp.h"
#include "invoices/import_settings.h"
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
    // A setting of type 2 is stored first and must stay out of the list. It takes record 1, so the
    // setting made in the window is record 2 and gets type 1.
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
    // The kind was typed as "of" and is stored in capitals.
    EXPECT_EQ(stored[NASTIMP::DRF0], "OF");

    prompts.will_answer(Answer::No, "Vymazat nastavený import: Ze skladu ?");
    window.click("Smazat");
    EXPECT_EQ(list.row_count(), 1);
    prompts.will_answer(Answer::Yes, "Vymazat nastavený import: Ze skladu ?");
    window.click("Smazat");
    EXPECT_EQ(list.row_count(), 0);
    // The one row left is the type 2 setting, which the window's delete must not touch.
    EXPECT_THAT(settings.rows(), testing::SizeIs(1));
}

TEST_F(ImportSettingsWindow, AProgramOrFilePathLongerThanItsFieldIsRefusedNotCut) {
    prompts.will_answer(Answer::Yes, "Založit nový import vystavených faktur ?");
    FormDriver window = windows.open("FMNASTIFA");
    window.click("Nový");
    const QString program = "/mnt/sklad/programy/prevod-fak/PREVOD.EXE";                  // 41 letters
    const QString invoices = "/mnt/sklad/data/vystavene-faktury-za-rok-2014/FAKTURY.DBF"; // 57
    prompts.will_pick(program);
    window.double_click("SOUBEX");
    EXPECT_EQ(prompts.last_text(), "Cesta " + program + " je příliš dlouhá. Může mít nejvýše 40 znaků.");
    // Without its leading slash the program path has exactly 40 letters, the longest that is
    // accepted. The 57 letters of the other path fit its own field, so the limit belongs to the
    // field and not to the window.
    prompts.will_pick(program.mid(1)).will_pick(invoices);
    window.double_click("SOUBEX").double_click("SOUBVF");
    window.click("ulozit");
    const Row stored = kh.table(NASTIMP::table).read(1);
    EXPECT_EQ(stored[NASTIMP::SOUBEX].trimmed(), program.mid(1));
    EXPECT_EQ(stored[NASTIMP::SOUBVF].trimmed(), invoices);
    window.close();

    ImportSetting detail = ImportSetting::of(stored);
    // This path has 65 letters, five over the limit of 60. It is set on the setting directly,
    // which shows that storing checks the length itself and does not rely on the window.
    detail.soubuc = "/mnt/sklad/data/vystavene-faktury-za-rok-2014/zauctovani/UCTO.DBF";
    EXPECT_FALSE(store_import_setting(kh, stored, detail));
    EXPECT_THAT(prompts.last_text().toStdString(), testing::HasSubstr("Může mít nejvýše 60 znaků."));
    // The field is still empty, so the refusal came before anything was written, and no path cut
    // to 60 letters was left behind.
    EXPECT_EQ(kh.table(NASTIMP::table).read(1)[NASTIMP::SOUBUC].trimmed(), "");
}

TEST_F(ImportSettingsWindow, ASettingChangedAtAnotherStationMeanwhileIsAskedAboutAndNeKeepsTheOtherEdits) {
    const int record = add_import_setting(kh);
    FormDriver window = windows.open("FMNASTIFA");
    const auto other = second_station();
    Table& there = other->kh.table(NASTIMP::table);
    ImportSetting changed = ImportSetting::of(there.read(record));
    changed.nazev = "Ze skladu";
    ASSERT_TRUE(store_import_setting(other->kh, there.read(record), changed));

    window.fill("NAZEV", "Z odbytu").fill("DRF0", "of");
    prompts.will_answer(Answer::No, "jiná stanice");
    window.click("ulozit");
    EXPECT_THAT(prompts.last_text().toStdString(), testing::HasSubstr("Název importu"));
    // After No the clashing box takes the other station's name, while the kind typed here stays in
    // its box. Nothing is stored yet: DRF0 is still empty in the table until the second save.
    EXPECT_EQ(window.text("NAZEV"), "Ze skladu");
    EXPECT_EQ(window.text("DRF0"), "OF");
    EXPECT_EQ(kh.table(NASTIMP::table).read(record)[NASTIMP::DRF0].trimmed(), "");

    window.click("ulozit");
    const Row stored = kh.table(NASTIMP::table).read(record);
    EXPECT_EQ(stored[NASTIMP::NAZEV].trimmed(), "Ze skladu");
    EXPECT_EQ(stored[NASTIMP::DRF0], "OF");
}

TEST_F(ImportSettingsWindow, ASettingDeletedAtAnotherStationMeanwhileIsToldAndTheNextOneKeepsItsValues) {
    Table& settings = kh.table(NASTIMP::table);
    const int deleted = add_import_setting(kh);
    const int next = add_import_setting(kh);
    ASSERT_TRUE(store_import_setting(kh, settings.read(next), {.nazev = "Ze skladu"}));
    FormDriver window = windows.open("FMNASTIFA");
    // The window stands on the first setting, the one about to be deleted, so these values belong
    // to it.
    window.fill("NAZEV", "Z odbytu").fill("DRF0", "OF");
    const auto other = second_station();
    remove_import_setting(other->kh, other->kh.table(NASTIMP::table).read(deleted));
    window.click("ulozit");
    EXPECT_THAT(prompts.last_text().toStdString(), testing::HasSubstr("Nastavení mezitím odstranila jiná stanice"));
    // The typed name stays in its box, but it must not slip into the next record, which would
    // happen if the save went by position in the list.
    EXPECT_EQ(window.text("NAZEV"), "Z odbytu");
    const ImportSetting kept = ImportSetting::of(settings.read(next));
    EXPECT_EQ(kept.nazev.trimmed(), "Ze skladu");
    EXPECT_EQ(kept.drf0.trimmed(), "");
    // A deleted record can still be read by its number and only carries a mark, so record numbers
    // do not shift.
    EXPECT_TRUE(settings.read(deleted).is_deleted());
}

TEST_F(ImportSettingsWindow, IsEditedUnderTheRightOfTheInvoiceImport) {
    // The two rights are granted in opposite ways and then swapped. The button follows the first
    // one both times, which rules out the right for bank rules as its source.
    grant_only({{Right::IssuedImportSettings, Access::Allowed}, {Right::BankRules, Access::Restricted}});
    FormDriver editing = windows.open("FMNASTIFA");
    EXPECT_TRUE(editing.is_enabled("Nový"));
    editing.close();
    grant_only({{Right::IssuedImportSettings, Access::Restricted}, {Right::BankRules, Access::Allowed}});
    EXPECT_FALSE(windows.open("FMNASTIFA").is_enabled("Nový"));
}

}
}
