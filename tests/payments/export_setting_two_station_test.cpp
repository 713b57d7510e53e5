/*
 * Puts the detail of an export setting through the shared two-station cases, then checks its
 * immediate writes separately. The overrides of ExportSettingCases hand one setting around as a
 * string: make() stores it and returns its record number, and the others turn that back into a
 * number to reach the record at whichever station they are given. The last test calls the store
 * functions directly, with a row read before another station renamed and then deleted the setting.
 */
#include "dictionary/nastimp.h"
#include "payments/export_settings.h"
#include "support/detail_station_edit.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

/// The setting by which payment orders leave for the bank, as its window's detail holds it, by its name and its
/// folder.
using Edit = DetailStationEdit<ExportSetting>;
// Shared by open() and stored(), so that the edited detail and the values read back from the table
// cover the same two members in the same order.
const Edit::Fields fields{&ExportSetting::nazev, &ExportSetting::soubvf};

struct ExportSettingCases : TwoStationCases<PostingTest> {
    QString make() override {
        const int record = add_export_setting(kh);
        // EXPECT, because a fatal ASSERT returns without a value and would not compile in a
        // function that returns QString.
        EXPECT_TRUE(store_export_setting(kh, kh.table(NASTIMP::table).read(record),
                                         {"a", int(ExportKind::Abo), "b", "B.TXT", "1234567813/0300"}));
        return QString::number(record);
    }
    std::unique_ptr<StationEdit> open(Kh& at, const QString& id) override {
        return std::make_unique<Edit>(at, id.toInt(), ExportSetting::of(at.table(NASTIMP::table).read(id.toInt())),
                                      fields, [](Kh& kh, int record, ExportSetting& read, ExportSetting& window) {
                                          return save_export_setting(kh, record, read, window);
                                      });
    }
    StoredEdit stored(Kh& at, const QString& id) override {
        return Edit::stored(ExportSetting::of(at.table(NASTIMP::table).read(id.toInt())), fields);
    }
    /// Deleted as the window deletes one.
    void remove(Kh& at, const QString& id) override {
        remove_export_setting(at, at.table(NASTIMP::table).read(id.toInt()));
    }
};

TEST_P(ExportSettingCases, Run) {
    run();
}
INSTANTIATE_TWO_STATION_CASES(payment_export_setting, ExportSettingCases, false);

/// The folder, the layout and the foreign values are written as soon as they are edited: into the setting as it is
/// stored now, only their own fields, and never into one that another station deleted meanwhile.
TEST_F(PostingTest, ASettingsImmediateWritesKeepAnotherStationsChangesAndAreToldWhenItIsDeleted) {
    const int record = add_export_setting(kh);
    ASSERT_TRUE(store_export_setting(kh, kh.table(NASTIMP::table).read(record),
                                     {"a", int(ExportKind::FixedWidth), "b", "B.TXT", "1234567813/0300"}));
    // Read before the other station's change and passed to each write below, so its name is still
    // "a". A write that stored this whole row would undo "Tam".
    const Row shown = kh.table(NASTIMP::table).read(record);
    const auto other = second_station();
    ExportSetting there = ExportSetting::of(other->kh.table(NASTIMP::table).read(record));
    // Copied before the name changes: save_export_setting gets the setting as read next to the
    // edited one, and a later copy would show no difference.
    ExportSetting read = there;
    there.nazev = "Tam";
    ASSERT_TRUE(save_export_setting(other->kh, record, read, there));

    ASSERT_TRUE(store_export_target(kh, shown, "c", "C.TXT"));
    ASSERT_TRUE(store_export_layout(kh, shown, "castka\tc\tN\t12\t2\t2\t1\r\n"));
    const Row stored = kh.table(NASTIMP::table).read(record);
    EXPECT_EQ(stored[NASTIMP::NAZEV], "Tam");
    EXPECT_EQ(stored[NASTIMP::SOUBVF], "c");
    EXPECT_EQ(stored[NASTIMP::SOUBUC], "C.TXT");

    remove_export_setting(other->kh, other->kh.table(NASTIMP::table).read(record));
    const struct {
        const char* name;
        std::function<bool()> write;
    } writes[] = {
        {"the folder", [&] { return store_export_target(kh, shown, "d", "D.TXT"); }},
        {"the layout", [&] { return store_export_layout(kh, shown, "#\r\n"); }},
        {"the foreign values", [&] { return store_foreign_export_values(kh, shown, {.n2_nazev = "Zde"}); }},
    };
    for (const auto& [name, write] : writes) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(write());
        EXPECT_TRUE(prompts.last_text().contains("Nastavení mezitím odstranila jiná stanice"))
            << prompts.last_text().toStdString();
        // The removed record can still be read by its number, and must hold the folder "c" of the
        // last accepted write, not the refused "d".
        const Row gone = kh.table(NASTIMP::table).read(record);
        EXPECT_EQ(gone[NASTIMP::SOUBVF], "c");
        EXPECT_EQ(gone[NASTIMP::POPIS1], stored[NASTIMP::POPIS1]);
    }
}

}
}
