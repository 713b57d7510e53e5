#include "dictionary/nastimp.h"
#include "payments/export_settings.h"
#include "support/detail_station_edit.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

/// The setting by which payment orders leave for the bank, as its window's detail holds it, by its name and its
/// folder.
using Edit = DetailStationEdit<ExportSetting>;
const Edit::Fields fields{&ExportSetting::nazev, &ExportSetting::soubvf};

struct ExportSettingCases : TwoStationCases<PostingTest> {
    QString make() override {
        const int record = add_export_setting(kh);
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
INSTANTIATE_TWO_STATION_CASES(ExportSettingCases, false);

}
}
