#include "dictionary/nastimp.h"
#include "invoices/import_settings.h"
#include "support/posting_fixture.h"
#include "support/two_station_cases.h"

namespace vorn {
namespace {

/// A setting of the import of issued invoices as its window's detail holds it: its name and its invoice file. A
/// setting has no lines.
class InvoiceImportSettingEdit : public StationEdit {
public:
    InvoiceImportSettingEdit(Kh& kh, int record)
        : kh_(kh), record_(record), read_(ImportSetting::of(kh.table(NASTIMP::table).read(record))), window_(read_) {}

    QString field(int which) const override { return which == 0 ? window_.nazev : window_.soubvf; }
    void set_field(int which, const QString& value) override { (which == 0 ? window_.nazev : window_.soubvf) = value; }
    bool save() override { return save_import_setting(kh_, record_, read_, window_); }

private:
    Kh& kh_;
    int record_;
    ImportSetting read_;
    ImportSetting window_;
};

struct InvoiceImportSettingCases : TwoStationCases<PostingTest> {
    QString make() override {
        const int record = add_import_setting(kh);
        EXPECT_TRUE(store_import_setting(kh, kh.table(NASTIMP::table).read(record),
                                         {"a", "F", "b", "UC.DBF", "OF", "FV", "OP", "FV", 7}));
        return QString::number(record);
    }
    std::unique_ptr<StationEdit> open(Kh& at, const QString& id) override {
        return std::make_unique<InvoiceImportSettingEdit>(at, id.toInt());
    }
    StoredEdit stored(Kh& at, const QString& id) override {
        const ImportSetting setting = ImportSetting::of(at.table(NASTIMP::table).read(id.toInt()));
        return {{setting.nazev, setting.soubvf}, {}};
    }
    /// Deleted as the window deletes one.
    void remove(Kh& at, const QString& id) override {
        remove_import_setting(at, at.table(NASTIMP::table).read(id.toInt()));
    }
};

TEST_P(InvoiceImportSettingCases, Run) {
    run();
}
INSTANTIATE_TWO_STATION_CASES(InvoiceImportSettingCases, false);

}
}
