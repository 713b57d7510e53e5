/*
 * Describes three issuing screens as data, giving for each the form name, the table and the fields
 * to edit, and leaves the scenario to the inherited run().
 */
#include "dictionary/ccenik.h"
#include "dictionary/dodf.h"
#include "dictionary/nast_vf.h"
#include "support/forms/record_station_edit.h"

namespace vorn {
namespace {

struct PriceListCases : CodeListCases {
    EditedRecord record() override { return {CCENIK::table, "CCIS", 77, {{"CNAR"}, {"CJME"}}}; }
    QString form() const override { return "FMCENIK"; }
};

TEST_P(PriceListCases, Run) {
    run();
}
INSTANTIATE_TWO_STATION_CASES(price_list, PriceListCases, false);

struct IssuedInvoiceKindCases : CodeListCases {
    // STR is marked as a number; NAZEV keeps the default field kind.
    EditedRecord record() override { return {NAST_VF::table, "CIS", 77, {{"NAZEV"}, {"STR", EditedField::Number}}}; }
    QString form() const override { return "FMNDR_VF"; }
};

TEST_P(IssuedInvoiceKindCases, Run) {
    run();
}
INSTANTIATE_TWO_STATION_CASES(issued_invoice_kinds, IssuedInvoiceKindCases, false);

struct IssuingSettingsCases : SettingsCases {
    // No key is given here, while the two code lists pick their record by key 77.
    EditedRecord record() override { return {DODF::table, {}, {}, {{"CERT_LOC"}, {"CERT_REAS"}}}; }
    QString form() const override { return "FMNASTVF"; }
};

TEST_P(IssuingSettingsCases, Run) {
    run();
}
INSTANTIATE_TWO_STATION_CASES(issuing_settings, IssuingSettingsCases, false);

}
}
