#include "dictionary/afm.h"
#include "masterdata/partners.h"
#include "support/two_station_cases.h"

namespace vorn {
namespace {

using namespace AFM;

/// A partner of the address book as its editor holds it: its name and its telephone. A partner has no lines.
class PartnerEdit : public StationEdit {
public:
    PartnerEdit(Kh& kh, qint64 number) : kh_(kh), partner_(kh.table(AFM::table).find(FCIS, number).value()) {}

    QString field(int which) const override { return partner_[which == 0 ? FNA1 : FTEL]; }
    void set_field(int which, const QString& value) override { partner_.set(which == 0 ? FNA1 : FTEL, value); }
    bool save() override { return store_partner(kh_, partner_) == PartnerSave::Stored; }

private:
    Kh& kh_;
    Row partner_;
};

struct PartnerTest : testing::Test, TestInstallation {};

struct PartnerCases : TwoStationCases<PartnerTest> {
    QString make() override {
        Table& partners = kh.table(AFM::table);
        partners.append(partners.blank().set(FCIS, 901).set(FNA1, "a").set(FTEL, "b"));
        return "901";
    }
    std::unique_ptr<StationEdit> open(Kh& at, const QString& id) override {
        return std::make_unique<PartnerEdit>(at, id.toLongLong());
    }
    StoredEdit stored(Kh& at, const QString& id) override {
        const Row row = at.table(AFM::table).find(FCIS, id.toLongLong()).value();
        return {{row[FNA1], row[FTEL]}, {}};
    }
    /// Deleted as the address book deletes one: its record is marked deleted, to be recalled.
    void remove(Kh& at, const QString& id) override {
        Table& partners = at.table(AFM::table);
        partners.remove(partners.find(FCIS, id.toLongLong()).value());
    }
};

TEST_P(PartnerCases, Run) {
    run();
}
INSTANTIATE_TWO_STATION_CASES(partner, PartnerCases, false);

}
}
