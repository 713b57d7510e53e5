#include "bank/bank_item.h"

#include "dictionary/uctyb.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using namespace PLATBY;

struct BankItemTest : PostingTest {
    std::unique_ptr<BankItem> opened(const QString& id, bool correction = true) {
        auto item = std::make_unique<BankItem>(kh, id, correction);
        EXPECT_TRUE(item->nacti());
        return item;
    }
    Row account() { return *kh.table(UCTYB::table).find(UCTYB::DRUUC, "B1"); }
    void TearDown() override { EXPECT_TRUE(books_are_true(kh)); }
};

TEST_F(BankItemTest, ACorrectedAmountMovesTheAccountsBalanceAndTheRemainderDecidesWhetherItIsPosted) {
    const QString id = bank(-1'000);
    const Decimal before = account()[UCTYB::ZUSTUC];
    auto item = opened(id);
    item->banka.set(CASPLM, -1'200).set(ADRPL, "Nájem za leden");
    item->amount_typed();
    item->banka.set(ZBYPLM, -1'200);
    item->remainder_typed();
    ASSERT_TRUE(item->uloz());
    EXPECT_EQ(prompts.last_text(), "Podkud se změnila částka platby nebo částky daní,\nopravte si zaúčtování !");
    EXPECT_EQ(stored(id)[CASPL], -1'200);
    EXPECT_EQ(stored(id)[CASPLM], -1'200);
    EXPECT_EQ(stored(id)[ADRPL], "Nájem za leden");
    EXPECT_FALSE(stored(id)[ZRUPL]);
    EXPECT_EQ(account()[UCTYB::ZUSTUC], before - 200);
    EXPECT_EQ(account()[UCTYB::ZUSTMUC], before - 200);
}

TEST_F(BankItemTest, ACorrectionAtAnotherStationMeanwhileIsKeptOrWrittenOverAsTheUserChooses) {
    const QString id = bank(-1'000);
    const Decimal before = account()[UCTYB::ZUSTUC];
    const auto other = second_station();
    BankItem there(other->kh, id, true);
    ASSERT_TRUE(there.nacti());
    auto here = opened(id);
    there.banka.set(CASPLM, -900);
    there.amount_typed();
    ASSERT_TRUE(there.uloz());

    here->banka.set(CASPLM, -1'200).set(ADRPL, "Nájem");
    here->amount_typed();
    prompts.will_answer(Answer::No, "Záznam mezitím změnila jiná stanice:\n\nCASPL: uloženo „-900,00“, zde „-1200,00“");
    EXPECT_FALSE(here->uloz());
    EXPECT_EQ(here->banka[CASPL], -900);
    EXPECT_EQ(stored(id)[CASPL], -900);
    EXPECT_EQ(stored(id)[ADRPL], "");
    ASSERT_TRUE(here->uloz());
    EXPECT_EQ(stored(id)[ADRPL], "Nájem");
    EXPECT_EQ(account()[UCTYB::ZUSTUC], before + 100);

    // Written over, the balance follows from what the other station stored, once.
    ASSERT_TRUE(there.nacti());
    there.banka.set(CASPLM, -800);
    there.amount_typed();
    ASSERT_TRUE(there.uloz());
    here->banka.set(CASPLM, -1'200);
    here->amount_typed();
    prompts.will_answer(Answer::Yes, "CASPL: uloženo „-800,00“, zde „-1200,00“");
    ASSERT_TRUE(here->uloz());
    EXPECT_EQ(stored(id)[CASPL], -1'200);
    EXPECT_EQ(account()[UCTYB::ZUSTUC], before - 200);
}

TEST_F(BankItemTest, AChangeStoredWhileTheQuestionIsOpenIsAskedAboutAgain) {
    const struct {
        Answer second;
        Decimal stored;
    } cases[] = {{Answer::Yes, -1'200}, {Answer::No, -800}};
    for (const auto& [second, expected] : cases) {
        const QString id = bank(-1'000);
        const auto other = second_station();
        BankItem there(other->kh, id, true);
        ASSERT_TRUE(there.nacti());
        auto here = opened(id);
        const auto store_there = [&](const Decimal& amount) {
            ASSERT_TRUE(there.nacti());
            there.banka.set(CASPLM, amount);
            there.amount_typed();
            ASSERT_TRUE(there.uloz());
        };
        store_there(-900);

        here->banka.set(CASPLM, -1'200);
        here->amount_typed();
        prompts.while_shown = [&, once = true](const Message&) mutable {
            if (std::exchange(once, false))
                store_there(-800);
        };
        prompts.will_answer(Answer::Yes, "CASPL: uloženo „-900,00“, zde „-1200,00“")
            .will_answer(second, "CASPL: uloženo „-800,00“, zde „-1200,00“");
        EXPECT_EQ(here->uloz(), second == Answer::Yes);
        prompts.while_shown = {};
        EXPECT_EQ(stored(id)[CASPL], expected);
        EXPECT_EQ(here->banka[CASPL], expected);
    }
}

TEST_F(BankItemTest, AViewerStoresOnlyTheTaxTheSymbolAndTheDescription) {
    const QString id = bank(500);
    auto item = opened(id, false);
    item->banka.set(CISPL, 777).set(ADRPL, "Záloha").set(UCTPL, "123/0100");
    ASSERT_TRUE(item->uloz());
    EXPECT_EQ(prompts.last_text(), "Opravte si zaúčtování.");
    EXPECT_EQ(stored(id)[CISPL], 777);
    EXPECT_EQ(stored(id)[ADRPL], "Záloha");
    EXPECT_EQ(stored(id)[UCTPL], "");
}

TEST_F(BankItemTest, UnpairingGivesTheItemAndTheInvoiceTheirRemaindersBack) {
    const QString id = bank(700);
    const QString paid = invoice("OF", 700);
    ASSERT_TRUE(pair(id, paid));
    auto item = opened(id);
    ASSERT_EQ(item->faktury().size(), 1u);
    prompts.will_answer(Answer::Yes);
    item->rozparovat(paid);
    EXPECT_EQ(stored(id)[ZBYPL], 700);
    EXPECT_EQ(stored(paid)[FAKTURY::ZBYFA], 700);
    EXPECT_TRUE(item->faktury().empty());
}

}
}
