#include "dictionary/dandok.h"
#include "dictionary/pdp_cis.h"
#include "support/forms/record_station_edit.h"

namespace vorn {
namespace {

/// A kind of tax document: its name is the only field typed, beside choices and the rows of the return.
struct TaxDocumentKindCases : CodeListCases {
    EditedRecord record() override { return {DANDOK::table, "DRUDD", "XA", {{"NAZDD"}, {}}}; }
    QString form() const override { return "FMDD"; }
    bool edits_two_fields() const override { return false; }
};

TEST_P(TaxDocumentKindCases, Run) {
    run();
}
INSTANTIATE_TWO_STATION_CASES(tax_document_kinds, TaxDocumentKindCases, false);

struct ReverseChargeKindCases : CodeListCases {
    EditedRecord record() override { return {PDP_CIS::table, "ID_PLN", 77, {{"NAZEV"}, {"KOD_PLN"}}}; }
    QString form() const override { return "FMPDP_CIS"; }
};

TEST_P(ReverseChargeKindCases, Run) {
    run();
}
INSTANTIATE_TWO_STATION_CASES(reverse_charge_kinds, ReverseChargeKindCases, false);

}
}
