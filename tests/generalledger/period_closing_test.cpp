/*
 * Checks the closing of a period in the cash, bank and received-invoice books. Closing a cash or
 * bank period posts what remains of each document against an account for unidentified payments,
 * locks the document and its lines, and moves the period on. The tests set up documents and
 * settings, press the closing, and then compare the journal, the documents and the firm's periods.
 * A refused or failed closing must leave all of these as they were.
 */
#include "dictionary/operace.h"
#include "dictionary/pokl.h"
#include "dictionary/uctyb.h"
#include "generalledger/period_closing.h"
#include "generalledger/report_card.h"
#include "ledger_fixture.h"

namespace vorn {
namespace {

using testing::ElementsAre;

struct Closing : LedgerFixture {
    // The whole amount is also the remainder, so nothing of it counts as assigned yet. The sign
    // picks the column, received or paid out, and the column itself holds the absolute value.
    Row cash(const QString& id, int period, Decimal amount, const QString& desk = "P1") {
        using namespace POKLADNA;
        return add(table, {{ID, id},
                           {OZNPO, desk},
                           {OBDPO, period},
                           {ANUPO, 21100},
                           {ZBYPO, amount},
                           {amount > 0 ? CASPOP : CASPOV, amount.abs()}});
    }
    void change_desk(const Field<int>& field, int value) {
        kh.table(POKL::table).update(kh.table(POKL::table).first()->set(field, value));
    }
    QStringList journal() {
        using namespace HLAKNIF;
        return lines(kh.table(table), {OBDOBI, UCET, MD, DAL, ZAMK});
    }
    QStringList documents() { return lines(kh.table(POKLADNA::table), {POKLADNA::ANUPO, POKLADNA::STAPO}); }
};

TEST_F(Closing, CashRemaindersGoToTheAccountsOfUnidentifiedPayments) {
    cash("P1", 201401, 1000);
    cash("P2", 201401, -400);
    cash("P3", 201402, 5);
    PeriodClosing closing(kh, JournalBook::Cash);
    ASSERT_TRUE(closing.close_posting_period());

    // A positive remainder is debited to the cash account and credited to 37990; a negative one is
    // credited to cash and debited to 37890. The document of 201402 is not touched yet.
    EXPECT_THAT(journal(), ElementsAre("201401 21100 1000 0 Ano", "201401 37990 0 1000 Ano", "201401 21100 0 400 Ano",
                                       "201401 37890 400 0 Ano"));
    EXPECT_THAT(documents(), ElementsAre("37990 Ano", "37890 Ano", "21100 Ne"));
    EXPECT_THAT(lines(kh.table(DOD::table), {DOD::DOBD, DOD::DOBDP, DOD::DOBDP_POR, DOD::DOBDZP}),
                ElementsAre("201401 201402 201402 201401"));

    // The same object moves on to the new period after a closing, so it can be pressed again
    // without being rebuilt.
    EXPECT_EQ(closing.uobd(), 201402);
    ASSERT_TRUE(closing.close_posting_period());
    EXPECT_EQ(kh.dod()[DOD::DOBDP], 201403) << "the next press closes the next period";
    EXPECT_THAT(documents(), ElementsAre("37990 Ano", "37890 Ano", "37990 Ano"));
    ASSERT_TRUE(PeriodClosing(kh, JournalBook::Cash).close_posting_period());
    // Two lines for each of the three documents make six, and the third closing adds none.
    EXPECT_EQ(journal().size(), 6) << "a document goes through one closing only";
}

TEST_F(Closing, ABankItemIsClosedLikeACashDocument) {
    using namespace PLATBY;
    add(table, {{ID, "B1"}, {BANPL, "B1"}, {OBDPL, 201401}, {ANUPL, 22100}, {CASPL, -70}, {ZBYPL, -50}});
    ASSERT_TRUE(PeriodClosing(kh, JournalBook::Bank).close_posting_period());
    // The remainder of 50 is posted, not the full payment of 70.
    EXPECT_THAT(journal(), ElementsAre("201401 22100 0 50 Ano", "201401 37890 50 0 Ano"));
    EXPECT_THAT(lines(kh.table(OPERACE::table), {OPERACE::POPIS}), ElementsAre("Banka - uzávěrka"));
}

TEST_F(Closing, AClosedBankItemAgreesWithTheLedgerAndAnAccountWithoutTheUnidentifiedOneIsNotClosed) {
    using namespace PLATBY;
    add(table, {{ID, "B0000000001"}, {BANPL, "B1"}, {OBDPL, 201401}, {ANUPL, 22100}, {CASPL, -70}, {ZBYPL, -50}},
        {{CVUPL, 1'001}});
    // The 20 already assigned is in the journal, which together with the remainder of 50 makes up
    // the payment of 70. This is what lets the check at the end find no difference.
    post(201401, 22100, 0, 20, {{HLAKNIF::DTYP, "BA"}, {HLAKNIF::DID, "B0000000001"}});
    post(201401, 51800, 20, 0, {{HLAKNIF::DTYP, "BA"}, {HLAKNIF::DID, "B0000000001"}});
    Table& accounts = kh.table(UCTYB::table);
    accounts.update(accounts.first()->set(UCTYB::STAUCD, 0));
    EXPECT_FALSE(PeriodClosing(kh, JournalBook::Bank).close_posting_period());
    EXPECT_TRUE(prompts.has_shown("Bankovní účet B1"));
    // The refusal comes before anything is written: just the two lines posted above are there.
    EXPECT_EQ(journal().size(), 2);

    accounts.update(accounts.first()->set(UCTYB::STAUCD, 37890));
    ASSERT_TRUE(PeriodClosing(kh, JournalBook::Bank).close_posting_period());
    EXPECT_THAT(journal().mid(2), ElementsAre("201401 22100 0 50 Ano", "201401 37890 50 0 Ano"));
    EXPECT_TRUE(check_bank_account(kh, "B1").is_empty());
}

TEST_F(Closing, NothingIsPostedToAccountZero) {
    // One missing account is enough to stop the desk, so neither of the two documents is posted.
    change_desk(POKL::STAPOV, 0);
    cash("P1", 201401, 1000);
    cash("P2", 201401, -400);
    EXPECT_FALSE(PeriodClosing(kh, JournalBook::Cash).close_posting_period());
    EXPECT_TRUE(prompts.has_shown("Pokladna P1"));
    EXPECT_THAT(journal(), testing::IsEmpty());
    EXPECT_EQ(kh.dod()[DOD::DOBDP], 201401);
}

TEST_F(Closing, AFailurePartWayLeavesNothingBehind) {
    cash("P1", 201401, 1000);
    const Row second = cash("P2", 201401, 20);
    PeriodClosing closing(kh, JournalBook::Cash);
    const auto other = second_station();
    // The lock is on the second document, leaving the first one free to be closed before the
    // failure. The lock is declared after the station that holds it and is thus released before
    // that station goes away.
    const Lock held = other->kh.table(POKLADNA::table).lock_record(second.number());

    EXPECT_ANY_THROW(closing.close_posting_period());
    EXPECT_THAT(journal(), testing::IsEmpty());
    EXPECT_THAT(documents(), ElementsAre("21100 Ne", "21100 Ne"));
    EXPECT_EQ(kh.dod()[DOD::DOBDP], 201401);
}

TEST_F(Closing, EachDeskMayKeepItsOwnPeriod) {
    change_firm(kh.dod().set(DOD::DOBDJP, true));
    add(POKL::table, {{POKL::DRUPO, "P2"}});
    cash("P1", 201401, 10);
    cash("P2", 201401, 20, "P2");
    post(201401, 21100, 1, 1, {{HLAKNIF::DTYP, "PO"}, {HLAKNIF::DID, "P2"}});
    PeriodClosing closing(kh, JournalBook::Cash);
    // Desks with their own periods are closed one by one as ticked in units(); only the first is
    // ticked here.
    closing.units().update(closing.units().read(1).set(PUZAV::UZAVRIT, true));
    ASSERT_TRUE(closing.close_posting_period());

    // The desk's own period moves while the firm's stays at 201401. P2 keeps its period, and the
    // line posted for it stays unlocked.
    EXPECT_THAT(lines(kh.table(POKL::table), {POKL::OBDJP}), ElementsAre("201402", "201401"));
    EXPECT_EQ(kh.dod()[DOD::DOBDP], 201401);
    EXPECT_THAT(journal(), ElementsAre("201401 21100 1 1 Ne", "201401 21100 10 0 Ano", "201401 37990 0 10 Ano"));
}

TEST_F(Closing, TheEntryPeriodRunsAtMostOneMonthAhead) {
    change_firm(kh.dod().set(DOD::DPOKL_POR, true));
    for (int attempt = 0; attempt < 2; ++attempt)
        ASSERT_TRUE(PeriodClosing(kh, JournalBook::Cash).close_entry_period());
    // The second press also succeeds but moves nothing: the entry period stays at 201402, one
    // month after the posting period 201401.
    EXPECT_THAT(lines(kh.table(DOD::table), {DOD::DOBDP, DOD::DOBDP_POR}), ElementsAre("201401 201402"));
}

TEST_F(Closing, AnInvoiceBookClosesOnlyWhenItsPeriodIsPosted) {
    using namespace FAKTURY;
    change_firm(kh.dod().set(DOD::DOBDD, 201412));
    // An advance invoice does not hold up the closing: it stays in 201412 unposted, and the
    // closing still succeeds once the ordinary invoice has moved.
    add(table, {{SMEFA, "D"}, {DRUFA, "DF"}, {OBDFA, 201412}, {ZALOHOVA, true}});
    Row invoice = add(table, {{SMEFA, "D"}, {DRUFA, "DF"}, {OBDFA, 201412}});
    PeriodClosing closing(kh, JournalBook::Received);
    EXPECT_FALSE(closing.close_posting_period());
    EXPECT_EQ(prompts.last_text(),
              "V uzavíraném období nebyly zaúčtovány všechny faktury.\nUzávěrka nemohla být provedena.");

    kh.table(table).update(invoice.set(OBDFA, 201501));
    EXPECT_TRUE(closing.close_posting_period());
    // After December comes January of the next year, not a thirteenth month, which takes the book
    // past the firm's year.
    EXPECT_EQ(closing.uobd(), 201501);
    EXPECT_TRUE(closing.is_ahead_of_firm());
}

}
}
