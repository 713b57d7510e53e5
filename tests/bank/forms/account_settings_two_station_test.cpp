/*
 * Runs the shared two-station cases on the FMNBANK form, with record XA of UCTYB edited in one
 * text and one number field.
 */
#include "dictionary/uctyb.h"
#include "support/forms/record_station_edit.h"

namespace vorn {
namespace {

struct BankAccountCases : CodeListCases {
    EditedRecord record() override {
        return {UCTYB::table, "DRUUC", "XA", {{"NAZUC"}, {"UCETB1", EditedField::Number}}};
    }
    QString form() const override { return "FMNBANK"; }
};

TEST_P(BankAccountCases, Run) {
    run();
}
INSTANTIATE_TWO_STATION_CASES(bank_accounts, BankAccountCases, false);

}
}
