/*
 * Posts, lists and pairs payments that are already stored, with the same assertions for cash and
 * bank. The test parameter selects a PaymentBook, whose members supply the table, fields and
 * messages, so the bodies seldom need to branch. `dialogs->part` stands for the amount the user
 * types when posting a part, and an empty value for a cancel. The cash tests at the end add cases
 * with a foreign remainder and a tax document.
 */
#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "posting/deferred_posting.h"
#include "posting/payment_list.h"
#include "posting/posting_proposal.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using testing::ElementsAre;

/// The actions on stored payments, run for the cash book and for the bank book alike.
struct PaymentActionsTest : PostingTest, testing::WithParamInterface<bool> {
    bool is_bank() const { return GetParam(); }
    const PaymentBook& book() const { return is_bank() ? bank_book : cash_book; }
    QString payment(const Decimal& amount) { return is_bank() ? bank(amount) : cash(amount); }
    // The payment is loaded afresh for each posting, so the action starts from the stored row and
    // not from a copy a test may hold.
    bool post(const QString& id, bool part) { return oductovat(kh, *load_payment(id), part); }
    Amounts left(const QString& id) { return book().remainder.of(stored(id)); }
    bool settled(const QString& id) { return stored(id)[book().remainder.is_settled]; }
    void move_to_unit(const QString& id, const QString& unit) {
        change(book().table, book().id, id, [&](Row& row) { row.set(book().unit, unit); });
    }
};

INSTANTIATE_TEST_SUITE_P(Books, PaymentActionsTest, testing::Values(false, true),
                         [](const auto& info) { return info.param ? "bank" : "cash"; });

TEST_P(PaymentActionsTest, PostsTheWholeOrAPartWithThePaymentsSign) {
    const struct {
        int amount;
        std::optional<int> part;
        int left;
    } cases[] = {{1'000, std::nullopt, 0}, {1'000, 400, 600}, {-1'000, -400, -600}, {1'000, 1'200, -200}};
    // A part carries the payment's sign: -1000 less -400 leaves -600. A part above the remainder
    // is accepted and turns it over, 1000 - 1200 = -200, and such a payment does not count as
    // settled.
    for (const auto& [amount, part, rest] : cases) {
        const QString id = payment(amount);
        dialogs->part = part ? std::optional(Amounts::domestic(*part)) : std::nullopt;
        EXPECT_TRUE(post(id, part.has_value()));
        EXPECT_EQ(left(id), Amounts::domestic(rest)) << amount << " " << part.value_or(0);
        EXPECT_EQ(settled(id), rest == 0);
    }
    EXPECT_TRUE(books_are_true(kh));
}

TEST_P(PaymentActionsTest, NothingIsWrittenForAPaymentWithoutItsUnitOrAfterACancel) {
    const QString id = payment(500);
    const RecordNumber journal = next_line();
    dialogs->part = std::nullopt;
    EXPECT_FALSE(post(id, true));

    // No unit has the code XX, so even posting the whole, which asks for no amount, must stop. The
    // unchanged next line number proves that neither attempt reached the journal.
    move_to_unit(id, "XX");
    EXPECT_FALSE(post(id, false));
    EXPECT_EQ(prompts.last_text(), book().unknown_unit_message);
    EXPECT_EQ(left(id), Amounts::domestic(500));
    EXPECT_EQ(next_line(), journal);
}

TEST_P(PaymentActionsTest, TheListOffersWhatThePaymentAndTheUsersRightAllow) {
    const Row open = stored(payment(300));
    // The flag is set on a copy in memory, while the stored payment stays open.
    Row settled_row = open;
    settled_row.set(book().remainder.is_settled, true);
    using enum payment_list::PostingAction;
    // The list of all, and the list of open payments; a choice is asked only where neither rule decides.
    EXPECT_EQ(payment_list::posting_action(kh, book(), settled_row, false, false), Show);
    EXPECT_EQ(payment_list::posting_action(kh, book(), open, true, false), Post);
    // The remaining two calls reach the question. Answer 1 leads to Post, and closing the question
    // without a choice gives None, even for a settled row.
    prompts.will_choose(1);
    EXPECT_EQ(payment_list::posting_action(kh, book(), open, false, false), Post);
    prompts.will_choose(std::nullopt);
    EXPECT_EQ(payment_list::posting_action(kh, book(), settled_row, true, true), None);

    EXPECT_TRUE(payment_list::may_settle(book(), open));
    EXPECT_FALSE(payment_list::may_settle(book(), settled_row));
    EXPECT_FALSE(payment_list::is_still_open(kh, book(), settled_row));
    EXPECT_EQ(prompts.last_text(), "Platba je již odúčtovaná.");
}

TEST_P(PaymentActionsTest, APaymentPairsOnlyAnInvoiceOfTheBooksPeriodWhenTheFirmSaysSo) {
    const QString id = payment(700);
    const Row issued = stored(invoice("OF", 700));
    // With DNEPAROVAT on, moving DOBDO to 201402 alone makes the periods differ, so pairing is
    // refused. It is allowed once the payment book's own period is 201402 too.
    change_firm(kh.dod().set(DOD::DNEPAROVAT, true).set(DOD::DOBDO, 201402));
    EXPECT_FALSE(payment_list::may_pair(kh, book(), issued));
    // pair_with is refused just as may_pair is, so the rule holds even when a caller has not asked
    // first.
    EXPECT_FALSE(payment_list::pair_with(kh, *load_payment(id), issued));
    EXPECT_FALSE(payment_list::pair_with(kh, *load_payment(id), std::nullopt));

    change_firm(kh.dod().set(book().firm_period, 201402));
    EXPECT_TRUE(payment_list::pair_with(kh, *load_payment(id), issued));
    EXPECT_TRUE(settled(id));
    EXPECT_TRUE(books_are_true(kh));
}

TEST_P(PaymentActionsTest, TheProposalFollowsTheAmountAndKeepsTheUsersCounterAccountOnItsSide) {
    const std::unique_ptr<Payment> typed = load_payment(payment(100));
    PostingProposal proposal(kh, *typed);
    // A bank item has one signed amount, whereas cash keeps receipt and expense apart, in crowns
    // and in currency: -150 becomes receipt 0 and expense 150. The proposal learns of the change
    // through follow, so that call has to come last.
    const auto set_amount = [&](int amount) {
        if (is_bank())
            typed->row.set(PLATBY::CASPL, amount);
        else
            for (const auto& [receipt, expense] :
                 {std::pair(POKLADNA::CASPOP, POKLADNA::CASPOV), std::pair(POKLADNA::CASPOPM, POKLADNA::CASPOVM)})
                typed->row.set(receipt, std::max(amount, 0)).set(expense, std::max(-amount, 0));
        proposal.follow({});
    };
    const QString own = QString::number(book().find_unit(kh, typed->row).value()[book().unit_account]);
    proposal.propose(Assignment{60400});
    set_amount(150);
    EXPECT_THAT(as_text(typed->doklad), ElementsAre(own + " MD 150", "60400 Dal 150"));
    // When the sign turns, the unit's own account moves to the credit side, but 60400 was chosen
    // for a receipt and must not be carried over to the expense.
    set_amount(-150);
    EXPECT_THAT(as_text(typed->doklad).first(), own + " Dal 150");
    EXPECT_NE(as_text(typed->doklad).last(), "60400 MD 150") << "the counter-account of a receipt";

    // Once dropped, the proposal stays away: a later change of amount must not bring its lines
    // back.
    proposal.drop();
    set_amount(80);
    EXPECT_FALSE(proposal.is_made());
    EXPECT_TRUE(as_text(typed->doklad).isEmpty());
}

using CashPaymentTest = PostingTest;

TEST_F(CashPaymentTest, AForeignPaymentIsSettledOnlyWhenBothRemaindersAreNil) {
    const QString id = cash(100, 25);
    // The crowns are used up, 100 * 25 = 2500, but one of the 100 currency units is left, and that
    // alone keeps the payment open.
    dialogs->part = Amounts{2'500, 99};
    EXPECT_TRUE(oductovat(kh, *load_payment(id), true));
    EXPECT_EQ(cash_book.remainder.of(stored(id)), (Amounts{0, 1}));
    EXPECT_FALSE(stored(id)[POKLADNA::ZRUPO]);
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(CashPaymentTest, ATaxDocumentIsPostedWholeWithoutAsking) {
    Pokladna document(kh);
    fill(document, 121);
    document.set(POKLADNA::TYPPO, payment_type::tax_document)
        .set(POKLADNA::DDDPO, "B6")
        .set(POKLADNA::CASPO2, 100)
        .set(POKLADNA::DANPO2, 21);
    ASSERT_TRUE(document.uloz());
    // A part of 50 is scripted and requested, yet the document of 100 + 21 = 121 must be posted
    // whole, so the script has to go unused.
    dialogs->part = Amounts::domestic(50);
    EXPECT_TRUE(oductovat(kh, document, true));
    EXPECT_EQ(cash_book.remainder.of(stored(document.id())), Amounts{});
    EXPECT_TRUE(books_are_true(kh));
}

}
}
