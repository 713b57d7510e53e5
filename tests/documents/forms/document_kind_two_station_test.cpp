/*
 * Runs the shared two-station cases on the document kinds window, editing the text NAZEV and the
 * number CISLO of kind XA.
 */
#include "dictionary/drudokl.h"
#include "support/forms/record_station_edit.h"

namespace vorn {
namespace {

struct DocumentKindCases : CodeListCases {
    EditedRecord record() override {
        return {DRUDOKL::table, "DRUH", "XA", {{"NAZEV"}, {"CISLO", EditedField::Number}}};
    }
    QString form() const override { return "FMNDR_ID"; }
};

TEST_P(DocumentKindCases, Run) {
    run();
}
INSTANTIATE_TWO_STATION_CASES(document_kinds, DocumentKindCases, false);

}
}
