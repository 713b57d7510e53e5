/*
 * Plugs CashDocument into the test cases shared by windows that two stations edit at once. The
 * edit class offers two text fields and a list of whole numbers over one open document, while the
 * cases struct makes, opens, reads back and removes the stored one for run to work with.
 */
#include "cash/cash_document.h"

#include "dictionary/pdp_zaz.h"
#include "platform/xbase/transaction.h"
#include "support/posting_fixture.h"
#include "support/two_station_cases.h"

namespace vorn {
namespace {

using namespace POKLADNA;

/// A corrected tax document: its two names, and its reverse-charge lines of one kind, each base a line's value.
class CashDocumentEdit : public StationEdit {
public:
    CashDocumentEdit(Kh& kh, const QString& id) : document_(kh, id, true) { EXPECT_TRUE(document_.nacti()); }

    // 0 stands for NAZPO and other numbers for NAZ2PO; set_field and the order of fields in stored
    // have to agree with this.
    QString field(int which) const override { return document_.pokladna[which == 0 ? NAZPO : NAZ2PO]; }
    void set_field(int which, const QString& value) override {
        document_.pokladna.set(which == 0 ? NAZPO : NAZ2PO, value);
    }
    std::vector<int> lines() const override { return bases(document_.pokladna.pdp); }
    void change_line(int place, int value) override { document_.pokladna.pdp[size_t(place)].zaklad = value; }
    void add_line(int value) override { document_.pokladna.pdp.push_back({1, value}); }
    void remove_line(int place) override { document_.pokladna.pdp.erase(document_.pokladna.pdp.begin() + place); }
    bool save() override { return document_.uloz(); }

    // Shared by the window and the stored side, so that both are compared in the same form. Bases
    // are turned into whole numbers, so the cases should use no fractions.
    static std::vector<int> bases(const ReverseChargeLines& lines) {
        std::vector<int> values;
        for (const ReverseChargeLine& line : lines)
            values.push_back(int(line.zaklad.to_int64()));
        return values;
    }

private:
    CashDocument document_;
};

struct CashDocumentCases : TwoStationCases<PostingTest> {
    QString make() override {
        Pokladna expense(kh);
        fill(expense, -100);
        expense.set(TYPPO, payment_type::tax_document).set(DDDPO, "AP").set(CASPO2, 100).set(DANPO2, 21);
        expense.set(PDP_ANO, true).set(NAZPO, "a").set(NAZ2PO, "b");
        // All three lines have kind 1, as does a line added by add_line, so a line differs from
        // the others by its base alone.
        expense.pdp = {{1, 10}, {1, 20}, {1, 30}};
        EXPECT_TRUE(expense.uloz());
        return expense.id();
    }
    std::unique_ptr<StationEdit> open(Kh& at, const QString& id) override {
        return std::make_unique<CashDocumentEdit>(at, id);
    }
    StoredEdit stored(Kh& at, const QString& id) override {
        const Row row = at.table(POKLADNA::table).find(ID, id).value();
        const ReverseChargeRecords lines(at.table(PDP_ZAZ::table), ReverseChargeRecords::of_cash_document, id);
        return {{row[NAZPO], row[NAZ2PO]}, CashDocumentEdit::bases(lines.load())};
    }
    // Takes the row out directly in a transaction of its own, without opening a CashDocument; the
    // commit makes the removal visible to the other station.
    void remove(Kh& at, const QString& id) override {
        Transaction transaction(at.session());
        Table& documents = at.table(POKLADNA::table);
        documents.remove(documents.find(ID, id).value());
        transaction.commit();
    }
};

TEST_P(CashDocumentCases, Run) {
    run();
}
INSTANTIATE_TWO_STATION_CASES(cash_document, CashDocumentCases, true);

}
}
