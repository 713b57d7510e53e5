/*
 * Checks the type that store_type writes for a typed letter, and the order that poradi gives to
 * split documents.
 */
#include "cash/browser.h"

#include "dictionary/pokl.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using namespace POKLADNA;

using CashListTest = PostingTest;

TEST_F(CashListTest, ATypedTypeIsStoredOnlyWhenItIsOneOfTheThree) {
    const QString id = cash(300);
    const struct {
        const char* typed;
        qint64 tax_document;
        const char* stored;
    } cases[] = {{"H", 0, "U"}, {"F", 0, "F"}, {"U", 0, "U"}, {"F", 12, "D"}};
    // One document serves all cases, so CDDPO is set anew before each. With 12 in it a typed F
    // becomes D, and the unknown H falls back to U.
    for (const auto& [typed, number, expected] : cases) {
        change(POKLADNA::table, ID, id, [number](Row& row) { row.set(CDDPO, number); });
        EXPECT_EQ(cash_list::store_type(kh, id, typed), expected) << typed;
        EXPECT_EQ(stored(id)[TYPPO], expected);
    }
    EXPECT_EQ(cash_list::store_type(kh, "P0000000000", "F"), "U");
}

TEST_F(CashListTest, PartsOfASplitDocumentFollowTheirHead) {
    const QString head = cash(100);
    const QString other = cash(50);
    change(POKLADNA::table, ID, head, [](Row& row) { row.set(HLAV, true); });
    // Saved after the other document, so sorting by age alone would put the part last instead of
    // behind its head.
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
