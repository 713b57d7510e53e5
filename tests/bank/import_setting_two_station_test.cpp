#include "bank/import_settings.h"
#include "dictionary/nastimp.h"
#include "support/posting_fixture.h"
#include "support/two_station_cases.h"

namespace vorn::bank {
namespace {

/// A bank import setting as its window's detail holds it: its name and its folder. A setting has no lines.
class ImportSettingEdit : public StationEdit {
public:
    ImportSettingEdit(Kh& kh, int record)
        : kh_(kh), record_(record), read_(setting_of(kh.table(NASTIMP::table).read(record))), window_(read_) {}

    QString field(int which) const override { return which == 0 ? window_.nazev : window_.folder; }
    void set_field(int which, const QString& value) override { (which == 0 ? window_.nazev : window_.folder) = value; }
    bool save() override { return save_bank_setting(kh_, record_, read_, window_); }

private:
    Kh& kh_;
    int record_;
    ImportSetting read_;
    ImportSetting window_;
};

struct BankImportSettingCases : TwoStationCases<PostingTest> {
    QString make() override {
        const int record = add_bank_setting(kh);
        EXPECT_TRUE(store_bank_setting(kh, kh.table(NASTIMP::table).read(record), {"a", 13, "b", true}));
        return QString::number(record);
    }
    std::unique_ptr<StationEdit> open(Kh& at, const QString& id) override {
        return std::make_unique<ImportSettingEdit>(at, id.toInt());
    }
    StoredEdit stored(Kh& at, const QString& id) override {
        const ImportSetting setting = setting_of(at.table(NASTIMP::table).read(id.toInt()));
        return {{setting.nazev, setting.folder}, {}};
    }
    /// Deleted as the window deletes one.
    void remove(Kh& at, const QString& id) override {
        remove_bank_setting(at, at.table(NASTIMP::table).read(id.toInt()));
    }
};

TEST_P(BankImportSettingCases, Run) {
    run();
}
INSTANTIATE_TWO_STATION_CASES(BankImportSettingCases, false);

}
}
