#include "cash/exchange_settings.h"
#include "dictionary/nastimp.h"
#include "dictionary/pokl.h"
#include "support/forms/record_station_edit.h"

namespace vorn {
namespace {

struct DeskSettingsCases : CodeListCases {
    EditedRecord record() override {
        return {POKL::table, "DRUPO", "XA", {{"NAZPO"}, {"CISPOP", EditedField::Number}}};
    }
    QString form() const override { return "FMNPOKL"; }
};

TEST_P(DeskSettingsCases, Run) {
    run();
}
INSTANTIATE_TWO_STATION_CASES(desk_settings, DeskSettingsCases, false);

/// The cash exchange setting: its address is the only field typed.
struct ExchangeSettingsCases : SettingsCases {
    EditedRecord record() override { return {NASTIMP::table, {}, {}, {{"EMAIL"}, {}}, ensure_cash_exchange_row(kh)}; }
    QString form() const override { return "FMNASTIPO"; }
    bool edits_two_fields() const override { return false; }
    /// The window locks the row from the first key typed into it.
    bool others_save_during_the_question() const override { return false; }
};

TEST_P(ExchangeSettingsCases, Run) {
    run();
}
INSTANTIATE_TWO_STATION_CASES(exchange_settings, ExchangeSettingsCases, false);

}
}
