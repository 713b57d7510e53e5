#include "dictionary/nastimp.h"
#include "payments/export_settings.h"
#include "support/posting_fixture.h"
#include "support/two_station_cases.h"

namespace vorn {
namespace {

/// The setting by which payment orders leave for the bank, as its window's detail holds it: its name and its folder
/// A setting has no lines.
class ExportSettingEdit : public StationEdit {
public:
    ExportSettingEdit(Kh& kh, int record)
        : kh_(kh), record_(record), read_(ExportSetting::of(kh.table(NASTIMP::table).read(record))), window_(read_) {}

    QString field(int which) const override { return which == 0 ? window_.nazev : window_.soubvf; }
    void set_field(int which, const QString& value) override { (which == 0 ? window_.nazev : window_.soubvf) = value; }
    bool save() override { return save_export_setting(kh_, record_, read_, window_); }

private:
    Kh& kh_;
    int record_;
    ExportSetting read_;
    ExportSetting window_;
};

struct ExportSettingCases : TwoStationCases<PostingTest> {
    QString make() override {
        const int record = add_export_setting(kh);
        EXPECT_TRUE(store_export_setting(kh, kh.table(NASTIMP::table).read(record),
                                         {"a", int(ExportKind::Abo), "b", "B.TXT", "1234567813/0300"}));
        return QString::number(record);
    }
    std::unique_ptr<StationEdit> open(Kh& at, const QString& id) override {
        return std::make_unique<ExportSettingEdit>(at, id.toInt());
    }
    StoredEdit stored(Kh& at, const QString& id) override {
        const ExportSetting setting = ExportSetting::of(at.table(NASTIMP::table).read(id.toInt()));
        return {{setting.nazev, setting.soubvf}, {}};
    }
    /// Deleted as the window deletes one.
    void remove(Kh& at, const QString& id) override {
        remove_export_setting(at, at.table(NASTIMP::table).read(id.toInt()));
    }
};

TEST_P(ExportSettingCases, Run) {
    run();
}
INSTANTIATE_TWO_STATION_CASES(ExportSettingCases, false);

}
}
