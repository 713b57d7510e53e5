#include "bank/bank_item.h"
#include "dictionary/hlaknif.h"
#include "dictionary/uctyb.h"
#include "platform/xbase/transaction.h"
#include "support/posting_fixture.h"
#include "support/two_station_cases.h"

namespace vorn {
namespace {

using namespace PLATBY;

/// A bank item corrected in full: its description and its note. A bank item has no list that is merged with it.
class BankItemEdit : public StationEdit {
public:
    BankItemEdit(Kh& kh, const QString& id) : item_(kh, id, true) { EXPECT_TRUE(item_.nacti()); }

    QString field(int which) const override { return item_.banka[which == 0 ? ADRPL : TIP]; }
    void set_field(int which, const QString& value) override { item_.banka.set(which == 0 ? ADRPL : TIP, value); }
    bool save() override { return item_.uloz(); }

private:
    BankItem item_;
};

struct BankItemCases : TwoStationCases<PostingTest> {
    QString make() override {
        const QString id = bank(-1'000);
        change(PLATBY::table, ID, id, [](Row& item) { item.set(ADRPL, "a").set(TIP, "b"); });
        return id;
    }
    std::unique_ptr<StationEdit> open(Kh& at, const QString& id) override {
        return std::make_unique<BankItemEdit>(at, id);
    }
    StoredEdit stored(Kh& at, const QString& id) override {
        const Row row = at.table(PLATBY::table).find(ID, id).value();
        return {{row[ADRPL], row[TIP]}, {}};
    }
    /// No command deletes a stored bank item; it goes here with its journal lines and its share of the account's
    /// balance, as when its books are replaced.
    void remove(Kh& at, const QString& id) override {
        Transaction transaction(at.session());
        Table& items = at.table(PLATBY::table);
        const Row item = items.find(ID, id).value();
        Table& accounts = at.table(UCTYB::table);
        Row account = accounts.find(UCTYB::DRUUC, item[BANPL]).value();
        accounts.update(account.set(UCTYB::ZUSTUC, account[UCTYB::ZUSTUC] - item[CASPL])
                            .set(UCTYB::ZUSTMUC, account[UCTYB::ZUSTMUC] - item[CASPLM]));
        items.remove(item);
        Table& journal = at.table(HLAKNIF::table);
        for (const Row& line : journal.find_all(HLAKNIF::DID, id))
            journal.remove(line);
        transaction.commit();
    }
};

TEST_P(BankItemCases, Run) {
    run();
}
INSTANTIATE_TWO_STATION_CASES(bank_item, BankItemCases, false);

}
}
