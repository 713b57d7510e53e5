/*
 * Takes foreign payment batches from open invoices to the bank's file and the marks on the
 * invoices, often with a second station paying, changing or locking in between. The usual path is
 * foreign() for the invoices, export_setting() for the target file, a ForeignOrders listing what
 * can be ordered, tick(), perhaps join(), and generuj(), which asks before writing the file and
 * again before marking. Answers are queued before generuj() runs, and prompts.while_shown lets a
 * test act while a question is open. The last test leaves payments aside and edits a fixed-width
 * layout.
 */
#include "payments/foreign_orders.h"

#include "dictionary/faktury.h"
#include "dictionary/fakturyr.h"
#include "dictionary/nastimp.h"
#include "payments/export_settings.h"
#include "payments/layout_editing.h"
#include "platform/base/code_page.h"
#include "platform/base/files.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using testing::HasSubstr;

struct ForeignOrdersTest : PostingTest {
    // Books the invoice first and then sets currency, partner and symbol on the stored row.
    // Partner 7 is common to the invoices made here, so a test can join them with orders.partner =
    // 7.
    QString foreign(const QString& kind, const Decimal& amount, const QString& currency = "EUR", qint64 symbol = 1) {
        const QString id = invoice(kind, amount, 25_d);
        change(FAKTURY::table, FAKTURY::ID, id, [&](Row& row) {
            row.set(FAKTURY::MENAFA, currency).set(FAKTURY::CFMFA, 7).set(FAKTURY::CISFA, symbol);
        });
        return id;
    }
    Row invoice_row(const QString& id) { return *kh.table(FAKTURY::table).find(FAKTURY::ID, id); }
    // The number counts within the batch's own list, not the invoice table, so it must be looked
    // up in the batch it is used with, and the invoice has to be offered there.
    RecordNumber row_of(ForeignOrders& orders, const QString& id) {
        return orders.list().find(PRIK_CM::ID, id).value().number();
    }
    void export_setting() {
        const int record = add_export_setting(kh);
        // The letters DDMM in the name give way to day and month: the tests find CM1501.TXT, for
        // 15 January, which agrees with the 140115 in the order's date field.
        store_export_setting(kh, kh.table(NASTIMP::table).read(record),
                             {"CM", int(ExportKind::MultiCashForeign), path(), "CMDDMM.TXT", "2600123468/2010"});
    }
};

TEST_F(ForeignOrdersTest, JoinsOnlyTheTargetsCurrencyAndListsEveryInvoiceOfTheJoin) {
    const QString first = foreign("DE", 100_d, "EUR", 11);
    const QString second = foreign("DE", 50_d, "EUR", 12);
    const QString dollars = foreign("DE", 30_d, "USD", 13);
    const QString refund = foreign("OE", -20_d, "EUR", 14);
    export_setting();
    ForeignOrders orders(kh);
    ASSERT_EQ(orders.list().count(), 4);
    // A refund booked as -20 is listed as 20 to pay, so the second join adds it: 150 + 20 = 170.
    EXPECT_EQ(orders.list().read(row_of(orders, refund))[PRIK_CM::ZBYFAM], 20_d);

    for (const QString& id : {first, second, dollars})
        orders.tick(row_of(orders, id));
    // The partner has to be set before join(). The target is in euros, so 100 + 50 come together
    // in its row, while the 30 dollars stay a payment of their own although they are ticked too.
    orders.partner = 7;
    orders.join();
    const Row joined = orders.list().read(row_of(orders, first));
    EXPECT_EQ(joined[PRIK_CM::ZBYFAM], 150_d);
    EXPECT_EQ(joined[PRIK_CM::PL_VSYMB], "INV.:11,12");
    // The list of a joined payment has one carriage return for each invoice, so counting them
    // counts the invoices.
    EXPECT_EQ(joined[PRIK_CM::PL_FAKTURY].count(u'\r'), 2);
    // An invoice taken into a join keeps its row but is flagged, and total() passes it over: 150 +
    // 30 = 180, where counting its 50 again would give 230.
    EXPECT_TRUE(orders.list().read(row_of(orders, second))[PRIK_CM::PL_HROMADNE]);
    EXPECT_FALSE(orders.list().read(row_of(orders, dollars))[PRIK_CM::PL_HROMADNE]);
    EXPECT_EQ(orders.total(), 180_d);

    // A second join takes the joined payment as its target and keeps its list.
    orders.tick(row_of(orders, refund));
    orders.join();
    EXPECT_EQ(orders.list().read(row_of(orders, first))[PRIK_CM::PL_FAKTURY].count(u'\r'), 3);

    // Two payments are left, 170 euros and 30 dollars; the 200 adds them up whatever their
    // currency.
    prompts.will_answer(Answer::Yes, "Počet připravených plateb: 2\nNa celkovou částku bez ohledu na měnu: 200,00")
        .will_answer(Answer::Yes, "Označit faktury jako uhrazené ?");
    EXPECT_TRUE(orders.generuj(1));
    const QString file = decode(read_file(path("CM1501.TXT")));
    EXPECT_TRUE(file.startsWith("\r\n:01:"));
    EXPECT_THAT(file.toStdString(), HasSubstr(":32A:140115EUR170,00"));
    for (const QString& id : {first, second, dollars, refund}) {
        EXPECT_TRUE(invoice_row(id)[FAKTURY::PLCFA]) << id.toStdString();
        // CPLFA holds the part of an invoice that was ordered. Beside a set PLCFA, 0 means that
        // the order covered everything still open.
        EXPECT_EQ(invoice_row(id)[FAKTURY::CPLFA], 0_d) << id.toStdString();
    }
    EXPECT_EQ(ForeignOrders(kh).list().count(), 0);
}

TEST_F(ForeignOrdersTest, AnInvoicePaidMeanwhileIsLeftOutOrOrderedForWhatIsStillOpenAlsoWithinAJoin) {
    const QString single = foreign("DE", 100_d, "EUR", 21);
    const QString partly = foreign("DE", 100_d, "EUR", 22), paid = foreign("DE", 60_d, "EUR", 23),
                  untouched = foreign("DE", 40_d, "EUR", 24);
    export_setting();
    ForeignOrders orders(kh);
    for (const QString& id : {single, partly, paid, untouched})
        orders.tick(row_of(orders, id));
    orders.partner = 7;
    // Takes the tick off this one row so that join() merges only the other three, 100 + 60 + 40 =
    // 200. Ticked again afterwards, it goes as a payment of its own, and both forms are tested in
    // one batch.
    orders.list().update(orders.list().read(row_of(orders, single)).set(PRIK_CM::ANO, "N"));
    orders.join();
    orders.tick(row_of(orders, single));
    {
        // The batch is already ticked and joined when these payments are made, so its rows hold
        // amounts that are out of date by the time generuj() runs.
        const auto other = second_station();
        const auto other_dialogs = std::make_shared<ScriptedPostingDialogs>();
        // A payment smaller than the invoice asks what to do with the difference; leaving it on
        // the invoice keeps the rest open, here 100 - 30 = 70.
        other_dialogs->decide_difference = [](PlaFa& pairing) { pairing.choose(PlaFa::Volba::LeaveOnInvoice); };
        other->station.plug<PostingDialogs>(other_dialogs);
        for (const auto& [id, euros] : {std::pair(single, 100_d), std::pair(paid, 60_d), std::pair(partly, 30_d)}) {
            Pokladna expense(other->kh);
            fill(expense, -euros, 25_d);
            ASSERT_TRUE(expense.sparovat(*other->kh.table(FAKTURY::table).find(FAKTURY::ID, id)));
        }
    }

    // The single payment drops out, and the join shrinks from 200 to 70 + 40 = 110, so one payment
    // is left and the question already names the new sum.
    prompts.will_answer(Answer::Yes, "Počet připravených plateb: 1\nNa celkovou částku bez ohledu na měnu: 110,00")
        .will_answer(Answer::Yes, "Označit faktury jako uhrazené ?");
    ASSERT_TRUE(orders.generuj(1)) << prompts.texts().join("\n").toStdString();
    const QString told = prompts.texts().join("\n");
    for (const QString& id : {single, paid})
        EXPECT_THAT(told.toStdString(), HasSubstr(("Faktura " + invoice_named(invoice_row(id)) +
                                                   " byla mezitím uhrazena pokladním dokladem")
                                                      .toStdString()));
    EXPECT_EQ(told.count("Faktura nebude zařazena do příkazu."), 2);
    EXPECT_THAT(told.toStdString(), HasSubstr(("Faktura " + invoice_named(invoice_row(partly)) +
                                               " měla k úhradě už jen 70,00 EUR: do příkazu byla zařazena na tuto "
                                               "částku.")
                                                  .toStdString()));
    const QString file = decode(read_file(path("CM1501.TXT")));
    EXPECT_THAT(file.toStdString(), HasSubstr("EUR110,00"));
    // Symbol 23 has to leave the remittance text along with its 60 euros, or the bank would be
    // told of an invoice that the sum does not cover.
    EXPECT_THAT(file.toStdString(), HasSubstr("INV.:22,24"));
    // Invoices left out of the file must not be marked as ordered, even though they were ticked.
    EXPECT_FALSE(invoice_row(single)[FAKTURY::PLCFA]);
    EXPECT_FALSE(invoice_row(paid)[FAKTURY::PLCFA]);
    for (const QString& id : {partly, untouched}) {
        EXPECT_TRUE(invoice_row(id)[FAKTURY::PLCFA]) << id.toStdString();
        // The 70 ordered for the second invoice are less than its original 100 but all that was
        // open, so it too counts as ordered in full.
        EXPECT_EQ(invoice_row(id)[FAKTURY::CPLFA], 0_d) << "ordered in full: " << id.toStdString();
    }
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(ForeignOrdersTest, AnInvoicePaidWhileTheFileIsAskedForIsReadAgainAndTheUserAskedAboutWhatIsLeft) {
    export_setting();
    struct Case {
        Decimal paid;
        QString asked_again;
        const char* in_file;
        bool marked;
        QString told;
    };
    // Both rounds start from 100 + 50 = 150. Paying 100 leaves only the other invoice, one payment
    // of 50; paying 40 leaves 60 + 50 = 110 in two payments.
    for (const Case& c : {Case{100, "Počet připravených plateb: 1\nNa celkovou částku bez ohledu na měnu: 50,00",
                               "EUR50,00", false, " byla mezitím uhrazena pokladním dokladem"},
                          Case{40, "Počet připravených plateb: 2\nNa celkovou částku bez ohledu na měnu: 110,00",
                               "EUR60,00", true, " měla k úhradě už jen 60,00 EUR: do příkazu byla zařazena"}}) {
        SCOPED_TRACE(c.paid.to_string().toStdString());
        const QString target = foreign("DE", 100_d, "EUR", 31), other_one = foreign("DE", 50_d, "EUR", 32);
        ForeignOrders orders(kh);
        for (const QString& id : {target, other_one})
            orders.tick(row_of(orders, id));
        const auto other = second_station();
        const auto other_dialogs = std::make_shared<ScriptedPostingDialogs>();
        other_dialogs->decide_difference = [](PlaFa& pairing) { pairing.choose(PlaFa::Volba::LeaveOnInvoice); };
        other->station.plug<PostingDialogs>(other_dialogs);
        // The question about the file comes up twice here, and the flag lets only the first one
        // trigger the payment. It is tested after the text, so that other messages do not use it
        // up.
        prompts.while_shown = [&, once = true](const Message& message) mutable {
            if (message.text.contains("Vytvořit soubor ?") && std::exchange(once, false)) {
                Pokladna expense(other->kh);
                fill(expense, -c.paid, 25_d);
                ASSERT_TRUE(expense.sparovat(*other->kh.table(FAKTURY::table).find(FAKTURY::ID, target)));
            }
        };
        // The first Yes agrees to a sum that has changed by the time it is given. The file may be
        // written only after a second Yes to the new sum.
        prompts.will_answer(Answer::Yes, "Počet připravených plateb: 2\nNa celkovou částku bez ohledu na měnu: 150,00")
            .will_answer(Answer::Yes, c.asked_again)
            .will_answer(Answer::Yes, "Označit faktury jako uhrazené ?");
        ASSERT_TRUE(orders.generuj(1)) << prompts.texts().join("\n").toStdString();
        // The handler refers to variables of this round, so it must be gone before they are.
        prompts.while_shown = {};
        EXPECT_TRUE(prompts.has_shown("Faktura " + invoice_named(invoice_row(target)) + c.told))
            << prompts.texts().join("\n").toStdString();
        const QString file = decode(read_file(path("CM1501.TXT")));
        EXPECT_THAT(file.toStdString(), HasSubstr(c.in_file));
        EXPECT_THAT(file.toStdString(), testing::Not(HasSubstr("EUR100,00")));
        EXPECT_EQ(invoice_row(target)[FAKTURY::PLCFA], c.marked);
        // 0 in both rounds for different reasons: the fully paid invoice was not ordered at all,
        // and the other was ordered for all of its remaining 60.
        EXPECT_EQ(invoice_row(target)[FAKTURY::CPLFA], 0_d);
        EXPECT_TRUE(invoice_row(other_one)[FAKTURY::PLCFA]);
        EXPECT_TRUE(books_are_true(kh));
        // Empties the collected messages, so that has_shown() in the next round cannot find one
        // from this round.
        prompts.take_texts();
    }
}

TEST_F(ForeignOrdersTest, AnInvoicePaidWhileTheMarkingIsAskedIsMarkedAsTheFileOrderedItAndTheUserToldToWithdraw) {
    export_setting();
    // Needed at this station as well, because the payment made before the batch is opened is
    // paired here and leaves a difference.
    dialogs->decide_difference = [](PlaFa& pairing) { pairing.choose(PlaFa::Volba::LeaveOnInvoice); };
    struct Case {
        const char* what;
        Decimal paid_before;    ///< here, before the batch is opened
        Decimal ordered;        ///< typed over what is offered; 0 keeps it
        bool joined;            ///< with another invoice of the partner
        Decimal paid_meanwhile; ///< at the other station, while the marking is asked
        Decimal ordered_part;   ///< CPLFA once marked
        bool told;
        Decimal offered_next; ///< 0 when it is not offered again
    };
    qint64 symbol = 40;
    // First: 100 ordered, nothing open any more, so the user is told. Second: 150 - 50 = 100
    // ordered within a join of 140, but only 70 open after the 30, so told again. Third: 60
    // ordered and 100 - 20 = 80 open, so the order still fits, nothing is said, and the unordered
    // 40 are offered next time.
    for (const Case& c : {Case{"paid in full", 0, 0, false, 100, 0, true, 0},
                          Case{"paid in part after an earlier payment, in a join", 50, 0, true, 30, 0, true, 0},
                          Case{"ordered in part and paid less than the rest", 0, 60, false, 20, 60, false, 40}}) {
        SCOPED_TRACE(c.what);
        // Raised by the earlier payment, so that 100 are open in each case when the batch is
        // opened.
        const QString target = foreign("DE", c.paid_before + 100, "EUR", ++symbol);
        const QString companion = foreign("DE", 40_d, "EUR", ++symbol);
        if (!c.paid_before.is_zero())
            ASSERT_TRUE(pair(cash(-c.paid_before, 25), target));
        // Held by pointer so that the batch can be ended by reset() below, before the next one is
        // opened in the same round.
        auto orders = std::make_unique<ForeignOrders>(kh);
        for (const QString& id : {target, companion})
            orders->tick(row_of(*orders, id));
        if (!c.ordered.is_zero()) {
            // The amount is lowered in the batch's row only; the invoice itself learns of it
            // through CPLFA once it is marked.
            Row row = orders->list().read(row_of(*orders, target));
            orders->list().update(row.set(PRIK_CM::ZBYFAM, c.ordered));
        }
        if (c.joined) {
            orders->partner = 7;
            orders->join();
        }
        const auto other = second_station();
        const auto other_dialogs = std::make_shared<ScriptedPostingDialogs>();
        other_dialogs->decide_difference = [](PlaFa& pairing) { pairing.choose(PlaFa::Volba::LeaveOnInvoice); };
        other->station.plug<PostingDialogs>(other_dialogs);
        // By the time this question is shown the file is already written. The payment can
        // therefore no longer change what was ordered, only what the user has to be told.
        prompts.while_shown = [&, once = true](const Message& message) mutable {
            if (message.text.contains("Označit faktury jako uhrazené ?") && std::exchange(once, false)) {
                Pokladna expense(other->kh);
                fill(expense, -c.paid_meanwhile, 25_d);
                ASSERT_TRUE(expense.sparovat(*other->kh.table(FAKTURY::table).find(FAKTURY::ID, target)));
            }
        };
        prompts.will_answer(Answer::Yes, "Vytvořit soubor ?").will_answer(Answer::Yes, "Označit faktury");
        ASSERT_TRUE(orders->generuj(1)) << prompts.texts().join("\n").toStdString();
        prompts.while_shown = {};
        orders.reset();

        // The mark follows the file and not the present balance: without it the invoice could be
        // ordered a second time while the first order is with the bank.
        EXPECT_TRUE(invoice_row(target)[FAKTURY::PLCFA]) << "its order stands";
        EXPECT_EQ(invoice_row(target)[FAKTURY::CPLFA], c.ordered_part);
        EXPECT_TRUE(invoice_row(companion)[FAKTURY::PLCFA]);
        // Keeps only the messages that speak of an order already in the file. When there are none
        // the result is empty, and the checks below compare with false.
        const QString told = prompts.texts().filter("Příkaz k její úhradě").join("");
        EXPECT_EQ(told.contains("Faktura " + invoice_named(invoice_row(target)) + " byla mezitím"), c.told)
            << prompts.texts().join("\n").toStdString();
        EXPECT_EQ(told.contains("Příkaz k její úhradě už je v souboru pro banku: než ho bance předáte, vyřaďte ho nebo "
                                "opravte, aby nebyla zaplacena dvakrát."),
                  c.told);
        EXPECT_FALSE(told.contains(invoice_named(invoice_row(companion))));
        ForeignOrders next(kh);
        const auto offered = next.list().find(PRIK_CM::ID, target);
        // An invoice missing from the new list counts as 0, which lets one column of the cases
        // cover both outcomes.
        EXPECT_EQ(offered ? (*offered)[PRIK_CM::ZBYFAM] : Decimal(), c.offered_next);
        EXPECT_TRUE(books_are_true(kh));
        prompts.take_texts();
    }
}

TEST_F(ForeignOrdersTest, AnInvoiceGoneWhileTheMarkingIsAskedIsNamed) {
    export_setting();
    const QString gone = foreign("DE", 100_d, "EUR", 51), kept = foreign("DE", 50_d, "EUR", 52);
    ForeignOrders orders(kh);
    for (const QString& id : {gone, kept})
        orders.tick(row_of(orders, id));
    // The invoice disappears between the writing of the file and the marking. The marking has to
    // name it by its symbol 51 and still go on to the other one, and generuj() reports success.
    prompts.while_shown = [&](const Message& message) {
        if (message.text.contains("Označit faktury jako uhrazené ?"))
            kh.table(FAKTURY::table).remove(invoice_row(gone));
    };
    prompts.will_answer(Answer::Yes, "Vytvořit soubor ?").will_answer(Answer::Yes, "Označit faktury");
    ASSERT_TRUE(orders.generuj(1));
    prompts.while_shown = {};
    EXPECT_TRUE(prompts.has_shown("Nepodařilo se označit fakturu VS: 51\njako zaplacenou !"))
        << prompts.texts().join("\n").toStdString();
    EXPECT_TRUE(invoice_row(kept)[FAKTURY::PLCFA]);
}

TEST_F(ForeignOrdersTest, ABatchWhoseLockAnotherStationTookOverMeanwhileWritesNothing) {
    export_setting();
    const QString id = foreign("DE", 100_d);
    ForeignOrders here(kh);
    here.tick(row_of(here, id));
    // The clock counts in seconds: six minutes pass without activity here, one more than a lock is
    // honoured for, so the second station can take it over.
    clock.advance(6 * 60);
    const auto other = second_station();
    ForeignOrders there(other->kh);
    ASSERT_TRUE(there.held()) << "a lock five minutes old is free for anybody";

    // The question is still asked and answered Yes; the lost lock stops the batch after that,
    // before the file is written or the invoice marked.
    prompts.will_answer(Answer::Yes, "Vytvořit soubor ?");
    EXPECT_FALSE(here.generuj(1));
    EXPECT_TRUE(prompts.has_shown("Soubor UHRADYK má zamčený uživatel č. 1."))
        << prompts.texts().join("\n").toStdString();
    EXPECT_EQ(prompts.last_text(), "Soubor nebyl vytvořen.");
    EXPECT_FALSE(QFileInfo::exists(path("CM1501.TXT")));
    EXPECT_FALSE(invoice_row(id)[FAKTURY::PLCFA]);
}

TEST_F(ForeignOrdersTest, WhatRemainsOfAPartlyPaidInvoiceIsOrderedInFull) {
    const QString partly = foreign("DE", 1000_d);
    // Only the open balance is lowered, as if 600 of the 1000 had been paid. The batch then offers
    // 400, and ordering those 400 is an order in full.
    change(FAKTURY::table, FAKTURY::ID, partly, [](Row& row) { row.set(FAKTURY::ZBYFAM, 400_d); });
    const QString part = foreign("DE", 300_d);
    export_setting();
    {
        ForeignOrders orders(kh);
        orders.tick(row_of(orders, partly));
        orders.tick(row_of(orders, part));
        Row lowered = orders.list().read(row_of(orders, part));
        orders.list().update(lowered.set(PRIK_CM::ZBYFAM, 100_d));
        // Declining the marking makes generuj() return false although the file exists. The
        // invoices stay unmarked, so the same batch can be run again below.
        prompts.will_answer(Answer::Yes, "Vytvořit soubor ?").will_answer(Answer::No, "Označit faktury");
        EXPECT_FALSE(orders.generuj(1));
        EXPECT_TRUE(QFileInfo::exists(path("CM1501.TXT"))) << "the file is kept on No";
        EXPECT_EQ(invoice_row(part)[FAKTURY::CPLFA], 0_d);
        prompts.will_answer(Answer::Yes, "Vytvořit soubor ?").will_answer(Answer::Yes, "Označit faktury");
        EXPECT_TRUE(orders.generuj(1));
    }
    EXPECT_EQ(invoice_row(partly)[FAKTURY::CPLFA], 0_d);
    EXPECT_EQ(invoice_row(part)[FAKTURY::CPLFA], 100_d);
    ForeignOrders again(kh);
    // Only the invoice ordered in part comes back, for 300 - 100 = 200; the one ordered for its
    // whole balance does not.
    ASSERT_EQ(again.list().count(), 1);
    EXPECT_EQ(again.list().rows()[0][PRIK_CM::ZBYFAM], 200_d);
}

TEST_F(ForeignOrdersTest, AnInvoiceOrderedInPartAndPaidMeanwhileIsOfferedForNoMoreThanIsOpen) {
    // 1 000 EUR, of which 300 were ordered and 600 paid from the euro desk: 400 are open.
    const QString paid = foreign("DE", 1000_d);
    change(FAKTURY::table, FAKTURY::ID, paid,
           [](Row& row) { row.set(FAKTURY::CPLFA, 300_d).set(FAKTURY::PLCFA, true); });
    dialogs->decide_difference = [](PlaFa& pairing) { pairing.choose(PlaFa::Volba::LeaveOnInvoice); };
    ASSERT_TRUE(pair(cash(-600, 25), paid));
    ASSERT_EQ(invoice_row(paid)[FAKTURY::ZBYFAM], 400_d);
    // Ordered 300 and paid 100: 700 are not ordered yet, and 900 are open.
    const QString ordered = foreign("DE", 1000_d);
    change(FAKTURY::table, FAKTURY::ID, ordered,
           [](Row& row) { row.set(FAKTURY::CPLFA, 300_d).set(FAKTURY::PLCFA, true); });
    ASSERT_TRUE(pair(cash(-100, 25), ordered));
    export_setting();

    ForeignOrders orders(kh);
    // The smaller of two amounts is offered: what is not ordered yet, 1000 - 300 = 700, and what
    // is open. With 400 open that is 400, and in the next line, with 900 open, it is 700.
    EXPECT_EQ(orders.list().read(row_of(orders, paid))[PRIK_CM::ZBYFAM], 400_d);
    EXPECT_EQ(orders.list().read(row_of(orders, ordered))[PRIK_CM::ZBYFAM], 700_d);

    orders.tick(row_of(orders, paid));
    // One answer more than elsewhere: the ticked invoice already carries an order for 300, and the
    // user is asked whether the bank has paid it.
    prompts.will_answer(Answer::Yes, "Zaplatila už banka ten příkaz ?")
        .will_answer(Answer::Yes, "Vytvořit soubor ?")
        .will_answer(Answer::Yes, "Označit faktury");
    ASSERT_TRUE(orders.generuj(1));
    EXPECT_THAT(decode(read_file(path("CM1501.TXT"))).toStdString(), HasSubstr("EUR400,00"));
    EXPECT_TRUE(invoice_row(paid)[FAKTURY::PLCFA]);
    // The earlier 300 must not stay here: the new order takes everything open, so the part goes
    // back to 0.
    EXPECT_EQ(invoice_row(paid)[FAKTURY::CPLFA], 0_d) << "ordered in full";
}

TEST_F(ForeignOrdersTest, AStagedInvoiceLoweredAtAnotherStationAfterItWasTickedIsOrderedForWhatItHasNow) {
    change_firm(kh.dod().set(DOD::DPLRUC, true));
    export_setting();
    Faktura invoice(kh, received_entry_file);
    fill(invoice, "DE", 100_d, 25_d);
    invoice.set(FAKTURY::CFMFA, 7).set(FAKTURY::CISFA, 61);
    invoice.fr = true;
    ASSERT_TRUE(invoice.uctovat() && invoice.uloz());
    // The batch lists a staged invoice under its KODFA, while its own table and nacti() are
    // addressed by the id, so both keys are needed. The code is trimmed before it is looked up.
    const QString code = kh.table(FAKTURYD::table).find(FAKTURYR::ID, invoice.id()).value()[FAKTURYR::KODFA].trimmed();
    ForeignOrders orders(kh);
    orders.tick(row_of(orders, code));
    {
        const auto other = second_station();
        Faktura there(other->kh, received_entry_file);
        ASSERT_TRUE(there.nacti(invoice.id()));
        // The amounts are changed together to stay consistent at the rate of 25: 40 euros make
        // 1000.
        there.set(FAKTURY::CASMFA, 40_d).set(FAKTURY::CASFA, 1000_d).set(FAKTURY::CASFA0, 1000_d);
        ASSERT_TRUE(there.uloz());
    }

    // The row was ticked at 100, yet the question already has to show 40: staged invoices are read
    // again before the user is asked.
    prompts.will_answer(Answer::Yes, "Počet připravených plateb: 1\nNa celkovou částku bez ohledu na měnu: 40,00")
        .will_answer(Answer::Yes, "Označit faktury");
    ASSERT_TRUE(orders.generuj(1)) << prompts.texts().join("\n").toStdString();
    EXPECT_TRUE(prompts.has_shown("Faktura VS 61 (Novák) v ručním zadání byla mezitím změněna: k úhradě příkazem má "
                                  "40,00 EUR. Do příkazu byla zařazena na tuto částku."))
        << prompts.texts().join("\n").toStdString();
    EXPECT_THAT(decode(read_file(path("CM1501.TXT"))).toStdString(), HasSubstr("EUR40,00"));
    // The mark goes to the staged row in FAKTURYD, where the invoice still lives, and not to
    // FAKTURY.
    const Row marked = kh.table(FAKTURYD::table).find(FAKTURYR::ID, invoice.id()).value();
    EXPECT_TRUE(marked[FAKTURYR::PLCFA]);
    EXPECT_EQ(marked[FAKTURYR::CPLFA], 0_d) << "ordered in full";
}

TEST_F(ForeignOrdersTest, OnlyOneStationPreparesAForeignBatchAndTheNextSeesWhatWasOrdered) {
    const QString owed = foreign("DE", 100_d);
    export_setting();
    const auto second = second_station();
    {
        ForeignOrders here(kh);
        ASSERT_TRUE(here.held());
        // A batch refused the lock can still be constructed, but it stays empty. Callers have to
        // look at held(), as an empty list alone does not tell a lock from having nothing to pay.
        ForeignOrders there(second->kh);
        EXPECT_FALSE(there.held());
        EXPECT_TRUE(second->prompts.has_shown("má zamčený uživatel č. 1"));
        EXPECT_EQ(there.list().count(), 0);

        here.tick(row_of(here, owed));
        prompts.will_answer(Answer::Yes, "Vytvořit soubor ?").will_answer(Answer::Yes, "Označit faktury");
        ASSERT_TRUE(here.generuj(1));
    }
    // A new object, opened after the first station's batch has ended with its block: the earlier
    // one was refused and had loaded nothing.
    ForeignOrders there(second->kh);
    EXPECT_TRUE(there.held());
    EXPECT_EQ(there.list().count(), 0) << "the invoice ordered at the first station is not offered again";
}

TEST_F(ForeignOrdersTest, TheFileNamesThePayerAsTheSettingsShowItOrIsNotWritten) {
    foreign("DE", 100_d);
    // Returns the row as read after storing, since store_foreign_export_values() below is handed
    // the setting as it stands in the table.
    const auto setting_of = [&](const QString& account) {
        const int record = add_export_setting(kh);
        store_export_setting(kh, kh.table(NASTIMP::table).read(record),
                             {"CM", int(ExportKind::MultiCashForeign), path(), "CMDDMM.TXT", account});
        return kh.table(NASTIMP::table).read(record);
    };
    // Only the account of the detail page: the file pays from it, through its bank.
    setting_of("2600123468/2010");
    {
        ForeignOrders orders(kh);
        orders.tick(1);
        // No to the marking leaves the invoice unordered, so that the cases below can tick it
        // again as row 1.
        prompts.will_answer(Answer::Yes, "Vytvořit soubor ?").will_answer(Answer::No, "Označit faktury");
        EXPECT_FALSE(orders.generuj(1));
    }
    EXPECT_EQ(prompts.last_text(), "Byl vytvořen soubor:\nCM1501.TXT\n\nOznačit faktury jako uhrazené ?");
    const QString file = decode(read_file(path("CM1501.TXT")));
    // Both parts of the account are used: the bank code 2010 goes into the header, filled up with
    // spaces, and the number into field 52D, filled with zeros on the left to 16 digits.
    EXPECT_THAT(file.toStdString(), HasSubstr("{1:F012010       0001000001}"));
    EXPECT_THAT(file.toStdString(), HasSubstr(":52D:0000002600123468\r\n0000000000000000\r\nEUR\r\n"));
    // Removed so that the check in each case below proves that the refused batch wrote nothing.
    QFile::remove(path("CM1501.TXT"));
    prompts.take_texts();

    // The further values name the account; what they leave out comes from the detail page or is asked for.
    const struct {
        const char* account;
        ForeignExportValues values;
        const char* missing;
    } cases[] = {
        {"", {}, "neuvádí účet plátce"},
        {"2600123469/2010", {}, "Účet plátce \"2600123469/2010\" v nastavení exportu neprošel kontrolou"},
        {"", {.n2_mena = "EUR", .n2_ucet = 351234567805}, "neuvádí kód banky plátce"},
        {"", {.n2_mena = "", .n2_kodb = 300, .n2_ucet = 351234567805}, "neuvádí měnu účtu plátce"},
    };
    for (const auto& [account, values, missing] : cases) {
        SCOPED_TRACE(missing);
        // The settings of earlier cases are deleted first, so that the batch can only use the one
        // stored for this case.
        Table& settings = kh.table(NASTIMP::table);
        for (const Row& row : settings.rows())
            settings.remove(row);
        const Row setting = setting_of(account);
        // Without an account in the further values they are not stored at all, and the account of
        // the detail page has to decide.
        if (values.n2_ucet != 0)
            store_foreign_export_values(kh, setting, values);
        ForeignOrders orders(kh);
        orders.tick(1);
        // No answers are queued here, because the payer is checked before the first question.
        EXPECT_FALSE(orders.generuj(1));
        EXPECT_TRUE(prompts.has_shown(missing));
        EXPECT_TRUE(prompts.has_shown("Soubor nebyl vytvořen."));
        EXPECT_FALSE(prompts.has_shown("Vytvořit soubor ?")) << "refused before anything is asked";
        EXPECT_FALSE(QFileInfo::exists(path("CM1501.TXT")));
        prompts.take_texts();
    }
}

TEST_F(ForeignOrdersTest, NothingTickedOrDeclinedWritesNoFile) {
    foreign("DE", 100_d);
    export_setting();
    ForeignOrders orders(kh);
    // With nothing ticked the batch ends before any question. The second run has a payment and is
    // stopped by the user's No instead; neither may leave a file.
    EXPECT_FALSE(orders.generuj(1));
    EXPECT_TRUE(prompts.has_shown("Nejsou vybrány žádné platby."));
    orders.tick(1);
    prompts.will_answer(Answer::No, "Vytvořit soubor ?");
    EXPECT_FALSE(orders.generuj(1));
    EXPECT_TRUE(prompts.has_shown("Soubor nebyl vytvořen."));
    EXPECT_FALSE(QFileInfo::exists(path("CM1501.TXT")));
}

TEST(LayoutEditingTest, AddsMovesAndRecountsItems) {
    LayoutEditing editing({});
    // A value needs a width: with 0 the item is refused and the list stays empty, so the next one
    // becomes the first.
    EXPECT_FALSE(editing.add(LayoutEditing::ItemKind::Value, "X", u'C', 0, nullptr, 0));
    // The last argument places the item: 0 appends, and 1, as for the formula below, puts it
    // before the first. The text is cut to its width of 3, leaving "ABC".
    ASSERT_TRUE(editing.add(LayoutEditing::ItemKind::Value, "ABCDEF", u'C', 3, nullptr, 0));
    // A column is added with no width of its own; it takes 14 from its definition, as the starts 6
    // and 20 show after the move.
    ASSERT_TRUE(editing.add(LayoutEditing::ItemKind::Column, {}, u'C', 0, &fixed_width_columns[8], 0));
    ASSERT_TRUE(editing.add(LayoutEditing::ItemKind::Formula, "var_s*2", u'N', 5, nullptr, 1));
    const auto sources = [&] {
        QStringList shown;
        editing.items().scan(
            [&](const Row& row) { shown << row[PEXPORT::POLE].trimmed() + "@" + QString::number(row[PEXPORT::ZAC]); });
        return shown;
    };
    // Each start is the previous start plus the previous width: 1 + 5 = 6 after the formula, 6 + 3
    // = 9 after the text.
    EXPECT_EQ(sources(), QStringList({"=var_s*2@1", "\"ABC@6", "castka@9"}));
    // Returns the item's new number, and the starts are counted again: the column now begins at 6
    // and the text at 6 + 14 = 20.
    EXPECT_EQ(editing.move(3, -1), 2);
    EXPECT_EQ(sources(), QStringList({"=var_s*2@1", "castka@6", "\"ABC@20"}));
    // Item 3 is the text after the move. settle() brings typed values back within limits: the
    // width of 40 becomes 30, and the 2 decimals, which a text cannot have, become 0.
    Row long_one = editing.items().read(3);
    editing.items().update(long_one.set(PEXPORT::DELKA, 40).set(PEXPORT::DES, 2));
    editing.settle(3);
    EXPECT_EQ(editing.items().read(3)[PEXPORT::DELKA], 30);
    EXPECT_EQ(editing.items().read(3)[PEXPORT::DES], 0);
    // Written out as text and read back, the layout must keep all three items in their order;
    // index 1 counts from zero and is the moved column.
    const FixedLayout layout = FixedLayout::read(editing.layout().to_text());
    ASSERT_EQ(layout.items.size(), 3u);
    EXPECT_EQ(layout.items[1].code(), "__>P");
}

}
}
