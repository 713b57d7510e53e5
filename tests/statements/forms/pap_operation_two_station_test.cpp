#include "dictionary/pap_operace.h"
#include "support/forms/record_station_edit.h"

namespace vorn {
namespace {

/// An operation of the accounts of the state: its account is a text of digits.
struct PapOperationCases : CodeListCases {
    EditedRecord record() override {
        return {PAP_OPERACE::table, "ZKRATKA", "XA", {{"NAZEV"}, {"UCET", EditedField::Digits}}};
    }
    QString form() const override { return "FMPAP_OPERACE"; }
};

TEST_P(PapOperationCases, Run) {
    run();
}
INSTANTIATE_TWO_STATION_CASES(pap_operations, PapOperationCases, false);

}
}
