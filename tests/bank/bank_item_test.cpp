/*
 * Corrects stored bank items. An item is loaded by nacti(), edited in `banka`, told of a typed
 * amount by amount_typed() or remainder_typed(), and stored by uloz(), which also moves the
 * account's balance by the change. Several tests open the same item at two stations: if a field
 * edited here was meanwhile stored with another value there, uloz() asks. Yes writes the typed
 * value and returns true; No takes over the stored value, writes nothing and returns false, and a
 * further save then goes through.
 */
#include "bank/bank_item.h"

#include "dictionary/uctyb.h"
#include "support/posting_fixture.h"

#include <functional>

namespace vorn {
namespace {

using namespace PLATBY;

struct BankItemTest : PostingTest {
    // With `correction` false the item is opened as for a viewer, whose save leaves fields such as
    // the counter-account UCTPL alone.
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
    // The whole new amount is typed as the remainder, so nothing of the item counts as posted and
    // ZRUPL must come out false.
    item->banka.set(ZBYPLM, -1'200);
    item->remainder_typed();
    ASSERT_TRUE(item->uloz());
    EXPECT_EQ(prompts.last_text(), "Podkud se změnila částka platby nebo částky daní,\nopravte si zaúčtování !");
    EXPECT_EQ(stored(id)[CASPL], -1'200);
    EXPECT_EQ(stored(id)[CASPLM], -1'200);
    EXPECT_EQ(stored(id)[ADRPL], "Nájem za leden");
    EXPECT_FALSE(stored(id)[ZRUPL]);
    // The balance already contains the old -1 000, so it falls by the difference, -1 200 + 1 000 =
    // -200, and not by the whole amount.
    EXPECT_EQ(account()[UCTYB::ZUSTUC], before - 200);
    EXPECT_EQ(account()[UCTYB::ZUSTMUC], before - 200);
}

TEST_F(BankItemTest, OnlyAChangedAmountOrTaxAsksForThePostingToBeCorrected) {
    const QString reminder = "Podkud se změnila částka platby nebo částky daní,\nopravte si zaúčtování !";
    const struct {
        const char* name;
        std::function<void(BankItem&)> edit;
        // The tax case splits the unchanged -1 000 into -800 and -200: a new breakdown alone is
        // enough for the reminder.
        bool reminds;
    } cases[] = {
        {"text", [](BankItem& item) { item.banka.set(ADRPL, "Nájem za leden"); }, false},
        {"symbol", [](BankItem& item) { item.banka.set(CISPL, 77); }, false},
        {"tax", [](BankItem& item) { item.banka.set(CASPL2, -800).set(DANPL2, -200); }, true},
        {"amount",
         [](BankItem& item) {
             item.banka.set(CASPLM, -1'200);
             item.amount_typed();
         },
         true},
    };
    for (const auto& one : cases) {
        SCOPED_TRACE(one.name);
        auto item = opened(bank(-1'000));
        one.edit(*item);
        // Empties the collected texts, so that the reminder found below can come only from this
        // save.
        prompts.take_texts();
        ASSERT_TRUE(item->uloz());
        EXPECT_EQ(prompts.take_texts().contains(reminder), one.reminds);
    }
}

TEST_F(BankItemTest, ACorrectionAtAnotherStationMeanwhileIsKeptOrWrittenOverAsTheUserChooses) {
    const QString id = bank(-1'000);
    const Decimal before = account()[UCTYB::ZUSTUC];
    const auto other = second_station();
    // Both stations load the item at -1 000 before either stores it; the question arises from
    // that.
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
    // After No the amount typed here is gone in favour of the stored -900, but the description,
    // which the other station did not touch, is kept and stored by the next save.
    EXPECT_EQ(here->banka[CASPL], -900);
    EXPECT_EQ(stored(id)[CASPL], -900);
    EXPECT_EQ(stored(id)[ADRPL], "");
    ASSERT_TRUE(here->uloz());
    EXPECT_EQ(stored(id)[ADRPL], "Nájem");
    // The stored amount went from -1 000 to -900, so the balance is 100 higher than at the start.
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
    // The last save moves the balance by -1 200 + 800 = -400, from 200 above the start to 200
    // below it. Reckoned from the -900 this station had loaded, it would move by only -300.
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
            // The other station reloads first, so its own save meets no newer value and asks
            // nothing.
            ASSERT_TRUE(there.nacti());
            there.banka.set(CASPLM, amount);
            there.amount_typed();
            ASSERT_TRUE(there.uloz());
        };
        store_there(-900);

        here->banka.set(CASPLM, -1'200);
        here->amount_typed();
        // The hook runs whenever a message is shown. The flag lets it store just once; otherwise
        // the second question would trigger another change.
        prompts.while_shown = [&, once = true](const Message&) mutable {
            if (std::exchange(once, false))
                store_there(-800);
        };
        // The first answer settles -900 only. As -800 has been stored by then, a second question
        // must show the new value, and its answer decides the result.
        prompts.will_answer(Answer::Yes, "CASPL: uloženo „-900,00“, zde „-1200,00“")
            .will_answer(second, "CASPL: uloženo „-800,00“, zde „-1200,00“");
        EXPECT_EQ(here->uloz(), second == Answer::Yes);
        // The hook refers to variables of this turn of the loop, so it is removed before they go.
        prompts.while_shown = {};
        EXPECT_EQ(stored(id)[CASPL], expected);
        EXPECT_EQ(here->banka[CASPL], expected);
    }
}

TEST_F(BankItemTest, WhatAnotherStationStoresDuringTheQuestionStaysWhateverTheAnswer) {
    // Both stations change the description; while this one is asked about it, the other changes something else.
    const struct {
        // `there` is what the other station changes during the question; `amount` and
        // `counter_account` are what the item must hold at the end under either answer.
        const char* name;
        std::function<void(BankItem&)> there;
        Decimal amount;
        QString counter_account;
    } cases[] = {
        {"a field", [](BankItem& there) { there.banka.set(UCTPL, "123/0100"); }, -1'000, "123/0100"},
        {"the amount",
         [](BankItem& there) {
             there.banka.set(CASPLM, -800);
             there.amount_typed();
         },
         -800, ""},
    };
    for (const auto& c : cases)
        for (const Answer answer : {Answer::Yes, Answer::No}) {
            SCOPED_TRACE(std::string(c.name) + (answer == Answer::Yes ? ", Ano" : ", Ne"));
            const QString id = bank(-1'000);
            const Decimal balance = account()[UCTYB::ZUSTUC];
            const auto other = second_station();
            const auto store_there = [&](const std::function<void(BankItem&)>& edit) {
                // Opened anew for each change, so it starts from what is stored at that moment.
                BankItem there(other->kh, id, true);
                ASSERT_TRUE(there.nacti());
                edit(there);
                ASSERT_TRUE(there.uloz());
            };
            auto here = opened(id);
            store_there([](BankItem& there) { there.banka.set(ADRPL, "Tam"); });

            // Only the description is in conflict. SPEPL is changed at this station alone, so the
            // question does not mention it and the value stays in the item after either answer.
            here->banka.set(ADRPL, "Zde").set(SPEPL, 42);
            prompts.while_shown = [&, once = true](const Message& message) mutable {
                // The text is checked because uloz() can show other messages, and the change must
                // fall into the question itself.
                if (message.text.contains("mezitím") && std::exchange(once, false))
                    store_there(c.there);
            };
            prompts.will_answer(answer, "ADRPL: uloženo „Tam“, zde „Zde“");
            EXPECT_EQ(here->uloz(), answer == Answer::Yes);
            prompts.while_shown = {};
            const QString description = answer == Answer::Yes ? "Zde" : "Tam";
            EXPECT_EQ(here->banka[ADRPL], description);
            EXPECT_EQ(here->banka[SPEPL], 42);
            EXPECT_EQ(here->banka[CASPLM], c.amount);
            // No stores nothing yet, so the symbol is still 0 in the table; the save further down
            // brings it there.
            EXPECT_EQ(stored(id)[SPEPL], answer == Answer::Yes ? 42 : 0);

            // Saved again, nothing is asked, and nothing the other station stored is written over.
            ASSERT_TRUE(here->uloz());
            const Row row = stored(id);
            EXPECT_EQ(row[ADRPL], description);
            EXPECT_EQ(row[SPEPL], 42);
            EXPECT_EQ(row[CASPL], c.amount);
            EXPECT_EQ(row[ZBYPL], c.amount);
            EXPECT_EQ(row[UCTPL], c.counter_account);
            // The balance taken at the start includes the original -1 000, so that is added back:
            // with -800 it ends 200 higher, with -1 000 unchanged.
            EXPECT_EQ(account()[UCTYB::ZUSTUC], balance + c.amount + 1'000);
            EXPECT_TRUE(books_are_true(kh));
        }
}

TEST_F(BankItemTest, AViewerStoresOnlyTheTaxTheSymbolAndTheDescription) {
    const QString id = bank(500);
    auto item = opened(id, false);
    // The counter-account is typed along with the two permitted fields and must be dropped without
    // the save failing.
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
    // 700 against 700 leaves both sides with no remainder, so unpairing has the full amounts to
    // give back.
    ASSERT_TRUE(pair(id, paid));
    auto item = opened(id);
    ASSERT_EQ(item->faktury().size(), 1u);
    // Unpairing asks first and goes ahead on Yes.
    prompts.will_answer(Answer::Yes);
    item->rozparovat(paid);
    EXPECT_EQ(stored(id)[ZBYPL], 700);
    EXPECT_EQ(stored(paid)[FAKTURY::ZBYFA], 700);
    EXPECT_TRUE(item->faktury().empty());
}

}
}
