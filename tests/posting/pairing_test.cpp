/*
 * Pairs payments with invoices, undoes pairings, writes invoices off and offsets them, then
 * compares journal lines, remainders and prompts with the expected ones. A test stores documents
 * through the fixture, scripts the user's decisions in `dialogs` and `prompts`, runs the action
 * and reads the rows back. The scripts must be in place first, because the questions are answered
 * while the action runs. Some tests keep an older copy of a row or open a second station, to show
 * what happens when data change between reading and saving. The books are checked again when a
 * test ends.
 */
#include "dictionary/operace.h"
#include "dictionary/plafa.h"
#include "dictionary/zapoc_fa.h"
#include "posting/zapocet.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using testing::ElementsAre;
using enum PlaFa::Volba;

struct PairingTest : PostingTest {
    void TearDown() override { EXPECT_TRUE(books_are_true(kh)); }

    Amounts left_of(const QString& id) {
        // The row itself tells its kind: one with the field SMEFA is measured as an invoice, any
        // other goes to the cash or bank book that PaymentBook::of picks. Callers can thus pass
        // either id.
        const Row row = stored(id);
        return row.has_field(FAKTURY::SMEFA) ? invoice_remainder.of(row) : PaymentBook::of(row).remainder.of(row);
    }
    /// The journal lines that the pairing adds.
    QStringList lines_of_pairing(const QString& payment_id, const QString& invoice_id) {
        // Taken before the pairing, so lines posted earlier, also by the documents created in the
        // caller's arguments, stay out of the result.
        const RecordNumber from = next_line();
        EXPECT_TRUE(pair(payment_id, invoice_id));
        return journal(from);
    }
    void user_chooses(PlaFa::Volba choice, int account = 0) {
        // The choice is captured by value because the function runs later, when the pairing asks.
        // With account 0 the pairing keeps the difference account it already has.
        dialogs->decide_difference = [=](PlaFa& pairing) {
            pairing.choose(choice);
            if (account != 0)
                pairing.difference_account = {account};
        };
    }
};

TEST_F(PairingTest, WithinTheToleranceTheDifferenceIsRounding) {
    const QString issued = invoice("OF", 1000);
    const QString receipt = bank(1000.40_d);
    // The surplus of 0.40 goes to 54810 as a negative debit, so both sides agree: 1000.4 - 0.4 =
    // 1000. No decision is scripted, since a difference this small needs none.
    EXPECT_THAT(lines_of_pairing(receipt, issued), ElementsAre("22100 MD 1000.4", "31100 Dal 1000", "54810 MD -0.4"));
    EXPECT_TRUE(stored(issued)[FAKTURY::ZRUFA]);
    EXPECT_EQ(stored(issued)[FAKTURY::CVUFA], 5001);
    EXPECT_EQ(stored(receipt)[PLATBY::TYPPL], payment_type::invoice);
    EXPECT_EQ(stored(receipt)[PLATBY::DRFPL], "OF");
}

TEST_F(PairingTest, TheUserDecidesWhereALargerDifferenceStays) {
    struct Case {
        PlaFa::Volba choice;
        int on_payment, on_invoice;
        QStringList lines;
    };
    // An expense of 1000 meets an invoice of 1200. Either 1000 is paired and the invoice keeps
    // 200, or 1200 is paired and the payment goes past zero, -1000 + 1200 = 200, or both close and
    // the missing 200 is posted to 64800.
    for (const Case& c : {Case{LeaveOnInvoice, 0, 200, {"21100 Dal 1000", "32100 MD 1000"}},
                          {LeaveOnPayment, 200, 0, {"21100 Dal 1200", "32100 MD 1200"}},
                          {PostToAccount, 0, 0, {"21100 Dal 1000", "32100 MD 1200", "64800 Dal 200"}}}) {
        const QString received = invoice("DF", 1200);
        const QString expense = cash(-1000);
        user_chooses(c.choice, 64800);
        EXPECT_EQ(lines_of_pairing(expense, received), c.lines);
        EXPECT_EQ(left_of(expense).crowns, c.on_payment);
        EXPECT_EQ(left_of(received).crowns, c.on_invoice);
    }
}

TEST_F(PairingTest, ExchangeDifferencesGoToTheirAccountsOrToRounding) {
    EXPECT_THAT(lines_of_pairing(cash(100, 26), invoice("OE", 100, 25)),
                ElementsAre("21100 MD 2600", "31110 Dal 2500", "66300 Dal 100"));

    user_chooses(LeaveOnInvoice);
    const QString partly_paid = invoice("OE", 1200, 25);
    // The invoice is reduced at its own rate and the cash is valued at the payment's: 1000 * 25 =
    // 25000 against 1000 * 24.5 = 24500, a loss of 500. The 200 units left keep the rate 25, which
    // gives 5000 crowns.
    EXPECT_THAT(lines_of_pairing(cash(1000, 24.5_d), partly_paid),
                ElementsAre("21100 MD 24500", "31110 Dal 25000", "56300 MD 500"));
    EXPECT_EQ(left_of(partly_paid), (Amounts{5000, 200}));

    const QString paid_in_crowns = invoice("DE", 150, 25);
    // A payment in crowns is converted at the invoice's rate: 2500 / 25 = 100 units, so 50 units
    // or 1250 crowns stay open and no exchange difference arises.
    EXPECT_THAT(lines_of_pairing(bank(-2500), paid_in_crowns), ElementsAre("22100 Dal 2500", "32110 MD 2500"));
    EXPECT_EQ(left_of(paid_in_crowns), (Amounts{1250, 50}));

    // With UCETKR_V at zero the exchange gain has no account of its own and falls back to 54810 as
    // a negative debit: 2500 - 100 = 2400, the amount paid out.
    change_firm(kh.dod().set(DOD::UCETKR_V, 0));
    EXPECT_THAT(lines_of_pairing(cash(-100, 24), invoice("DE", 150, 25)),
                ElementsAre("21100 Dal 2400", "32110 MD 2500", "54810 MD -100"));
}

TEST_F(PairingTest, AChosenAccountHoldsForOnePairingOnly) {
    PlaFa pairing(kh);
    const auto load = [&](const Decimal& paid) {
        pairing.nacti_platby(stored(bank(paid)));
        pairing.nacti_faktury(stored(invoice("OF", 1000)));
    };
    load(900);
    user_chooses(PostToAccount, 54800);
    ASSERT_TRUE(pairing.ulozit(pairing.dotaz()));

    // The same object is loaded again, and the 54800 chosen before must not survive. The 0.5
    // missing from 999.5 goes to 54810, this time through nastav_rozdil, without the user's
    // decision.
    load(999.5_d);
    pairing.nastav_rozdil();
    ASSERT_TRUE(pairing.ulozit(zamkni_hkf(kh)));
    EXPECT_EQ(journal().last(), "54810 MD 0.5");
}

TEST_F(PairingTest, NothingIsSavedWhenCancelledOrRefusedOrOvertaken) {
    const QString issued = invoice("OF", 1000);
    Pokladna receipt(kh);
    fill(receipt, 400);
    EXPECT_FALSE(receipt.sparovat(stored(issued)));
    user_chooses(PostToAccount, 12);
    EXPECT_FALSE(receipt.sparovat(stored(issued)));
    EXPECT_EQ(prompts.last_text(), "Neexistující účet 00012");

    // This copy dates from before the bank payment settled the invoice. Pairing with it later has
    // to notice the change and ask, and the answer No must end the save.
    const Row as_shown = stored(issued);
    ASSERT_TRUE(pair(bank(1000), issued));
    user_chooses(LeaveOnInvoice);
    prompts.will_answer(Answer::No, "byla mezitím uhrazena bankovní platbou B");
    EXPECT_FALSE(receipt.sparovat(as_shown));
    // The receipt is new and is stored together with its pairing, so three refusals leave no cash
    // document behind. The same object can still be paired afterwards, with an invoice of 400 that
    // it settles exactly.
    EXPECT_TRUE(kh.table(POKLADNA::table).is_empty());

    EXPECT_TRUE(receipt.sparovat(stored(invoice("OF", 400))));
    EXPECT_TRUE(receipt[POKLADNA::ZRUPO]);
}

TEST_F(PairingTest, AnInvoiceChosenAtTwoStationsIsPaidOnceUnlessTheSecondUserPaysItKnowingly) {
    const QString received = invoice("DF", 2'420);
    const Row chosen = stored(received);
    const auto other = second_station();
    // The second station gets dialogs of its own, so a decision scripted for one user cannot
    // answer a question put to the other.
    const auto other_dialogs = std::make_shared<ScriptedPostingDialogs>();
    other->station.plug<PostingDialogs>(other_dialogs);
    Pokladna here(kh);
    Pokladna there(other->kh);
    fill(here, -2'420);
    fill(there, -2'420);
    ASSERT_TRUE(here.sparovat(chosen));

    other->prompts.will_answer(Answer::No, "Faktura DF-1 (Novák) byla mezitím uhrazena pokladním dokladem P1-1 "
                                           "(15.01.2014 10:00:00).\nPři výběru faktury zbývalo uhradit 2 420,00 Kč, "
                                           "nyní zbývá 0,00 Kč.\n\nPřesto spárovat platbu s touto fakturou ?");
    EXPECT_FALSE(there.sparovat(chosen));
    EXPECT_EQ(left_of(received).crowns, 0);
    EXPECT_EQ(kh.table(POKLADNA::table).count(), 1);

    // Knowingly, the user decides on the invoice as it is now.
    other->prompts.will_answer(Answer::Yes, "Přesto spárovat platbu s touto fakturou ?");
    other_dialogs->decide_difference = [](PlaFa& pairing) {
        // After the answer Yes the pairing works with the invoice's present remainder, 0, and not
        // with the 2 420 in the row passed in. Leaving the difference on the payment then keeps
        // its whole -2 420 open.
        EXPECT_EQ(pairing.fa.zbyva.crowns, 0);
        pairing.choose(LeaveOnPayment);
    };
    EXPECT_TRUE(there.sparovat(chosen));
    EXPECT_EQ(left_of(received).crowns, 0);
    EXPECT_EQ(left_of(there.id()).crowns, -2'420);
}

TEST_F(PairingTest, AStoreWithoutQuestionsRefusesAnInvoicePaidSinceItWasRead) {
    const QString issued = invoice("OF", 1000);
    const Row chosen = stored(issued);
    const QString late = bank(1000);
    ASSERT_TRUE(pair(bank(1000), issued));

    PlaFa pairing(kh);
    pairing.nacti_platby(stored(late));
    pairing.nacti_faktury(chosen);
    // nastav_rozdil settles the difference without a dialog, so on this path nobody can confirm an
    // outdated invoice and the save has to refuse it.
    pairing.nastav_rozdil();
    EXPECT_FALSE(pairing.ulozit(zamkni_hkf(kh, {Book::Bank, Book::Invoices, Book::Pairings})));
    EXPECT_THAT(prompts.last_text().toStdString(), testing::HasSubstr("byla mezitím uhrazena bankovní platbou B"));
    EXPECT_EQ(left_of(issued).crowns, 0);
    EXPECT_EQ(left_of(late).crowns, 1000);
}

TEST_F(PairingTest, AStoreWithoutQuestionsRefusesAPaymentThatAnotherStationUsedSinceItWasRead) {
    const QString issued = invoice("OF", 1000), other_invoice = invoice("OF", 600);
    const QString item = bank(1000);
    PlaFa pairing(kh);
    pairing.nacti_platby(stored(item));
    pairing.nacti_faktury(stored(issued));
    pairing.nastav_rozdil();
    {
        // Inside this block the other station uses 600 of the item's 1000 while `pairing` still
        // holds the remainder it read. The save below must compare that with the stored 400 and
        // refuse, or the item would be spent twice.
        const auto other = second_station();
        const auto other_dialogs = std::make_shared<ScriptedPostingDialogs>();
        other_dialogs->decide_difference = [](PlaFa& there) { there.choose(LeaveOnPayment); };
        other->station.plug<PostingDialogs>(other_dialogs);
        Banka there(other->kh);
        ASSERT_TRUE(there.nacti(item));
        ASSERT_TRUE(there.sparovat(*other->kh.table(FAKTURY::table).find(FAKTURY::ID, other_invoice)));
    }
    ASSERT_EQ(left_of(item).crowns, 400);

    EXPECT_FALSE(pairing.ulozit(zamkni_hkf(kh, {Book::Bank, Book::Invoices, Book::Pairings})));
    EXPECT_EQ(prompts.last_text(), "Zbývající částku dokladu mezitím změnil jiný uživatel. Zaúčtování nebylo uloženo.");
    EXPECT_EQ(left_of(item).crowns, 400);
    EXPECT_EQ(left_of(issued).crowns, 1000);
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(PairingTest, UnpairingErasesInAnOpenPeriodAndReversesInAClosedOne) {
    const QString issued = invoice("OF", 1000);
    const QString receipt = bank(1000);
    ASSERT_TRUE(pair(receipt, issued));
    prompts.will_answer(Answer::No, "bankovní operace B1-5/001\nproti faktuře OF-1 ?");
    EXPECT_FALSE(load_payment(receipt)->rozparovat(issued));

    prompts.standing_answer = Answer::Yes;
    // In the open period the pairing's record is removed and the invoice's ZPUFA is cleared, which
    // lets the same two documents be paired again below.
    ASSERT_TRUE(load_payment(receipt)->rozparovat(issued));
    EXPECT_TRUE(kh.table(PLAFA::table).is_empty());
    EXPECT_EQ(kh.table(OPERACE::table).count(), 1);
    EXPECT_EQ(stored(issued)[FAKTURY::ZPUFA], "");

    ASSERT_TRUE(pair(receipt, issued));
    // The period moves on after the second pairing, so its lines can no longer be erased. The
    // reversal repeats their accounts and sides with a minus and is dated 201402.
    change_firm(kh.dod().set(DOD::DOBDB, 201402));
    const RecordNumber from = next_line();
    ASSERT_TRUE(load_payment(receipt)->rozparovat(issued));
    EXPECT_TRUE(prompts.has_shown("uloženo s mínusem"));
    EXPECT_THAT(journal(from), ElementsAre("22100 MD -1000", "31100 Dal -1000"));
    EXPECT_EQ(kh.table(HLAKNIF::table).read(from)[HLAKNIF::OBDOBI], 201402);
    EXPECT_EQ(left_of(issued).crowns, 1000);
}

TEST_F(PairingTest, AMatchedLineBlocksUnpairing) {
    const QString issued = invoice("OF", 1000);
    const QString receipt = cash(1000);
    ASSERT_TRUE(pair(receipt, issued));
    // One flagged journal line of the receipt is enough to block the unpairing, and the message
    // tells the user to undo that match first.
    change(HLAKNIF::table, HLAKNIF::DID, receipt, [](Row& line) { line.set(HLAKNIF::SPARID, true); });
    EXPECT_FALSE(load_payment(receipt)->rozparovat(issued));
    EXPECT_TRUE(prompts.has_shown("Nejdříve je rozpárujte."));
}

TEST_F(PairingTest, AReturnUndoesAWriteOffWithNegativeLines) {
    const QString received = invoice("DF", 1000);
    // Neither call may succeed yet: nothing has been written off that could be returned, and no
    // part has been scripted for the write-off.
    EXPECT_FALSE(vratit_do_salda(kh, received));
    EXPECT_FALSE(uctovat_saldo(kh, received, Extent::Part));

    dialogs->part = Amounts::domestic(400);
    ASSERT_TRUE(uctovat_saldo(kh, received, Extent::Part));
    EXPECT_EQ(left_of(received).crowns, 600);

    dialogs->decide_return = [](LedgerReturn&) {};
    EXPECT_FALSE(vratit_do_salda(kh, received));
    EXPECT_EQ(prompts.last_text(), "Chybné číslo účtu: 00000.");

    dialogs->decide_return = [](LedgerReturn& request) { request.counter = {39500}; };
    {
        Kh other(station);
        // The lock lives until the end of the block. The same return is refused while it is held
        // and succeeds right after.
        const Lock in_use = other.table(FAKTURY::table).lock_record(stored(received).number());
        EXPECT_FALSE(vratit_do_salda(kh, received));
        EXPECT_EQ(prompts.last_text(), "Nepodařilo se zamknout záznam faktury.");
    }
    ASSERT_TRUE(vratit_do_salda(kh, received));
    // Reading from record 3 shows the write-off directly followed by its return, so the refused
    // attempts in between added no lines.
    EXPECT_THAT(journal(3), ElementsAre("32100 MD 400", "39500 Dal 400", "32100 MD -400", "39500 Dal -400"));
    EXPECT_EQ(left_of(received).crowns, 1000);
}

TEST_F(PairingTest, AnAdvanceInvoiceLeavesAndReturnsWithoutPosting) {
    Faktura advance(kh);
    fill(advance, "OZ", 500);
    advance.set(FAKTURY::ZALOHOVA, true);
    ASSERT_TRUE(advance.book(zamkni_hkf(kh)));

    prompts.standing_answer = Answer::Yes;
    ASSERT_TRUE(uctovat_saldo(kh, advance.id(), Extent::Whole));
    EXPECT_TRUE(stored(advance.id())[FAKTURY::ZRUFA]);
    ASSERT_TRUE(vratit_do_salda(kh, advance.id()));
    EXPECT_EQ(left_of(advance.id()).crowns, 500);
    EXPECT_TRUE(journal().isEmpty());
}

TEST_F(PairingTest, AnOffsetHoldsItsTickedInvoicesAndPostsAsOneOperation) {
    const QStringList ids{invoice("OF", 300), invoice("OF", 50), invoice("DF", 500)};
    Zapocet offset(kh);
    for (const QString& id : ids)
        offset.pomzap.append(offset.offered(stored(id)).set(POMZAP::VYBERFA, true).set(POMZAP::ZAPOCFA, 300));
    ASSERT_TRUE(offset.uloz() && offset.nacti(offset.id()));
    EXPECT_EQ(kh.dod()[DOD::DCZAPOC], offset[ZAPOCTY::ZCISLO] + 1);

    // Unticking the second invoice and saving releases it: its ID_ZAPOC is emptied and two
    // ZAPOC_FA rows remain.
    offset.pomzap.update(offset.pomzap.read(2).set(POMZAP::VYBERFA, false));
    ASSERT_TRUE(offset.uloz() && offset.nacti(offset.id()));
    EXPECT_EQ(kh.table(ZAPOC_FA::table).count(), 2);
    EXPECT_EQ(stored(ids[1])[FAKTURY::ID_ZAPOC], "");
    EXPECT_EQ(stored(ids[2])[FAKTURY::Z_CASTKA], 300);

    for (const Row& item : offset.pomzap.rows()) {
        const Row invoice = stored(item[POMZAP::ID]);
        PlaFa pairing(kh);
        pairing.nacti_faktury(invoice);
        pairing.fa.snizit = Amounts::domestic(item[POMZAP::ZAPOCFA]);
        Doklad lines(kh);
        // A received invoice is debited and an issued one credited with 300, and pridej_rozdil
        // balances the entry on 39510. Over both invoices that account nets to zero, and the
        // shared offset id ties the 2 * 2 = 4 lines into one operation.
        lines.pridej_radek({invoice[FAKTURY::ANUFA]}, pairing.is_received_invoice() ? Side::Md : Side::Dal, 300);
        lines.pridej_rozdil({39510});
        ASSERT_TRUE(pairing.ulozit_offset(zamkni_hkf(kh), lines, offset.id()));
    }
    EXPECT_EQ(kh.table(HLAKNIF::table).find_all(HLAKNIF::ID_OPERACE, offset.id()).size(), 4u);
    EXPECT_EQ(left_of(ids[2]).crowns, 200);
}

}
}
