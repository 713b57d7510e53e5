#include "dictionary/prg_nast.h"
#include "support/forms/record_station_edit.h"

namespace vorn {
namespace {

/// The installation's settings: the programmer's address is the only field typed, beside check boxes.
struct ProgramSettingsCases : SettingsCases {
    EditedRecord record() override { return {PRG_NAST::table, {}, {}, {{"EML_PRG"}, {}}}; }
    QString form() const override { return "FMPRG_NAST"; }
    bool edits_two_fields() const override { return false; }
};

TEST_P(ProgramSettingsCases, Run) {
    run();
}
INSTANTIATE_TWO_STATION_CASES(program_settings, ProgramSettingsCases, false);

}
}
