#include "dictionary/udod.h"
#include "support/forms/record_station_edit.h"

namespace vorn {
namespace {

struct ReminderSettingsCases : SettingsCases {
    EditedRecord record() override { return {UDOD::table, {}, {}, {{"INV_NADPIS"}, {"INV_HLAV"}}}; }
    QString form() const override { return "FMNASTUPOM"; }
};

TEST_P(ReminderSettingsCases, Run) {
    run();
}
INSTANTIATE_TWO_STATION_CASES(reminder_settings, ReminderSettingsCases, false);

}
}
