/*
 * Runs the editors of single records, code lists and settings through the shared two-station
 * cases. A fixture supplies just what differs: the record as table, key field, key value and two
 * edited fields, plus the form that edits it. The account and partner window fixtures build their
 * own RecordWindowEdit, while the others give a form name and leave the editor to their base. The
 * body of a test is nothing but run(), so the course of a case lies wholly in the base, which
 * calls back into these overrides.
 */
#include "dictionary/afm.h"
#include "dictionary/anucty.h"
#include "dictionary/dod.h"
#include "dictionary/meny.h"
#include "dictionary/str.h"
#include "dictionary/syucty.h"
#include "dictionary/uzakaz.h"
#include "support/forms/record_station_edit.h"

namespace vorn {
namespace {

/// The editor of an analytic account, on an account of the chart.
struct AccountCases : RecordEditorCases {
    EditedRecord record() override { return {ANUCTY::table, "AUCET", 54800, {{"ANAZEV"}, {"ANAZEVN"}}}; }
    // The account is looked up in the chart and updated in place, so the case depends on 54800
    // being there beforehand; appending would give the chart a second account of that number.
    void lay_down(Table& accounts) override {
        Row account = accounts.find(ANUCTY::AUCET, 54800).value();
        accounts.update(filled(account));
    }
    std::unique_ptr<StationEdit> editor() override {
        return std::make_unique<RecordWindowEdit>(*this, *edited, "FMAU1");
    }
};

TEST_P(AccountCases, Run) {
    run();
}
INSTANTIATE_TWO_STATION_CASES(analytic_account, AccountCases, false);

struct SyntheticAccountCases : RecordEditorCases {
    EditedRecord record() override { return {SYUCTY::table, "SUCET", 548, {{"SNAZEV"}, {"SNAZEVN"}}}; }
    void lay_down(Table& accounts) override {
        Row account = accounts.find(SYUCTY::SUCET, 548).value();
        accounts.update(filled(account));
    }
    std::unique_ptr<StationEdit> editor() override {
        return std::make_unique<RecordWindowEdit>(*this, *edited, "FMSU1");
    }
};

TEST_P(SyntheticAccountCases, Run) {
    run();
}
INSTANTIATE_TWO_STATION_CASES(synthetic_account, SyntheticAccountCases, false);

/// The partner's own window, as the address book opens it.
struct PartnerWindowCases : RecordEditorCases {
    EditedRecord record() override { return {AFM::table, "FCIS", 901, {{"FNA1"}, {"FTEL"}}}; }
    std::unique_ptr<StationEdit> editor() override {
        return std::make_unique<RecordWindowEdit>(*this, *edited, "FMAFM1");
    }
};

TEST_P(PartnerWindowCases, Run) {
    run();
}
INSTANTIATE_TWO_STATION_CASES(partner_window, PartnerWindowCases, false);

struct JobCases : CodeListCases {
    // The key here is text, "A1", where the accounts and the partner have numbers.
    EditedRecord record() override { return {UZAKAZ::table, "ZCIS", "A1", {{"ZNAZ"}, {"OSOBA"}}}; }
    QString form() const override { return "FMZAK"; }
};

TEST_P(JobCases, Run) {
    run();
}
INSTANTIATE_TWO_STATION_CASES(jobs, JobCases, false);

/// A list of names only, beside a check box.
struct CentreCases : CodeListCases {
    // The second field is left empty and must agree with edits_two_fields() below, which returns
    // false.
    EditedRecord record() override { return {STR::table, "SCIS", 77, {{"SNAZ"}, {}}}; }
    QString form() const override { return "FMSTR"; }
    bool edits_two_fields() const override { return false; }
};

TEST_P(CentreCases, Run) {
    run();
}
INSTANTIATE_TWO_STATION_CASES(centres, CentreCases, false);

struct CurrencyCases : CodeListCases {
    // MNOZST has its kind stated as Number; fields listed by name alone keep the default kind.
    EditedRecord record() override { return {MENY::table, "MENA", "XTS", {{"ZEME"}, {"MNOZST", EditedField::Number}}}; }
    QString form() const override { return "FMMENY"; }
};

TEST_P(CurrencyCases, Run) {
    run();
}
INSTANTIATE_TWO_STATION_CASES(currencies, CurrencyCases, false);

struct FirmSettingsCases : SettingsCases {
    // Neither key field nor key value is given, because the settings are one row and nothing has
    // to be looked up.
    EditedRecord record() override { return {DOD::table, {}, {}, {{"DNA1"}, {"DTLF"}}}; }
    QString form() const override { return "FMINFO"; }
};

TEST_P(FirmSettingsCases, Run) {
    run();
}
INSTANTIATE_TWO_STATION_CASES(firm_settings, FirmSettingsCases, false);

}
}
