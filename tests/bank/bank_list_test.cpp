/*
 * Covers what can be done to a bank item straight from the list: storing the type or the mark
 * typed in its row, and posting it whole, in part or at once to an account. The results are read
 * from the stored row and from the journal, not from the item object in hand.
 */
#include "bank/bank_list.h"

#include "posting/deferred_posting.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using namespace PLATBY;

using BankListTest = PostingTest;

TEST_F(BankListTest, TheTypeAndTheMarkTypedInTheListAreStored) {
    const QString id = bank(300);
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {{"u", "U"}, {"X", "U"}, {"D", "D"}, {" ", ""}, {"F", "F"}};
    // The cases run over one item and build on each other: "X" expects the "U" that the case
    // before it stored, so their order matters. A space clears the type.
    for (const auto& [typed, expected] : cases) {
        EXPECT_EQ(bank_list::store_type(kh, id, typed), expected) << typed;
        EXPECT_EQ(stored(id)[TYPPL], expected) << typed;
    }
    // No item has this id, so the save ends in a message.
    bank_list::store_type(kh, "B0000000000", "F");
    EXPECT_EQ(prompts.last_text(), "Chyba při aktualizaci souboru platby.");

    EXPECT_TRUE(bank_list::store_mark(kh, id, "X"));
    EXPECT_EQ(stored(id)[SALDO], "X");
    // "-" is not stored as a mark; it clears the one that is there.
    EXPECT_TRUE(bank_list::store_mark(kh, id, "-"));
    EXPECT_EQ(stored(id)[SALDO], "");
}

TEST_F(BankListTest, AnItemIsPostedAtOnceToTheAccountTypedBesideTheList) {
    const QString id = bank(-250);
    auto item = load_payment(id);
    const RecordNumber from = next_line();
    ASSERT_TRUE(post_to(kh, *item, Assignment{51800}));
    EXPECT_THAT(journal(from), testing::ElementsAre("22100 Dal 250", "51800 MD 250"));
    EXPECT_TRUE(stored(id)[ZRUPL]);
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(BankListTest, AnItemWithoutATypeIsUniversalOncePostedWholeInPartOrAtOnceButKeepsAType) {
    const struct {
        const char* type;
        std::optional<int> part;
        bool at_once;
        const char* stored;
    } cases[] = {
        {"", std::nullopt, false, "U"}, {"", 100, false, "U"}, {"", std::nullopt, true, "U"}, {"F", 100, false, "F"}};
    for (const auto& [type, part, at_once, expected] : cases) {
        const QString id = bank(300);
        change(table, ID, id, [&](Row& row) { row.set(TYPPL, type); });
        auto item = load_payment(id);
        // A partial posting takes its amount from the dialogs, here 100 of the 300; the last
        // argument of oductovat() says whether the posting is partial.
        dialogs->part = part ? std::optional(Amounts::domestic(*part)) : std::nullopt;
        ASSERT_TRUE(at_once ? post_to(kh, *item, Assignment{51800}) : oductovat(kh, *item, part.has_value()));
        EXPECT_EQ(stored(id)[TYPPL], expected) << type << " " << part.value_or(0) << " " << at_once;
    }
}

}
}
