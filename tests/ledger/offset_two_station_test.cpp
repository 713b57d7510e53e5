#include "dictionary/faktury.h"
#include "dictionary/zapoc_fa.h"
#include "dictionary/zapocty.h"
#include "ledger/offset_editor.h"
#include "ledger/offsets.h"
#include "support/posting_fixture.h"
#include "support/scripted_prompts.h"
#include "support/two_station_cases.h"

namespace vorn {
namespace {

constexpr qint64 partner = 77;

/// An offset: its heading and the first partner's name, and its invoices, each value the amount that it offsets. A
/// line added takes the next of the partner's spare invoices, so that two stations never add the same one.
class OffsetEdit : public StationEdit {
public:
    OffsetEdit(Kh& kh, const QString& id, std::vector<QString>& spares) : editor_(kh), spares_(spares) {
        EXPECT_TRUE(editor_.nacti(id));
    }

    QString field(int which) const override { return editor_.zapocet[which == 0 ? ZAPOCTY::ZNADPIS : ZAPOCTY::ZFNA1]; }
    void set_field(int which, const QString& value) override {
        editor_.zapocet.set(which == 0 ? ZAPOCTY::ZNADPIS : ZAPOCTY::ZFNA1, value);
    }
    std::vector<int> lines() const override {
        std::vector<int> values;
        for (const Row& item : ticked())
            values.push_back(int(item[POMZAP::ZAPOCFA].to_int64()));
        return values;
    }
    void change_line(int place, int value) override {
        Row item = ticked()[size_t(place)];
        editor_.zapocet.pomzap.update(item.set(POMZAP::ZAPOCFA, value));
    }
    void add_line(int value) override {
        editor_.vyber(true);
        const QString wanted = spares_.front();
        spares_.erase(spares_.begin());
        Row item = editor_.zapocet.pomzap.first([&](const Row& item) { return item[POMZAP::ID] == wanted; }).value();
        editor_.tick(item.number(), true);
        item = editor_.zapocet.pomzap.read(item.number());
        editor_.zapocet.pomzap.update(item.set(POMZAP::ZAPOCFA, value));
    }
    void remove_line(int place) override { editor_.tick(ticked()[size_t(place)].number(), false); }
    /// As the window's command once the user went on with an offset that does not balance.
    bool save() override { return editor_.zapocet.uloz(); }

private:
    std::vector<Row> ticked() const {
        return editor_.zapocet.pomzap.rows([](const Row& item) { return item[POMZAP::VYBERFA]; });
    }

    OffsetEditor editor_;
    std::vector<QString>& spares_;
};

struct OffsetCases : TwoStationCases<PostingTest> {
    QString make() override {
        std::vector<QString> listed;
        for (int n = 0; n < 5; ++n) {
            const QString id = invoice("OF", 100);
            change(FAKTURY::table, FAKTURY::ID, id,
                   [&](Row& row) { row.set(FAKTURY::CFMFA, partner).set(FAKTURY::DATFA, Date(2014, 1, 10 + n)); });
            (n < 3 ? listed : spares).push_back(id);
        }
        OffsetEditor editor(kh);
        editor.zapocet.set(ZAPOCTY::ZCFM1, partner);
        editor.partner1_accepted();
        for (size_t n = 0; n < listed.size(); ++n) {
            Row item =
                editor.zapocet.pomzap.first([&](const Row& item) { return item[POMZAP::ID] == listed[n]; }).value();
            editor.zapocet.pomzap.update(item.set(POMZAP::VYBERFA, true).set(POMZAP::ZAPOCFA, 10 * int(n + 1)));
        }
        editor.zapocet.set(ZAPOCTY::ZNADPIS, "a").set(ZAPOCTY::ZFNA1, "b");
        EXPECT_TRUE(editor.zapocet.uloz());
        return editor.zapocet.id();
    }
    std::unique_ptr<StationEdit> open(Kh& at, const QString& id) override {
        return std::make_unique<OffsetEdit>(at, id, spares);
    }
    StoredEdit stored(Kh& at, const QString& id) override {
        const Row offset = at.table(ZAPOCTY::table).find(ZAPOCTY::ID, id).value();
        std::vector<int> values;
        for (const Row& listed : at.table(ZAPOC_FA::table).find_all(ZAPOC_FA::ID_ZAPOC, id)) {
            values.push_back(int(listed[ZAPOC_FA::ZAPOCFA].to_int64()));
            // Each invoice of the list is held by the offset for that amount.
            const Row invoice = at.table(FAKTURY::table).find(FAKTURY::ID, listed[ZAPOC_FA::ID_FAKT]).value();
            EXPECT_EQ(invoice[FAKTURY::ID_ZAPOC], id);
            EXPECT_EQ(invoice[FAKTURY::Z_CASTKA], listed[ZAPOC_FA::ZAPOCFA]);
        }
        return {{offset[ZAPOCTY::ZNADPIS], offset[ZAPOCTY::ZFNA1]}, values};
    }
    /// Deleted as the list of offsets deletes one: it stays, marked deleted, with its invoices released.
    void remove(Kh& at, const QString& id) override {
        auto& prompts = dynamic_cast<ScriptedPrompts&>(at.station().own_prompts());
        prompts.will_answer(Answer::Yes, "Vymazat zápočet");
        ASSERT_TRUE(smazat_zapocet(at, id));
    }
    /// The window lists the invoices in the order it offers them, whatever the order of the stored list.
    bool keeps_order() const override { return false; }

    std::vector<QString> spares;
};

TEST_P(OffsetCases, Run) {
    run();
}
INSTANTIATE_TWO_STATION_CASES(offset, OffsetCases, true);

TEST_F(OffsetCases, AnOffsetDeletedMeanwhileIsToldInWords) {
    const QString id = make();
    const std::unique_ptr<StationEdit> here = open(kh, id);
    remove(second_station()->kh, id);
    here->change_line(0, 5);
    EXPECT_FALSE(here->save());
    EXPECT_EQ(prompts.last_text(),
              "Zápočet mezitím odstranila jiná stanice.\nNic nebylo uloženo; vaše úpravy zůstaly v okně.");
    EXPECT_EQ(here->lines().front(), 5);
}

}
}
