#include "cash/deferred_posting.h"

#include "cash/browser.h"
#include "dictionary/pokl.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using namespace POKLADNA;
using testing::ElementsAre;

struct DeferredPostingTest : PostingTest {
    bool post(const QString& id, bool part) {
        Pokladna document(kh);
        EXPECT_TRUE(document.nacti(id));
        return oductovat(kh, document, part);
    }
    Amounts left(const QString& id) {
        const Row row = stored(id);
        return {row[ZBYPO], row[ZBYPOM]};
    }
};

TEST_F(DeferredPostingTest, PostsTheWholeOrAPartWithTheDocumentsSign) {
    const struct {
        int amount;
        std::optional<int> part;
        int left;
    } cases[] = {{1'000, std::nullopt, 0}, {1'000, 400, 600}, {-1'000, -400, -600}, {1'000, 1'200, -200}};
    for (const auto& [amount, part, rest] : cases) {
        const QString id = cash(amount);
        dialogs->part = part ? std::optional(Amounts::domestic(*part)) : std::nullopt;
        EXPECT_TRUE(post(id, part.has_value()));
        EXPECT_EQ(left(id), Amounts::domestic(rest)) << amount << " " << part.value_or(0);
        EXPECT_EQ(stored(id)[ZRUPO], rest == 0);
    }
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(DeferredPostingTest, AForeignDocumentIsSettledOnlyWhenBothRemaindersAreNil) {
    const QString id = cash(100, 25);
    dialogs->part = Amounts{2'500, 99};
    EXPECT_TRUE(post(id, true));
    EXPECT_EQ(left(id), (Amounts{0, 1}));
    EXPECT_FALSE(stored(id)[ZRUPO]);
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(DeferredPostingTest, ATaxDocumentIsPostedWholeWithoutAsking) {
    Pokladna document(kh);
    fill(document, 121);
    document.set(TYPPO, payment_type::tax_document).set(DDDPO, "B6").set(CASPO2, 100).set(DANPO2, 21);
    ASSERT_TRUE(document.uloz());
    dialogs->part = Amounts::domestic(50);
    EXPECT_TRUE(post(document.id(), true));
    EXPECT_EQ(left(document.id()), Amounts{});
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(DeferredPostingTest, NothingIsWrittenForADocumentWithoutItsDeskOrAfterACancel) {
    const QString id = cash(500);
    const RecordNumber journal = next_line();
    dialogs->part = std::nullopt;
    EXPECT_FALSE(post(id, true));

    change(POKLADNA::table, ID, id, [](Row& row) { row.set(OZNPO, "XX"); });
    EXPECT_FALSE(post(id, false));
    EXPECT_EQ(prompts.last_text(), "Neznámá pokladna.");
    EXPECT_EQ(left(id), Amounts::domestic(500));
    EXPECT_EQ(next_line(), journal);
}

TEST_F(DeferredPostingTest, ATypedTypeIsStoredOnlyWhenItIsOneOfTheThree) {
    const QString id = cash(300);
    const struct {
        const char* typed;
        qint64 tax_document;
        const char* stored;
    } cases[] = {{"H", 0, "U"}, {"F", 0, "F"}, {"U", 0, "U"}, {"F", 12, "D"}};
    for (const auto& [typed, number, expected] : cases) {
        change(POKLADNA::table, ID, id, [number](Row& row) { row.set(CDDPO, number); });
        EXPECT_EQ(cash_list::store_type(kh, id, typed), expected) << typed;
        EXPECT_EQ(stored(id)[TYPPO], expected);
    }
    EXPECT_EQ(cash_list::store_type(kh, "P0000000000", "F"), "U");
}

TEST_F(DeferredPostingTest, PartsOfASplitDocumentFollowTheirHead) {
    const QString head = cash(100);
    const QString other = cash(50);
    change(POKLADNA::table, ID, head, [](Row& row) { row.set(HLAV, true); });
    Pokladna part(kh);
    fill(part, 60);
    part.set(IDH, head).set(DPOR, 2);
    ASSERT_TRUE(part.uloz());
    const auto order = [&](const QString& id) { return cash_list::poradi(kh, stored(id)); };
    EXPECT_LT(order(head), order(part.id()));
    EXPECT_LT(order(part.id()), order(other));
}

}
}
