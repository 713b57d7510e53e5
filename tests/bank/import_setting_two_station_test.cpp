/*
 * Runs the shared two-station cases on a bank import setting. The cases call make for a stored
 * setting, open it at either station as an edit, and compare what stored returns with what they
 * expect.
 */
#include "bank/import_settings.h"
#include "dictionary/nastimp.h"
#include "support/detail_station_edit.h"
#include "support/posting_fixture.h"

namespace vorn::bank {
namespace {

/// A bank import setting as its window's detail holds it, by its name and its folder.
using Edit = DetailStationEdit<ImportSetting>;
const Edit::Fields fields{&ImportSetting::nazev, &ImportSetting::folder};

struct BankImportSettingCases : TwoStationCases<PostingTest> {
    QString make() override {
        const int record = add_bank_setting(kh);
        // The setting starts with values in both compared fields, so a lost edit shows as a return
        // to "a" or "b". The record number serves as the id, and the other methods turn it back
        // with toInt.
        EXPECT_TRUE(store_bank_setting(kh, kh.table(NASTIMP::table).read(record), {"a", 13, "b", true}));
        return QString::number(record);
    }
    std::unique_ptr<StationEdit> open(Kh& at, const QString& id) override {
        // The edit keeps the setting as read at opening. save_bank_setting gets that copy beside
        // the window's values and can tell the user's changes from another station's.
        return std::make_unique<Edit>(at, id.toInt(), setting_of(at.table(NASTIMP::table).read(id.toInt())), fields,
                                      [](Kh& kh, int record, ImportSetting& read, ImportSetting& window) {
                                          return save_bank_setting(kh, record, read, window);
                                      });
    }
    StoredEdit stored(Kh& at, const QString& id) override {
        return Edit::stored(setting_of(at.table(NASTIMP::table).read(id.toInt())), fields);
    }
    /// Deleted as the window deletes one.
    void remove(Kh& at, const QString& id) override {
        remove_bank_setting(at, at.table(NASTIMP::table).read(id.toInt()));
    }
};

TEST_P(BankImportSettingCases, Run) {
    run();
}
INSTANTIATE_TWO_STATION_CASES(bank_import_setting, BankImportSettingCases, false);

}
}
