/*
 * Enters bank items the way a user does: fields are set in entry.banka, the amounts are
 * recalculated, posting lines are proposed or an invoice is chosen if wanted, and uloz() stores
 * the item or returns the reason why not. A save also moves the account's balance and leaves the
 * entry ready for the next item; a refusal leaves what was typed in place. The tests share one
 * entry, which starts on B1 and is moved to BE by novy_radek(). The books are checked after each
 * test, so refusals have to leave them consistent too.
 */
#include "bank/bank_entry.h"

#include "dictionary/faktury.h"
#include "dictionary/uctyb.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using namespace PLATBY;
using enum BankEntry::Outcome;
using testing::ElementsAre;

/// Beside the crown account B1, the account BE in EUR.
struct BankEntryTest : PostingTest {
    BankEntryTest() {
        Table& accounts = kh.table(UCTYB::table);
        // BE starts as a copy of the first account, so whatever is not set here stays as it is
        // there.
        Row account = *accounts.first();
        account.set(UCTYB::DRUUC, "BE").set(UCTYB::NAZUC, "Devizový účet").set(UCTYB::CIZMUC, true);
        accounts.append(account.set(UCTYB::MENAUC, "EUR").set(UCTYB::UCTUC, 22110));
    }
    void type(const char* type, const Decimal& amount) {
        entry.banka.set(TYPPL, type).set(CASPLM, amount);
        // The recalculation has to follow the typed amount, as it carries CASPLM into the crown
        // amount and into posting lines already proposed: 10 at a rate of 25.1 gives 251 in CASPL.
        entry.prepocet();
    }
    std::vector<Row> items() { return kh.table(PLATBY::table).rows(); }
    Row account(const char* code) { return *kh.table(UCTYB::table).find(UCTYB::DRUUC, code); }
    void TearDown() override { EXPECT_TRUE(books_are_true(kh)); }

    // A member is built before the constructor's body runs, so this entry exists before BE is
    // added to the accounts. A test that needs an entry made under other accounts or rights builds
    // its own.
    BankEntry entry{kh};
};

TEST_F(BankEntryTest, NumbersTheItemsOfAStatementAndMovesTheBalance) {
    EXPECT_EQ(entry.banka[BANPL], "B1");
    for (const Decimal& amount : {500_d, -200_d}) {
        entry.banka.cvupl3 = 7;
        type(payment_type::universal, amount);
        ASSERT_EQ(entry.uloz(), Saved);
    }
    ASSERT_EQ(items().size(), 2u);
    // The stored number joins the statement and the order within it: 7 * 1 000 + 1 = 7 001, and
    // the next item gets 7 002.
    EXPECT_EQ(items()[0][CVUPL], 7'001);
    EXPECT_EQ(items()[1][CVUPL], 7'002);
    // Nothing has been posted, so the whole amount stays as the remainder and the item is not
    // marked as settled.
    EXPECT_EQ(items()[1][ZBYPL], -200);
    EXPECT_FALSE(items()[1][ZRUPL]);
    EXPECT_EQ(account("B1")[UCTYB::CISUC], 7);
    // 500 - 200 = 300: the balance is the sum of both saves, and the entry shows it as the opening
    // state of the next item.
    EXPECT_EQ(account("B1")[UCTYB::ZUSTUC], 300);
    EXPECT_EQ(entry.banka.cvupl3, 7);
    EXPECT_EQ(entry.stav_poc(), 300);
}

TEST_F(BankEntryTest, AProposalFollowsTheAmountAndIsPostedAtOnce) {
    type(payment_type::universal, -100);
    entry.uctovat();
    MemoryRows& lines = entry.banka.doklad.lines;
    lines.update(lines.read(2).set(DOKLAD::UCET, 51800));
    type(payment_type::universal, -150);
    EXPECT_THAT(as_text(entry.banka.doklad), ElementsAre("22100 Dal 150", "51800 MD 150"));

    // Taken before the save, so that journal(from) returns just the lines this save writes.
    const RecordNumber from = next_line();
    ASSERT_EQ(entry.uloz(), Saved);
    EXPECT_THAT(journal(from), ElementsAre("22100 Dal 150", "51800 MD 150"));
    EXPECT_TRUE(items().back()[ZRUPL]);
    EXPECT_EQ(items().back()[ZBYPL], 0);
}

TEST_F(BankEntryTest, LinesLeftFromAnotherTypeAreCheckedAndErasedOnesLeaveTheItemOpen) {
    type(payment_type::universal, 100);
    entry.uctovat();
    MemoryRows& lines = entry.banka.doklad.lines;
    // The counter-line now has 90 against the 100 of the item. The type is then changed without
    // prepocet(), so the lines stay as they are and it is uloz() that has to notice them.
    lines.update(lines.read(2).set(DOKLAD::DAL, 90));
    entry.banka.set(TYPPL, payment_type::invoice);
    EXPECT_EQ(entry.uloz(), WrongPosting);
    EXPECT_TRUE(items().empty());

    // Without the lines there is nothing to check: the item is saved unposted, with its full 100
    // still open.
    entry.drop_posting();
    ASSERT_EQ(entry.uloz(), Saved);
    EXPECT_EQ(items().back()[ZBYPL], 100);
    EXPECT_FALSE(items().back()[ZRUPL]);
}

TEST_F(BankEntryTest, ATaxDocumentsBreakdownMustCoverItsAmount) {
    // Base and tax are held against the amount of 1 210. 998 + 210 = 1 208 is 2 short and is
    // refused, while 999.40 + 210 = 1 209.40 is 0.60 short and still passes. The kind XX is
    // refused although its sum is exact.
    const struct {
        const char* kind;
        Decimal base;
        const char* refusal;
    } cases[] = {{"B6", 998, "Chybně zadané daně - rozdíl v částkách."},
                 {"XX", 1'000, "Chybný druh daňového dokladu."},
                 {"B6", 999.40_d, nullptr},
                 {"B6", 1'000, nullptr}};
    for (const auto& [kind, base, refusal] : cases) {
        type(payment_type::tax_document, 1'210);
        entry.banka.set(DDDPL, kind).set(CASPL2, base).set(DANPL2, 210);
        EXPECT_EQ(entry.uloz(), refusal ? Refused : Saved) << qPrintable(base.to_string());
        if (refusal)
            EXPECT_EQ(prompts.last_text(), refusal);
    }
    EXPECT_EQ(items().size(), 2u);
}

TEST_F(BankEntryTest, AChosenInvoiceProposesItsRemainderInTheAccountsCurrency) {
    const QString received = invoice("DF", 5'000);
    const QString in_euros = invoice("OE", 100, 25);
    entry.choose_invoice(stored(received));
    // A received invoice is paid out of the account, hence the minus.
    EXPECT_EQ(entry.banka[CASPLM], -5'000);
    EXPECT_EQ(entry.banka[ADRPL], "Novák");
    entry.choose_invoice(stored(in_euros));
    // On the crown account an invoice in euros proposes no amount. On BE the same invoice proposes
    // 100, which at 25 makes 2 500 crowns.
    EXPECT_EQ(entry.banka[CASPLM], 0);

    entry.novy_radek("BE");
    entry.choose_invoice(stored(in_euros));
    EXPECT_EQ(entry.banka[CASPLM], 100);
    EXPECT_EQ(entry.banka[CASPL], 2'500);
    const RecordNumber from = next_line();
    ASSERT_EQ(entry.uloz(), Saved);
    EXPECT_THAT(journal(from), ElementsAre("22110 MD 2500", "31110 Dal 2500"));
    EXPECT_TRUE(stored(in_euros)[FAKTURY::ZRUFA]);
    EXPECT_EQ(items().back()[ZBYPLM], 0);
}

TEST_F(BankEntryTest, AForeignAccountKeepsTheTypedRateForItsNextItem) {
    entry.novy_radek("BE");
    EXPECT_EQ(entry.banka[KURSPL], 25);
    entry.banka.set(KURSPL, 25.1_d);
    type(payment_type::universal, 10);
    EXPECT_EQ(entry.banka[CASPL], 251);
    ASSERT_EQ(entry.uloz(), Saved);
    EXPECT_EQ(entry.banka[KURSPL], 25.1_d);
    // The typed rate lasts while the entry stays on BE; going to B1 and back brings the 25 again.
    entry.novy_radek("B1");
    entry.novy_radek("BE");
    EXPECT_EQ(entry.banka[KURSPL], 25);
}

TEST_F(BankEntryTest, EntryKeepsToThePermittedAccounts) {
    grant_only({{Right::BankEntry, Access::Allowed}});
    station.osecurity.set_list(Right::BankEntry, "BE");
    // A new entry is needed, since the fixture's one was built before the rights were narrowed.
    BankEntry limited(kh);
    EXPECT_EQ(limited.banka[BANPL], "BE");
    limited.novy_radek("B1");
    EXPECT_EQ(limited.banka[BANPL], "BE");

    // Setting BANPL directly goes round novy_radek(), which has just kept the entry on BE. The
    // save must therefore check the account itself.
    limited.banka.set(BANPL, "B1").set(CASPLM, 10);
    EXPECT_EQ(limited.uloz(), Refused);
    EXPECT_EQ(prompts.last_text(), "Vyberte bankovní účet.\n\n(Hlavní účet lze zadat v informacích o firmě.)");
    EXPECT_TRUE(items().empty());
}

TEST_F(BankEntryTest, WithoutAnyAccountEverySaveIsRefused) {
    kh.table(UCTYB::table).remove_where({});
    BankEntry without(kh);
    without.banka.set(TYPPL, payment_type::universal).set(CASPLM, 10);
    EXPECT_EQ(without.uloz(), Refused);
    EXPECT_EQ(prompts.last_text(), "Vyberte bankovní účet.\n\n(Hlavní účet lze zadat v informacích o firmě.)");
    EXPECT_TRUE(items().empty());
}

TEST_F(BankEntryTest, APairingWhoseDifferenceDialogIsCancelledStoresNothing) {
    const QString issued = invoice("OF", 5'000);
    entry.choose_invoice(stored(issued));
    // 4 000 against an invoice of 5 000 leaves a difference of 1 000 to be decided. With the
    // dialog cancelled, the typed amount and the chosen invoice both stay in the entry, so the
    // user can go on from there.
    entry.banka.set(CASPLM, 4'000);
    EXPECT_EQ(entry.uloz(), Refused);
    EXPECT_TRUE(items().empty());
    EXPECT_EQ(stored(issued)[FAKTURY::ZBYFA], 5'000);
    EXPECT_EQ(entry.banka[CASPLM], 4'000);
    EXPECT_EQ(entry.paid_invoice().value()[FAKTURY::ID], issued);
}

TEST_F(BankEntryTest, ARefusedLockOrAMissingAmountKeepsWhatWasTypedAndWritesNothing) {
    EXPECT_EQ(entry.uloz(), NoAmount);
    EXPECT_EQ(prompts.last_text(), "Platba nemá zadanou částku.");
    type(payment_type::universal, 100);
    entry.banka.set(ADRPL, "Vklad");
    const auto other = second_station();
    // The other station holds the table until `held` goes out of scope at the end of the test, so
    // this save cannot get its lock.
    const Lock held = other->kh.z_flock(PLATBY::table);
    EXPECT_EQ(entry.uloz(), Refused);
    EXPECT_EQ(entry.banka[CASPLM], 100);
    EXPECT_EQ(entry.banka[ADRPL], "Vklad");
    EXPECT_TRUE(items().empty());
    EXPECT_EQ(account("B1")[UCTYB::ZUSTUC], 0);
}

TEST_F(BankEntryTest, ADateInALaterPeriodTakesTheItemThere) {
    EXPECT_TRUE(entry.date_fits());
    entry.banka.set(DATPL, Date(2014, 3, 5));
    EXPECT_FALSE(entry.date_fits());
    type(payment_type::universal, 10);
    ASSERT_EQ(entry.uloz(), Saved);
    // The period comes from the date typed, 5 March 2014, and not from the entry period 201401.
    EXPECT_EQ(items().back()[OBDPL], 201403);
    // The next item is dated in the entry period again.
    EXPECT_EQ(entry.banka[DATPL], Date(2014, 1, 31));
    EXPECT_EQ(entry.banka[OBDPL], 201401);
}

}
}
