/*
 * Runs the shared two-station code list cases on the invoice kinds and the receivable blocks, each
 * described by its table, key field, record key, typed fields and window.
 */
#include "dictionary/blokypoh.h"
#include "dictionary/drufakt.h"
#include "support/forms/record_station_edit.h"

namespace vorn {
namespace {

struct InvoiceKindCases : CodeListCases {
    EditedRecord record() override {
        return {DRUFAKT::table, "DRUFA", "XA", {{"NAZFA"}, {"KONFA", EditedField::Number}}};
    }
    QString form() const override { return "FMNFAKT"; }
};

TEST_P(InvoiceKindCases, Run) {
    run();
}
INSTANTIATE_TWO_STATION_CASES(invoice_kinds, InvoiceKindCases, false);

/// A block of receivables: its name is the only field typed, beside check boxes.
struct ReceivableBlockCases : CodeListCases {
    // The second field is left empty, which must go together with edits_two_fields() returning
    // false.
    EditedRecord record() override { return {BLOKYPOH::table, "DRUBL", "XA", {{"NAZBL"}, {}}}; }
    QString form() const override { return "FMBLOKYPOH"; }
    bool edits_two_fields() const override { return false; }
};

TEST_P(ReceivableBlockCases, Run) {
    run();
}
INSTANTIATE_TWO_STATION_CASES(receivable_blocks, ReceivableBlockCases, false);

}
}
