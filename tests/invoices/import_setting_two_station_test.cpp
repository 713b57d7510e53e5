/*
 * Puts one import setting through the shared two-station cases; each id handed around is the
 * record number written as text, which every override that takes one turns back with toInt.
 */
#include "dictionary/nastimp.h"
#include "invoices/import_settings.h"
#include "support/detail_station_edit.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

/// A setting of the import of issued invoices as its window's detail holds it, by its name and its invoice file.
using Edit = DetailStationEdit<ImportSetting>;
// Both the open edit and the stored one are built from this list, so they are compared over the
// same two members.
const Edit::Fields fields{&ImportSetting::nazev, &ImportSetting::soubvf};

struct InvoiceImportSettingCases : TwoStationCases<PostingTest> {
    QString make() override {
        // The blank record must exist first, because storing starts from the row read under its
        // number.
        const int record = add_import_setting(kh);
        EXPECT_TRUE(store_import_setting(kh, kh.table(NASTIMP::table).read(record),
                                         {"a", "F", "b", "UC.DBF", "OF", "FV", "OP", "FV", 7}));
        return QString::number(record);
    }
    std::unique_ptr<StationEdit> open(Kh& at, const QString& id) override {
        // The save receives the setting as it was read as well as the one in the window.
        return std::make_unique<Edit>(at, id.toInt(), ImportSetting::of(at.table(NASTIMP::table).read(id.toInt())),
                                      fields, [](Kh& kh, int record, ImportSetting& read, ImportSetting& window) {
                                          return save_import_setting(kh, record, read, window);
                                      });
    }
    StoredEdit stored(Kh& at, const QString& id) override {
        return Edit::stored(ImportSetting::of(at.table(NASTIMP::table).read(id.toInt())), fields);
    }
    /// Deleted as the window deletes one.
    void remove(Kh& at, const QString& id) override {
        remove_import_setting(at, at.table(NASTIMP::table).read(id.toInt()));
    }
};

TEST_P(InvoiceImportSettingCases, Run) {
    run();
}
INSTANTIATE_TWO_STATION_CASES(invoice_import_setting, InvoiceImportSettingCases, false);

}
}
