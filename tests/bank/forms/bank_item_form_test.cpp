/*
 * Opens a stored bank item in its window and checks what a correction leaves in the window, in the
 * item's row and in the account balance. Answers are queued in prompts before the click that
 * raises the question, since the click returns only after the question is answered. The longer
 * test puts a second station against the window, first changing the item and then locking it.
 * After each test TearDown checks that the books still agree.
 */
#include "bank/bank_item.h"
#include "dictionary/uctyb.h"
#include "posting/forms/document_windows.h"
#include "support/forms/window_driver.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using namespace PLATBY;

struct BankItemWindow : PostingTest {
    FormDriver open(const QString& id, DocumentMode mode) {
        EXPECT_TRUE(show_document(kh, id, mode));
        return windows.active();
    }
    void TearDown() override { EXPECT_TRUE(books_are_true(kh)); }

    WindowDriver windows{*this};
};

TEST_F(BankItemWindow, ACorrectionIsStoredWhenTheUserSaysSoAndAReaderOnlyLooks) {
    const QString id = bank(100);
    FormDriver form = open(id, DocumentMode::Correct);
    form.fill("CASPLM", "120");
    prompts.will_answer(Answer::Yes, "Uložit provedené změny ?");
    form.click("Uložit");
    EXPECT_FALSE(form.is_open());
    EXPECT_EQ(stored(id)[CASPL], 120);
    EXPECT_EQ(kh.table(UCTYB::table).find(UCTYB::DRUUC, "B1").value()[UCTYB::ZUSTUC], 120);

    form = open(id, DocumentMode::ReadOnly);
    EXPECT_FALSE(form.is_enabled("Uložit"));
    EXPECT_FALSE(form.is_enabled("Rozpárovat"));
    EXPECT_EQ(form.text("faktury"), "žádné faktury");
}

TEST_F(BankItemWindow, AfterNeAndAfterARefusalTheWindowStaysWithWhatWasTypedAndTheNextSaveKeepsTheBooksTrue) {
    const QString id = bank(-1'000);
    const auto other = second_station();
    // Makes a whole correction at the other station: load, set the amount, let amount_typed follow
    // it up, store. An ASSERT that fails here leaves only the lambda, so the test itself would go
    // on.
    const auto store_there = [&](const Decimal& amount) {
        BankItem there(other->kh, id, true);
        ASSERT_TRUE(there.nacti());
        there.banka.set(CASPLM, amount);
        there.amount_typed();
        ASSERT_TRUE(there.uloz());
    };
    FormDriver form = open(id, DocumentMode::Correct);
    // The window is already open and still holds -1000, so its copy is out of date before the user
    // types.
    store_there(-900);
    form.fill("CASPLM", "-1200").fill("SPEPL", "42");
    // The other station stores again while the question about its first change is open.
    prompts.while_shown = [&, once = true](const Message& message) mutable {
        // The exchange lets the store happen for the first such question only; a repeated question
        // would otherwise store again.
        if (message.text.contains("mezitím") && std::exchange(once, false))
            store_there(-800);
    };
    prompts.will_answer(Answer::Yes, "Uložit provedené změny ?")
        .will_answer(Answer::No, "Částka +/-: uloženo „-900,00“, zde „-1200,00“");
    form.click("Uložit");
    prompts.while_shown = {};
    const auto question =
        std::ranges::find_if(prompts.messages, [](const Message& message) { return message.text.contains("mezitím"); });
    ASSERT_NE(question, prompts.messages.end());
    // The item is in crowns: the question names the amount shown, not the hidden box of its foreign amount.
    EXPECT_FALSE(question->text.contains("\nČástka:")) << question->text.toStdString();
    ASSERT_TRUE(form.is_open());
    // Ne takes the other station's amount as it stands after the question, -800, and not the -900
    // that the question named. SPEPL was changed only here and keeps the typed 42.
    EXPECT_EQ(form.text("CASPLM").trimmed(), "-800,00");
    EXPECT_EQ(form.text("SPEPL").trimmed(), "42");
    EXPECT_EQ(stored(id)[CASPL], -800);
    EXPECT_EQ(stored(id)[SPEPL], 0);

    // A save that cannot lock the item is refused, and the window keeps what was typed.
    form.fill("ADRPL", "Nájem");
    {
        Table& theirs = other->kh.table(PLATBY::table);
        // The lock lasts to the end of the block, so the save that follows it finds the item free.
        const Lock held = theirs.lock_record(theirs.find(ID, id)->number());
        prompts.will_answer(Answer::Yes, "Uložit provedené změny ?");
        form.click("Uložit");
        EXPECT_EQ(prompts.last_text(), "Oprava nebyla uložena.");
        ASSERT_TRUE(form.is_open());
        EXPECT_EQ(form.text("ADRPL"), "Nájem");
    }

    prompts.will_answer(Answer::Yes, "Uložit provedené změny ?");
    form.click("Uložit");
    EXPECT_FALSE(form.is_open());
    EXPECT_EQ(stored(id)[CASPL], -800);
    EXPECT_EQ(stored(id)[SPEPL], 42);
    EXPECT_EQ(stored(id)[ADRPL], "Nájem");
    EXPECT_EQ(kh.table(UCTYB::table).find(UCTYB::DRUUC, "B1").value()[UCTYB::ZUSTUC], -800);
}

}
}
