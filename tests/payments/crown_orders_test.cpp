/*
 * Runs batches of payment orders end to end against real invoice records. A test books or stages
 * invoices, opens a batch whose offer lists what the firm may pay, ticks rows with pridej_fa and
 * calls output, which prints for choice 0 and writes a bank file for a later entry of exports().
 * It then reads the invoice again: PLCFA with a CPLFA of 0 means ordered in full, while a CPLFA
 * other than 0 is the amount ordered in part so far. Many tests pay or change an invoice from a
 * second station at a chosen moment, to pin down what is read again and when. A batch is exclusive
 * while its object lives, so tests reset it before opening the next one.
 */
#include "payments/crown_orders.h"

#include "dictionary/faktury.h"
#include "dictionary/fakturyr.h"
#include "dictionary/nastimp.h"
#include "dictionary/uhradyo.h"
#include "payments/export_settings.h"
#include "platform/base/code_page.h"
#include "platform/base/files.h"
#include "platform/base/picture.h"
#include "support/books_check.h"
#include "support/firm_prints.h"
#include "support/posting_fixture.h"

#include <QDir>

namespace vorn {
namespace {

using testing::HasSubstr;

// Passes the Czech account check: the weighted digits of 1234567805 add up to 242 and those of the
// prefix 35 to 11, both divisible by 11. The tests use 1234567814 as the account that fails, its
// sum being 243.
constexpr const char* good_account = "35-1234567805/0100";

/// The user confirms every dialog, with what the form proposes.
struct AcceptingDialogs : CrownOrderDialogs {
    // Leaves the account as it came and returns true, which lets output go on. A test that wants
    // the user to leave here overrides it to return false.
    bool payer(QString& account, QString&) override {
        payer_shown = account;
        return true;
    }
    // Notes the proposed path before anything replaces it, so a test can check the name built from
    // the setting even when it types another one. An empty typed_path accepts the proposal.
    bool generation(int&, QString& path) override {
        proposed_path = path;
        if (!typed_path.isEmpty())
            path = typed_path;
        return answer;
    }
    QString payer_shown;
    QString proposed_path;
    QString typed_path;
    bool answer = true;
};

// Adds invoices with a payee account, export settings and batches to the posting fixture, whose
// kh, station, prompts and clock the tests use directly.
struct CrownOrdersTest : PostingTest {
    // Runs after each test, so whatever the test paid, staged, booked or marked must also leave
    // the books consistent, even where the test itself looks at the order marks alone.
    void TearDown() override { EXPECT_TRUE(books_are_true(kh)); }

    /// A received invoice of that amount payable to the account.
    QString received(const Decimal& amount, const QString& account = good_account) {
        // The invoice is booked first and the account written into its row afterwards. Without an
        // account that passes the check the invoice would be offered, but could not be ticked.
        const QString id = invoice("DF", amount);
        change(FAKTURY::table, FAKTURY::ID, id, [&](Row& row) { row.set(FAKTURY::UCTFA, account); });
        return id;
    }
    /// An export setting of the kind into the installation's folder.
    int setting(ExportKind kind, const QString& layout = {}, const QString& payer = "1234567813/0300") {
        // Returns the record number of the setting, which is not by definition its place in the
        // output list; choice_of turns one into the other. The pattern PRIKDDMM.TXT takes day and
        // month from the date of the batch, so 5 March gives PRIK0503.TXT.
        const int record = add_export_setting(kh);
        Row row = kh.table(NASTIMP::table).read(record);
        store_export_setting(kh, row, {"Banka", int(kind), path() + "/", "PRIKDDMM.TXT", payer});
        // The layout goes in after the setting, into a row read again from the table, because the
        // setting has just been stored there. Kinds that need no layout leave it empty.
        if (!layout.isEmpty())
            store_export_layout(kh, kh.table(NASTIMP::table).read(record), layout);
        return record;
    }
    // CrownOrders::open gives null when another station is preparing a batch. Tests that expect a
    // batch come through here, so a refusal is recorded as a failure.
    std::unique_ptr<CrownOrders> open() {
        auto orders = CrownOrders::open(kh);
        EXPECT_TRUE(orders);
        return orders;
    }
    // Rows of the offer are addressed by record number, which pridej_fa and read take, so the
    // invoice's ID is translated here. An ID that is not offered fails the test and gives 0.
    RecordNumber row_of(CrownOrders& orders, const QString& id) {
        const auto row = orders.offer().find(PRIKAZYF::ID, id);
        EXPECT_TRUE(row) << id.toStdString();
        return row ? row->number() : 0;
    }
    // Reads the table anew on each call, so marks written by output or by another station are
    // seen. The ID must exist, since the result of find is dereferenced unchecked.
    Row invoice_row(const QString& id) { return *kh.table(FAKTURY::table).find(FAKTURY::ID, id); }
    // The counterpart of invoice_row for staged invoices, which live in a table of their own until
    // they are booked.
    Row staged_row(const QString& id) { return *kh.table(FAKTURYD::table).find(FAKTURYR::ID, id); }
    /// A staged received invoice payable to the account, with its variable symbol.
    QString staged(const Decimal& amount, qint64 symbol) {
        Faktura invoice(kh, received_entry_file);
        fill(invoice, "DF", amount);
        invoice.set(FAKTURY::UCTFA, good_account).set(FAKTURY::CISFA, symbol);
        // Set before uctovat and uloz, so that the invoice is saved among the staged ones, where
        // staged_row finds it.
        invoice.fr = true;
        EXPECT_TRUE(invoice.uctovat() && invoice.uloz());
        return invoice.id();
    }
    /// Pays the invoice from the cash desk of another station, leaving the rest on it.
    void pay_elsewhere(const QString& id, const Decimal& amount) {
        const auto other = second_station();
        const auto other_dialogs = std::make_shared<ScriptedPostingDialogs>();
        // A payment smaller than the invoice raises the question of what to do with the
        // difference. The answer has to be plugged into the second station before sparovat, and it
        // keeps the rest open: 20.00 paid on 100.00 leaves 80.00.
        other_dialogs->decide_difference = [](PlaFa& pairing) { pairing.choose(PlaFa::Volba::LeaveOnInvoice); };
        other->station.plug<PostingDialogs>(other_dialogs);
        Pokladna expense(other->kh);
        // An expense is a cash document with a negative amount, hence the sign.
        fill(expense, -amount);
        ASSERT_TRUE(expense.sparovat(*other->kh.table(FAKTURY::table).find(FAKTURY::ID, id)));
    }
    /// The entry of the output list that writes the file of that setting.
    int choice_of(CrownOrders& orders, int record) {
        // The position in exports() is what output expects. Place 0 is the print, so the first
        // setting stands at 1. A record that is not listed would give the length of the list, one
        // past its last entry.
        const auto choices = orders.exports();
        return int(std::ranges::find(choices, RecordNumber(record), &ExportChoice::record) - choices.begin());
    }

    // Hides the member of the same name in PostingTest, which decides how payments are paired. A
    // test that needs that one must write PostingTest::dialogs.
    AcceptingDialogs dialogs;
};

TEST_F(CrownOrdersTest, OffersOpenInvoicesAsPositiveAmountsAndTicksOnlyGoodAccounts) {
    const QString owed = received(1000_d);
    const QString bad = received(200_d, "1234567814/0300");
    const QString refund = invoice("OF", -300_d);
    // Money a customer owes the firm is nothing to pay out, so this invoice does not count among
    // the three offered below.
    invoice("OF", 500_d);
    auto orders = open();
    ASSERT_EQ(orders->offer().count(), 3);
    // An issued invoice of -300.00 is a debt to the customer. The offer turns the sign round, so
    // refunds and received invoices add up in one batch.
    EXPECT_EQ(orders->offer().read(row_of(*orders, refund))[PRIKAZYF::ZBYFA], 300_d);

    // Set before ticking, because pridej_fa copies the date into the ticked row, as SPLFA shows
    // below.
    orders->dat = Date(2014, 1, 20);
    // The account fails the check, so this call ticks nothing: the sum below is 1 000.00 and not 1
    // 200.00.
    orders->pridej_fa(row_of(*orders, bad));
    orders->pridej_fa(row_of(*orders, owed));
    EXPECT_EQ(orders->sumfakt(), 1000_d);
    EXPECT_EQ(orders->offer().read(row_of(*orders, owed))[PRIKAZYF::SPLFA], Date(2014, 1, 20));
    // A second call on a ticked row takes the tick off again, and the sum falls back to zero.
    orders->pridej_fa(row_of(*orders, owed));
    EXPECT_EQ(orders->sumfakt(), 0_d);
}

// The offer is the smaller of two amounts: what has not been ordered yet and what is still open.
// For the first invoice these are 1 000.00 - 300.00 = 700.00 and 1 000.00 - 600.00 = 400.00, so
// 400.00 is offered; for the second they are 700.00 and 800.00, so 700.00 is.
TEST_F(CrownOrdersTest, AnInvoiceOrderedInPartAndPaidMeanwhileIsOfferedForNoMoreThanIsOpen) {
    // 1 000.00, of which 300.00 was ordered and 600.00 came through the bank: 400.00 is open.
    const QString paid = received(1000_d);
    // Writing CPLFA directly gives the invoice the mark of an earlier order in part without going
    // through a batch.
    change(FAKTURY::table, FAKTURY::ID, paid, [](Row& row) { row.set(FAKTURY::CPLFA, 300_d); });
    // Applies to the bank payments below, which differ from their invoices. The difference stays
    // on the invoice and is not settled in some other way.
    PostingTest::dialogs->decide_difference = [](PlaFa& pairing) { pairing.choose(PlaFa::Volba::LeaveOnInvoice); };
    ASSERT_TRUE(pair(bank(-600), paid));
    // 1 000.00 ordered 300.00 and paid 200.00: 700.00 are not ordered yet, but 800.00 are open.
    const QString ordered = received(1000_d);
    change(FAKTURY::table, FAKTURY::ID, ordered, [](Row& row) { row.set(FAKTURY::CPLFA, 300_d); });
    ASSERT_TRUE(pair(bank(-200), ordered));
    // An issued invoice that owes 500.00 back, ordered 100.00 and refunded 300.00 meanwhile.
    const QString refund = invoice("OF", -500_d);
    // On an issued invoice that owes money back, the ordered amount carries the same negative sign
    // as the debt. Not yet ordered are 400.00, still open 200.00, so 200.00 is offered.
    change(FAKTURY::table, FAKTURY::ID, refund,
           [](Row& row) { row.set(FAKTURY::CPLFA, -100_d).set(FAKTURY::UCTFA, good_account); });
    ASSERT_TRUE(pair(bank(-300), refund));
    // An issued invoice of 1 000.00 overpaid by 200.00, of which 50.00 was ordered back: 150.00 are still owed.
    const QString overpaid = invoice("OF", 1000_d);
    ASSERT_TRUE(pair(bank(1200), overpaid));
    change(FAKTURY::table, FAKTURY::ID, overpaid,
           [](Row& row) { row.set(FAKTURY::CPLFA, -50_d).set(FAKTURY::UCTFA, good_account); });

    auto orders = open();
    for (const auto& [id, offered] :
         {std::pair(paid, 400_d), std::pair(ordered, 700_d), std::pair(refund, 200_d), std::pair(overpaid, 150_d)}) {
        const Row row = orders->offer().read(row_of(*orders, id));
        EXPECT_EQ(row[PRIKAZYF::ZBYFA], offered) << id.toStdString();
        // CASFA of the offered row is capped in the same way as ZBYFA; it does not repeat the full
        // amount of the invoice.
        EXPECT_EQ(row[PRIKAZYF::CASFA], offered) << id.toStdString();
    }

    // Ticked whole, the invoice is ordered in full and offered no more, once the user says that the bank paid the
    // 300.00 ordered.
    const auto prints = capture_prints(station);
    orders->pridej_fa(row_of(*orders, paid));
    prompts.will_answer(Answer::Yes, "Zaplatila už banka ten příkaz ?")
        .will_answer(Answer::Yes, "Proběhl tisk příkazů k úhradě správně ?");
    ASSERT_TRUE(orders->output(0, dialogs));
    EXPECT_TRUE(invoice_row(paid)[FAKTURY::PLCFA]);
    // Gives the batch up before open() below asks for a new one, which builds the offer afresh
    // from the marks just written.
    orders.reset();
    EXPECT_FALSE(open()->offer().find(PRIKAZYF::ID, paid));
}

TEST_F(CrownOrdersTest, AnInvoicePaidMeanwhileIsLeftOutOrOrderedForWhatIsStillOpenWhenPrintedOrExported) {
    const auto prints = capture_prints(station);
    const int export_record = setting(ExportKind::Abo);
    // Print and file must react alike, so both rounds run the same steps on invoices of their own.
    // The setting is shared and made once.
    for (const bool printed : {true, false}) {
        SCOPED_TRACE(printed ? "printed" : "exported");
        const QString paid = received(1000_d), partly = received(1000_d), untouched = received(500_d);
        auto orders = open();
        orders->dat = Date(2014, 3, 5);
        // Ticked before the payments, so the batch holds 1 000.00 for the first two invoices when
        // output begins and has to find out for itself that this no longer holds.
        for (const QString& id : {paid, partly, untouched})
            orders->pridej_fa(row_of(*orders, id));
        {
            const auto other = second_station();
            const auto other_dialogs = std::make_shared<ScriptedPostingDialogs>();
            other_dialogs->decide_difference = [](PlaFa& pairing) { pairing.choose(PlaFa::Volba::LeaveOnInvoice); };
            other->station.plug<PostingDialogs>(other_dialogs);
            // The first payment covers its invoice whole, the second leaves 700.00 open. One
            // invoice must therefore drop out and the other be lowered within the same output.
            for (const auto& [id, amount] : {std::pair(paid, 1000_d), std::pair(partly, 300_d)}) {
                Pokladna expense(other->kh);
                fill(expense, -amount);
                ASSERT_TRUE(expense.sparovat(*other->kh.table(FAKTURY::table).find(FAKTURY::ID, id)));
            }
        }
        const QString first = invoice_named(invoice_row(paid)), second = invoice_named(invoice_row(partly));
        const auto choices = orders->exports();
        const int choice =
            printed
                ? 0
                : int(std::ranges::find(choices, RecordNumber(export_record), &ExportChoice::record) - choices.begin());

        prompts.will_answer(Answer::Yes, printed ? "Proběhl tisk příkazů k úhradě správně ?"
                                                 : "Proběhlo vytváření souboru bez chyb ?");
        ASSERT_TRUE(orders->output(choice, dialogs));
        // Picks the notices about changes made meanwhile out of everything shown, so the checks do
        // not depend on how many other messages came or in which order.
        const QString told = prompts.texts().filter("mezitím").join("");
        EXPECT_THAT(told.toStdString(),
                    HasSubstr(("Faktura " + first + " byla mezitím uhrazena pokladním dokladem").toStdString()));
        EXPECT_THAT(told.toStdString(), HasSubstr("Faktura nebude zařazena do příkazu."));
        EXPECT_TRUE(prompts.has_shown("Faktura " + second +
                                      " měla k úhradě už jen 700,00 Kč: do příkazu byla zařazena na tuto částku."))
            << prompts.texts().join("\n").toStdString();
        if (printed) {
            EXPECT_TRUE(prompts.has_shown("Bylo vytištěno 1 stran příkazů."));
            // The 700.00 left on the second invoice and the 500.00 of the third. The file below
            // writes the same total in hundredths, 120000, followed by the date as ddmmyy.
            EXPECT_THAT(prints->last_text().toStdString(), HasSubstr("1 200,00"));
        } else {
            const QString file = decode(read_file(path("PRIK0503.TXT")));
            EXPECT_THAT(file.toStdString(), HasSubstr(" 120000 050314\r\n")) << file.toStdString();
        }
        // Left out of the order, so it must not carry the mark of one, although it has been paid.
        EXPECT_FALSE(invoice_row(paid)[FAKTURY::PLCFA]);
        EXPECT_TRUE(invoice_row(partly)[FAKTURY::PLCFA]) << "all that is open is ordered";
        EXPECT_TRUE(invoice_row(untouched)[FAKTURY::PLCFA]);
        orders.reset();
        EXPECT_FALSE(open()->offer().find(PRIKAZYF::ID, partly)) << "the part paid in cash is not ordered again";
        // Empties the list of shown messages, so that the second round cannot pass on a notice
        // left from the first.
        prompts.take_texts();
    }
}

// Showing a notice takes time in which other stations go on working. One reading of the invoices
// before the notice is not enough: they must be read again after it, until the file is made from
// what holds then.
TEST_F(CrownOrdersTest, AnInvoicePaidWhileTheUserReadsOfAnotherIsReadAgainBeforeTheFileIsMade) {
    const QString partly = received(1000_d), later = received(500_d);
    const int export_record = setting(ExportKind::Abo);
    auto orders = open();
    orders->dat = Date(2014, 3, 5);
    for (const QString& id : {partly, later})
        orders->pridej_fa(row_of(*orders, id));
    // Lives to the end of the test, unlike in the tests that pay within a block, because the
    // callback below still pays through it while output is running.
    const auto other = second_station();
    const auto other_dialogs = std::make_shared<ScriptedPostingDialogs>();
    other_dialogs->decide_difference = [](PlaFa& pairing) { pairing.choose(PlaFa::Volba::LeaveOnInvoice); };
    other->station.plug<PostingDialogs>(other_dialogs);
    const auto pay_there = [&](const QString& id, const Decimal& amount) {
        Pokladna expense(other->kh);
        fill(expense, -amount);
        ASSERT_TRUE(expense.sparovat(*other->kh.table(FAKTURY::table).find(FAKTURY::ID, id)));
    };
    pay_there(partly, 300_d);
    // While the notice about the first invoice stands, the second one is paid in full.
    prompts.while_shown = [&, once = true](const Message& message) mutable {
        if (message.text.contains("měla k úhradě už jen 700,00 Kč") && std::exchange(once, false))
            pay_there(later, 500_d);
    };
    const auto choices = orders->exports();
    const int choice =
        int(std::ranges::find(choices, RecordNumber(export_record), &ExportChoice::record) - choices.begin());

    prompts.will_answer(Answer::Yes, "Proběhlo vytváření souboru bez chyb ?");
    ASSERT_TRUE(orders->output(choice, dialogs)) << prompts.texts().join("\n").toStdString();
    // The callback holds references to locals of this test while prompts belongs to the fixture,
    // so it is taken off as soon as output returns.
    prompts.while_shown = {};
    EXPECT_TRUE(
        prompts.has_shown("Faktura " + invoice_named(invoice_row(later)) + " byla mezitím uhrazena pokladním dokladem"))
        << prompts.texts().join("\n").toStdString();
    const QString file = decode(read_file(path("PRIK0503.TXT")));
    // Just the 700.00 left on the first invoice. Had the second one stayed in, the total would be
    // 120000 and its own line would carry the 50000 ruled out below.
    EXPECT_THAT(file.toStdString(), HasSubstr(" 70000 050314\r\n")) << file.toStdString();
    EXPECT_THAT(file.toStdString(), testing::Not(HasSubstr("50000"))) << file.toStdString();
    EXPECT_TRUE(invoice_row(partly)[FAKTURY::PLCFA]);
    EXPECT_FALSE(invoice_row(later)[FAKTURY::PLCFA]);
}

TEST_F(CrownOrdersTest, AnInvoicePaidWhileThePrintDialogStandsOpenIsNeitherPrintedNorMarked) {
    const auto prints = capture_prints(station);
    const QString paid = received(1000_d), kept = received(500_d);
    auto orders = open();
    for (const QString& id : {paid, kept})
        orders->pridej_fa(row_of(*orders, id));
    // Runs while the print dialog stands open, when output has already gathered the ticked rows.
    // The print must still be made from the amounts that hold once the dialog is confirmed.
    prints->while_open = [&] {
        const auto other = second_station();
        // Pays the exact amount, so no difference arises and no pairing decision has to be plugged
        // in for this station.
        Pokladna expense(other->kh);
        fill(expense, -1000_d);
        ASSERT_TRUE(expense.sparovat(*other->kh.table(FAKTURY::table).find(FAKTURY::ID, paid)));
    };

    prompts.will_answer(Answer::Yes, "Proběhl tisk příkazů k úhradě správně ?");
    ASSERT_TRUE(orders->output(0, dialogs)) << prompts.texts().join("\n").toStdString();
    EXPECT_TRUE(prompts.has_shown("Faktura " + invoice_named(invoice_row(paid)) + " byla mezitím uhrazena"));
    EXPECT_THAT(prints->last_text().toStdString(), HasSubstr("500,00"));
    EXPECT_THAT(prints->last_text().toStdString(), testing::Not(HasSubstr("1 000,00")));
    EXPECT_FALSE(invoice_row(paid)[FAKTURY::PLCFA]);
    EXPECT_TRUE(invoice_row(kept)[FAKTURY::PLCFA]);
}

TEST_F(CrownOrdersTest, WithoutAPrintNothingIsAskedMarkedOrDeleted) {
    // Behaves like a print dialog that was left: the call returns normally and nothing has been
    // printed. Output has to notice this and not take the return as a print.
    struct NoPrint final : Printing {
        void print(Kh&, const PrintJob&) override {}
    };
    const QString owed = received(1000_d);
    for (const bool payer_left : {true, false}) {
        SCOPED_TRACE(payer_left ? "konec in the payer's dialog" : "the print dialog left without a print");
        station.plug<Printing>(std::make_shared<NoPrint>());
        struct : AcceptingDialogs {
            bool payer(QString&, QString&) override { return false; }
        } leaving;
        auto orders = open();
        orders->pridej_fa(row_of(*orders, owed));
        // A new batch already has a first row for other payments. It is filled in here, to show
        // that payments typed by hand survive an output that did not happen.
        Row other = *orders->others().first();
        orders->others().update(other.set(UHRADYO::ZBYFA, 50_d).set(UHRADYO::UCTFA, good_account));

        EXPECT_FALSE(orders->output(0, payer_left ? static_cast<CrownOrderDialogs&>(leaving) : dialogs));
        EXPECT_FALSE(prompts.has_shown("Proběhl tisk")) << prompts.texts().join("\n").toStdString();
        EXPECT_FALSE(prompts.has_shown("Bylo vytištěno"));
        // With no mark written, the same invoice is offered again in the second round, which is
        // why one invoice serves both.
        EXPECT_FALSE(invoice_row(owed)[FAKTURY::PLCFA]);
        EXPECT_EQ(orders->others().sum(UHRADYO::ZBYFA), 50_d) << "the other payments stay";
        orders.reset();
        prompts.take_texts();
    }
}

// The opposite of a payment before the output: the order has already left the program, so leaving
// the invoice out is no longer possible. It is marked like the others, and the user is told to
// deal with the order itself.
TEST_F(CrownOrdersTest, AnInvoicePaidAfterItsOrderWentOutIsMarkedAndTheUserToldToWithdrawTheOrder) {
    const auto prints = capture_prints(station);
    const int export_record = setting(ExportKind::Abo);
    for (const bool printed : {true, false}) {
        SCOPED_TRACE(printed ? "printed" : "exported");
        const QString paid = received(1000_d), kept = received(500_d);
        auto orders = open();
        for (const QString& id : {paid, kept})
            orders->pridej_fa(row_of(*orders, id));
        const char* question =
            printed ? "Proběhl tisk příkazů k úhradě správně ?" : "Proběhlo vytváření souboru bez chyb ?";
        // While the user looks at what went out, another station pays the first invoice.
        prompts.while_shown = [&, once = true](const Message& message) mutable {
            if (message.text == question && std::exchange(once, false)) {
                const auto other = second_station();
                Pokladna expense(other->kh);
                fill(expense, -1000_d);
                ASSERT_TRUE(expense.sparovat(*other->kh.table(FAKTURY::table).find(FAKTURY::ID, paid)));
            }
        };
        const auto choices = orders->exports();
        const int choice =
            printed
                ? 0
                : int(std::ranges::find(choices, RecordNumber(export_record), &ExportChoice::record) - choices.begin());

        prompts.will_answer(Answer::Yes, question);
        ASSERT_TRUE(orders->output(choice, dialogs)) << prompts.texts().join("\n").toStdString();
        prompts.while_shown = {};
        // Marked although it is paid, since the mark tells of the order and the order has gone
        // out.
        EXPECT_TRUE(invoice_row(paid)[FAKTURY::PLCFA]) << "its order stands";
        EXPECT_TRUE(invoice_row(kept)[FAKTURY::PLCFA]);
        const QString told = prompts.texts().filter("mezitím").join("");
        EXPECT_THAT(told.toStdString(), HasSubstr(("Faktura " + invoice_named(invoice_row(paid)) +
                                                   " byla mezitím uhrazena pokladním dokladem")
                                                      .toStdString()));
        EXPECT_THAT(told.toStdString(),
                    HasSubstr(printed ? "Příkaz k její úhradě už byl vytištěn: než ho bance předáte, vyřaďte ho nebo "
                                        "opravte, aby nebyla zaplacena dvakrát."
                                      : "Příkaz k její úhradě už je v souboru pro banku: "));
        // The notice must name the paid invoice alone; the one whose order is still right is not
        // to be withdrawn.
        EXPECT_THAT(told.toStdString(), testing::Not(HasSubstr(invoice_named(invoice_row(kept)).toStdString())));
        orders.reset();
        prompts.take_texts();
    }
}

TEST_F(CrownOrdersTest, AnOrderForPartThatCoversWhatIsLeftAfterAPaymentMeanwhileOrdersTheInvoiceInFull) {
    const int export_record = setting(ExportKind::Abo);
    const QString partly = received(1000_d);
    auto orders = open();
    orders->pridej_fa(row_of(*orders, partly));
    Row part = orders->offer().read(row_of(*orders, partly));
    // Lowering ZBYFA in the offer orders a part: 400.00 of 1 000.00.
    orders->offer().update(part.set(PRIKAZYF::ZBYFA, 400_d));
    // While the user looks at the file, 700.00 of the invoice are paid at another station: the 400.00 ordered cover
    // the 300.00 left.
    prompts.while_shown = [&, once = true](const Message& message) mutable {
        if (message.text == "Proběhlo vytváření souboru bez chyb ?" && std::exchange(once, false)) {
            const auto other = second_station();
            const auto other_dialogs = std::make_shared<ScriptedPostingDialogs>();
            other_dialogs->decide_difference = [](PlaFa& pairing) { pairing.choose(PlaFa::Volba::LeaveOnInvoice); };
            other->station.plug<PostingDialogs>(other_dialogs);
            Pokladna expense(other->kh);
            fill(expense, -700_d);
            ASSERT_TRUE(expense.sparovat(*other->kh.table(FAKTURY::table).find(FAKTURY::ID, partly)));
        }
    };
    const auto choices = orders->exports();
    const int choice =
        int(std::ranges::find(choices, RecordNumber(export_record), &ExportChoice::record) - choices.begin());
    prompts.will_answer(Answer::Yes, "Proběhlo vytváření souboru bez chyb ?");
    ASSERT_TRUE(orders->output(choice, dialogs)) << prompts.texts().join("\n").toStdString();
    prompts.while_shown = {};
    // Measured against the original amount, 400.00 would be an order in part. Measured against the
    // 300.00 left after the payment, it covers the invoice, so the mark for a full order is set.
    EXPECT_TRUE(invoice_row(partly)[FAKTURY::PLCFA]);
    EXPECT_TRUE(prompts.has_shown("Příkaz k její úhradě už je v souboru pro banku: "))
        << prompts.texts().join("\n").toStdString();
    orders.reset();
    EXPECT_FALSE(open()->offer().find(PRIKAZYF::ID, partly)) << "the 300.00 left are not offered again";
}

TEST_F(CrownOrdersTest, AnAboFileStandsBeforeTheQuestionAndTheInvoicesAreMarkedOnlyOnYes) {
    const QString owed = received(1000_d);
    const QString partly = received(1000_d);
    const int export_record = setting(ExportKind::Abo);
    auto orders = open();
    orders->dat = Date(2014, 3, 5);
    orders->pridej_fa(row_of(*orders, owed));
    orders->pridej_fa(row_of(*orders, partly));
    Row part = orders->offer().read(row_of(*orders, partly));
    // Ticked whole and then lowered to 400.00, so the batch has one full and one partial order and
    // a total of 1 400.00.
    orders->offer().update(part.set(PRIKAZYF::ZBYFA, 400_d));
    const auto choices = orders->exports();
    const int choice =
        int(std::ranges::find(choices, RecordNumber(export_record), &ExportChoice::record) - choices.begin());

    // A file that cannot be written is said before anything is asked, and nothing is marked.
    dialogs.typed_path = path("chybí/PRIK0503.TXT");
    EXPECT_FALSE(orders->output(choice, dialogs));
    EXPECT_TRUE(prompts.has_shown("Nevytvořil jsem soubor chybí/PRIK0503.TXT"));
    EXPECT_TRUE(error_log().contains("chybí/PRIK0503.TXT: ")) << "with the reason";
    EXPECT_FALSE(prompts.has_shown("Proběhlo vytváření souboru bez chyb ?"));
    // Back to the proposed path. The ticks outlive both a failed output and a No, so the same
    // batch is put out three times without ticking again.
    dialogs.typed_path.clear();

    prompts.will_answer(Answer::No, "Proběhlo vytváření souboru bez chyb ?");
    EXPECT_FALSE(orders->output(choice, dialogs));
    EXPECT_EQ(dialogs.proposed_path, path() + "/PRIK0503.TXT");
    // Answering No leaves the invoices unmarked but does not take the file away; the next output
    // writes to the same name.
    EXPECT_EQ(QDir(path()).entryList({"PRIK*"}), QStringList{"PRIK0503.TXT"}) << "the file is kept on No";
    EXPECT_FALSE(invoice_row(owed)[FAKTURY::PLCFA]);

    prompts.will_answer(Answer::Yes, "Proběhlo vytváření souboru bez chyb ?");
    EXPECT_TRUE(orders->output(choice, dialogs));
    const QString file = decode(read_file(path("PRIK0503.TXT")));
    // The group line holds the payer's account number, the total of 1 000.00 + 400.00 in
    // hundredths and the date as ddmmyy; the first payment with its own amount follows.
    EXPECT_THAT(file.toStdString(), HasSubstr("2 1234567813 140000 050314\r\n35-1234567805 100000 "));
    EXPECT_TRUE(invoice_row(owed)[FAKTURY::PLCFA]);
    // An order in part leaves PLCFA unset on a booked invoice and notes the amount in CPLFA, which
    // keeps the remaining 600.00 on offer.
    EXPECT_FALSE(invoice_row(partly)[FAKTURY::PLCFA]);
    EXPECT_EQ(invoice_row(partly)[FAKTURY::CPLFA], 400_d);
    EXPECT_TRUE(prompts.has_shown("Vybrané faktury byly označeny jako uhrazené"));
    // A confirmed batch also leaves a copy in #PRIKAZY. Its name is 15 January 2014 as yymmdd, the
    // day a batch has by default here, and not the 5 March set as the date of payment.
    EXPECT_EQ(QDir(path("#PRIKAZY")).entryList({"*.pkb"}), QStringList{"140115.pkb"});

    orders.reset();
    orders = open();
    ASSERT_EQ(orders->offer().count(), 1);
    EXPECT_EQ(orders->offer().rows()[0][PRIKAZYF::ZBYFA], 600_d);
}

TEST_F(CrownOrdersTest, AnEarlierOrderThatMayStillWaitAtTheBankIsAskedAboutSoThatNoMoreThanIsOpenGoesOut) {
    // 100.00 ordered for 60.00 and, once ticked, paid 20.00 in cash at another station: 80.00 are open, and the bank
    // may still pay the 60.00.
    const auto prints = capture_prints(station);
    const int export_record = setting(ExportKind::Abo);
    struct Case {
        bool printed;
        Answer bank_paid;
        // The amount that goes out. If the bank has not paid the earlier 60.00, it may still do
        // so, and just 80.00 - 60.00 = 20.00 can be added. If it has, the 40.00 not ordered yet
        // can go out whole, being less than the 80.00 open.
        Decimal out;
        // CPLFA afterwards. 60.00 + 20.00 gives 80.00, still a part; 60.00 + 40.00 reaches the
        // full 100.00, so PLCFA is set and CPLFA falls back to 0.
        Decimal ordered_after;
        bool in_full;
    };
    for (const Case& c : {Case{true, Answer::No, 20, 80, false}, Case{false, Answer::No, 20, 80, false},
                          Case{false, Answer::Yes, 40, 0, true}}) {
        SCOPED_TRACE(testing::Message() << (c.printed ? "printed" : "exported") << ", "
                                        << c.out.to_string().toStdString());
        const QString id = received(100_d);
        change(FAKTURY::table, FAKTURY::ID, id, [](Row& row) { row.set(FAKTURY::CPLFA, 60_d); });
        auto orders = open();
        orders->dat = Date(2014, 3, 5);
        ASSERT_EQ(orders->offer().read(row_of(*orders, id))[PRIKAZYF::ZBYFA], 40_d);
        orders->pridej_fa(row_of(*orders, id));
        // Paid after ticking, so the row still holds the 40.00 offered at first, and the need to
        // ask comes up during output.
        pay_elsewhere(id, 20_d);

        prompts.will_answer(c.bank_paid, "Zaplatila už banka ten příkaz ?")
            .will_answer(Answer::Yes, c.printed ? "Proběhl tisk příkazů k úhradě správně ?"
                                                : "Proběhlo vytváření souboru bez chyb ?");
        ASSERT_TRUE(orders->output(c.printed ? 0 : choice_of(*orders, export_record), dialogs))
            << prompts.texts().join("\n").toStdString();
        EXPECT_TRUE(prompts.has_shown("Na fakturu " + invoice_named(invoice_row(id)) +
                                      " už byl vystaven příkaz k úhradě na 60,00 Kč a zbývá z ní uhradit 80,00 Kč.\n"
                                      "Zaplatila už banka ten příkaz ?\n\nAno: do příkazu bude zařazena na 40,00 Kč.\n"
                                      "Ne: do příkazu bude zařazena jen na 20,00 Kč."))
            << prompts.texts().join("\n").toStdString();
        // Output reads the invoices more than once when something has changed; the answer given
        // has to hold for the later readings too.
        EXPECT_EQ(prompts.texts().filter("Zaplatila už banka").size(), 1) << "asked once";
        const QString out = format(Value(c.out), "999 999 999.99").trimmed();
        if (c.printed) {
            EXPECT_THAT(prints->last_text().toStdString(), HasSubstr(out.toStdString()));
            EXPECT_THAT(prints->last_text().toStdString(), testing::Not(HasSubstr("40,00")));
        } else {
            const QString file = decode(read_file(path("PRIK0503.TXT")));
            // The file carries hundredths, so 20.00 is looked for as 2000 and 40.00 as 4000.
            EXPECT_THAT(file.toStdString(), HasSubstr(" " + std::to_string((c.out * 100).to_int()) + " 050314\r\n"))
                << file.toStdString();
        }
        EXPECT_EQ(invoice_row(id)[FAKTURY::PLCFA], c.in_full);
        EXPECT_EQ(invoice_row(id)[FAKTURY::CPLFA], c.ordered_after);
        orders.reset();
        prompts.take_texts();
    }
}

TEST_F(CrownOrdersTest, AStagedInvoiceOrderedInPartAndThenBookedIsOfferedForTheRestUntilOrderedInFull) {
    // The tests that expect staged invoices in the offer switch DPLRUC on first, before the batch
    // is opened.
    change_firm(kh.dod().set(DOD::DPLRUC, true));
    const auto prints = capture_prints(station);
    const QString staged_id = staged(1000_d, 41);
    {
        auto orders = open();
        const RecordNumber row = row_of(*orders, staged_id);
        orders->pridej_fa(row);
        Row part = orders->offer().read(row);
        orders->offer().update(part.set(PRIKAZYF::ZBYFA, 400_d));
        prompts.will_answer(Answer::Yes, "Proběhl tisk příkazů k úhradě správně ?");
        ASSERT_TRUE(orders->output(0, dialogs));
    }
    Faktura invoice(kh, received_entry_file);
    ASSERT_TRUE(invoice.nacti(staged_id) && invoice.book(zamkni_hkf(kh, {Book::Invoices})));
    // Read after the booking, because the booked invoice is looked up under the ID it has from
    // then on.
    const QString booked = invoice.id();
    // A staged invoice ordered in part has PLCFA set as well, unlike a booked one. PLCFA alone
    // therefore does not say that nothing is left to order; the 400.00 in CPLFA beside it does.
    ASSERT_TRUE(invoice_row(booked)[FAKTURY::PLCFA]) << "the booking keeps the marks of its order in part";
    ASSERT_EQ(invoice_row(booked)[FAKTURY::CPLFA], 400_d);

    const int export_record = setting(ExportKind::Abo);
    auto orders = open();
    orders->dat = Date(2014, 3, 5);
    ASSERT_EQ(orders->offer().read(row_of(*orders, booked))[PRIKAZYF::ZBYFA], 600_d);
    // The same marks are left by an order in full after its parts, by an older program or by hand: the user says.
    const QString asked = "Faktura " + invoice_named(invoice_row(booked)) +
                          " je označena jako placená příkazem k úhradě, příkazem na ni ale bylo zadáno jen 400,00 Kč z "
                          "1 000,00 Kč.\nZařadit do příkazu i to, co z ní zbývá uhradit ?";
    orders->pridej_fa(row_of(*orders, booked));
    prompts.will_answer(Answer::No, asked);
    // No leaves out the one ticked invoice. The batch is then empty, so output stops before a file
    // is made.
    EXPECT_FALSE(orders->output(choice_of(*orders, export_record), dialogs));
    EXPECT_EQ(prompts.last_text(), "Nenašel jsem žádné položky pro úhrady !");
    EXPECT_FALSE(QFileInfo::exists(path("PRIK0503.TXT")));
    // The answer No has taken the tick off, so this call sets it again. On a row still ticked it
    // would have cleared it, and the output below would find nothing to pay.
    orders->pridej_fa(row_of(*orders, booked));
    prompts.will_answer(Answer::Yes, asked).will_answer(Answer::Yes, "Proběhlo vytváření souboru bez chyb ?");
    ASSERT_TRUE(orders->output(choice_of(*orders, export_record), dialogs)) << prompts.texts().join("\n").toStdString();
    EXPECT_THAT(decode(read_file(path("PRIK0503.TXT"))).toStdString(), HasSubstr(" 60000 050314\r\n"));
    EXPECT_TRUE(invoice_row(booked)[FAKTURY::PLCFA]);
    // 400.00 and 600.00 make up the whole invoice, so the partial amount is cleared and PLCFA
    // alone remains, which ends the offer.
    EXPECT_EQ(invoice_row(booked)[FAKTURY::CPLFA], 0_d) << "ordered in full";
    orders.reset();
    EXPECT_FALSE(open()->offer().find(PRIKAZYF::ID, booked));
}

TEST_F(CrownOrdersTest, AStagedInvoiceChangedAtAnotherStationAfterItWasTickedIsReadAgainBeforeThePrintOrTheFile) {
    change_firm(kh.dod().set(DOD::DPLRUC, true));
    const auto prints = capture_prints(station);
    const int export_record = setting(ExportKind::Abo);
    for (const bool printed : {true, false}) {
        SCOPED_TRACE(printed ? "printed" : "exported");
        const QString lowered = staged(1000_d, 51), removed = staged(500_d, 52), kept = staged(300_d, 53);
        auto orders = open();
        orders->dat = Date(2014, 3, 5);
        for (const QString& id : {lowered, removed, kept})
            orders->pridej_fa(row_of(*orders, id));
        {
            const auto other = second_station();
            Faktura there(other->kh, received_entry_file);
            ASSERT_TRUE(there.nacti(lowered));
            // Both amounts are lowered together, so the staged invoice saved by the other station
            // agrees with itself at 400.00.
            there.set(FAKTURY::CASFA, 400_d).set(FAKTURY::CASFA0, 400_d);
            ASSERT_TRUE(there.uloz());
            Faktura gone(other->kh, received_entry_file);
            ASSERT_TRUE(gone.nacti(removed));
            // To the batch, a staged invoice that was removed looks the same as one that was
            // booked meanwhile: it is no longer there. The notice expected below names both
            // possibilities.
            gone.remove_staged();
        }

        prompts.will_answer(Answer::Yes, printed ? "Proběhl tisk příkazů k úhradě správně ?"
                                                 : "Proběhlo vytváření souboru bez chyb ?");
        ASSERT_TRUE(orders->output(printed ? 0 : choice_of(*orders, export_record), dialogs))
            << prompts.texts().join("\n").toStdString();
        // What changed on several invoices is told in one message, the one lowered first and then
        // the one that is gone, and the invoice left as it was is not mentioned.
        EXPECT_TRUE(prompts.has_shown("Faktura VS 51 (Novák) v ručním zadání byla mezitím změněna: k úhradě příkazem "
                                      "má 400,00 Kč. Do příkazu byla zařazena na tuto částku.\n\nFaktura VS 52 "
                                      "(Novák) už v ručním zadání není, byla mezitím zaúčtována nebo smazána.\n\n"
                                      "Faktura nebude zařazena do příkazu."))
            << prompts.texts().join("\n").toStdString();
        if (printed) {
            // 400.00 for the lowered invoice and 300.00 for the untouched one; the 500.00 of the
            // removed one is gone from the total.
            EXPECT_THAT(prints->last_text().toStdString(), HasSubstr("700,00"));
            EXPECT_THAT(prints->last_text().toStdString(), testing::Not(HasSubstr("1 000,00")));
        } else {
            const QString file = decode(read_file(path("PRIK0503.TXT")));
            EXPECT_THAT(file.toStdString(), HasSubstr(" 70000 050314\r\n")) << file.toStdString();
            EXPECT_THAT(file.toStdString(), testing::Not(HasSubstr("100000"))) << file.toStdString();
        }
        EXPECT_TRUE(staged_row(lowered)[FAKTURYR::PLCFA]);
        EXPECT_EQ(staged_row(lowered)[FAKTURYR::CPLFA], 0_d) << "ordered in full";
        EXPECT_TRUE(staged_row(kept)[FAKTURYR::PLCFA]);
        orders.reset();
        EXPECT_FALSE(open()->offer().find(PRIKAZYF::ID, lowered));
        prompts.take_texts();
    }
}

TEST_F(CrownOrdersTest, AFileWithAnAccountThatFailsTheCheckIsNotWrittenAndNothingIsMarked) {
    const QString owed = received(1000_d);
    setting(ExportKind::Best);
    auto orders = open();
    orders->pridej_fa(row_of(*orders, owed));
    Table& others = orders->others();
    Row typed = *others.first();
    // A payment typed by hand is stored with the failing account. In contrast to an invoice, which
    // cannot be ticked with one, it is stopped when the file is to be made.
    others.update(typed.set(UHRADYO::ZBYFA, 50_d).set(UHRADYO::UCTFA, "1234567814/0300").set(UHRADYO::AD1FA, "Nájem"));

    // Place 0 is the print, so 1 is the one setting made above. One bad payment stops the whole
    // file, and the good invoice beside it stays unmarked.
    EXPECT_FALSE(orders->output(1, dialogs));
    EXPECT_TRUE(prompts.has_shown("Platba Nájem (VS 0): účet příjemce \"1234567814/0300\" neprošel kontrolou."));
    EXPECT_TRUE(QDir(path()).entryList({"PRIK*"}).isEmpty());
    EXPECT_FALSE(invoice_row(owed)[FAKTURY::PLCFA]);
}

TEST_F(CrownOrdersTest, ARefusedPayersAccountIsToldWhatItLacks) {
    const QString owed = received(1000_d);
    struct Case {
        const char* payer;
        const char* told;
    };
    // The bank code is checked for its form before the number itself: without a slash or with two
    // digits the user is told about the code, and with four digits the check of the account number
    // decides.
    for (const Case& c : {Case{"1234567813", "nemá za lomítkem čtyřmístný kód banky (například 1234567813/0300)"},
                          Case{"1234567813/03", "nemá za lomítkem čtyřmístný kód banky"},
                          Case{"1234567814/0300", "neprošel kontrolou"}}) {
        SCOPED_TRACE(c.payer);
        const int record = setting(ExportKind::Best, {}, c.payer);
        auto orders = open();
        orders->pridej_fa(row_of(*orders, owed));
        // The record number serves as the choice, which holds because the settings are added one
        // after another from 1, right behind the print at place 0.
        EXPECT_FALSE(orders->output(record, dialogs));
        EXPECT_TRUE(prompts.has_shown(QString("Účet plátce \"") + c.payer + "\" v nastavení exportu " + c.told));
        EXPECT_TRUE(QDir(path()).entryList({"PRIK*"}).isEmpty());
    }
}

TEST_F(CrownOrdersTest, AFixedWidthNumberThatDoesNotFitWritesNoFile) {
    const QString owed = received(123456_d);
    // The amount field is 6 characters long. The digits of 123456 alone would fill it, so there is
    // no room for the hundredths. The number is refused and not cut, as a shortened amount would
    // pay a wrong sum.
    setting(ExportKind::FixedWidth, "#\t\t1\t1\t1\t1\r\ncastka\tc\tN\t6\t2\t2\t1\r\n");
    auto orders = open();
    orders->pridej_fa(row_of(*orders, owed));
    EXPECT_FALSE(orders->output(1, dialogs));
    EXPECT_TRUE(prompts.has_shown("Číslo se nevejde do položky 1 \"castka\" (délka 6) u platby 1."));
    EXPECT_TRUE(QDir(path()).entryList({"PRIK*"}).isEmpty());
}

TEST_F(CrownOrdersTest, TheChosenFolderIsKeptAsItIsAndTheWrittenFileShownAsTheSystemNamesIt) {
    ASSERT_TRUE(QDir(path()).mkdir("#2014"));
    // A folder of an older year may end in a backslash.
    for (const QString& folder : {path("#2014"), path("#2014") + "\\", path("#2014") + "/"}) {
        SCOPED_TRACE(folder.toStdString());
        const QString owed = received(1234_d);
        const int record = add_export_setting(kh);
        // Folder and file name are left empty here and stored by store_export_target below, the
        // way taken when the user picks a target.
        store_export_setting(kh, kh.table(NASTIMP::table).read(record),
                             {"Banka", int(ExportKind::FixedWidth), {}, {}, "1234567813/0300"});
        store_export_target(kh, kh.table(NASTIMP::table).read(record), folder, "prikddmm.txt");
        store_export_layout(kh, kh.table(NASTIMP::table).read(record), "castka\tc\tN\t12\t2\t2\t1\r\n");
        // The folder is kept letter for letter, with or without a separator at its end. The
        // separator is dealt with when the path is put together, so the three spellings lead to
        // the same file.
        EXPECT_EQ(kh.table(NASTIMP::table).read(record)[NASTIMP::SOUBVF].trimmed(), folder);
        auto orders = open();
        orders->pridej_fa(row_of(*orders, owed));
        prompts.will_answer(Answer::No, "Proběhlo vytváření souboru bez chyb ?");
        EXPECT_FALSE(orders->output(record, dialogs));
        // The question is the last message, so the notice of the written file is the one before
        // it. The date of the batch is not set here, which gives 15 January and 1501, and the
        // lower-case pattern comes out in capitals.
        EXPECT_EQ(prompts.texts().value(prompts.texts().size() - 2), "Byl vytvořen soubor :#2014/PRIK1501.TXT");
        // Removed so that the next round has to create the file again; remove would fail if the
        // file were not where the notice says.
        EXPECT_TRUE(QFile::remove(path("#2014/PRIK1501.TXT")));
    }
}

TEST_F(CrownOrdersTest, PrintedOrdersPageByDateAndFifteenItems) {
    const auto prints = capture_prints(station);
    // One more than a page holds: 16 payments with the same date break into 15 and 1, hence two
    // pages and a page total of 15 items.
    for (int index = 0; index < 16; ++index)
        received(10_d);
    auto orders = open();
    // In a fresh offer the rows are numbered from 1 without gaps, so they can be ticked by number
    // without row_of.
    for (RecordNumber row = 1; row <= 16; ++row)
        orders->pridej_fa(row);
    prompts.will_answer(Answer::Yes, "Proběhl tisk příkazů k úhradě správně ?");
    EXPECT_TRUE(orders->output(0, dialogs));
    EXPECT_TRUE(prompts.has_shown("Bylo vytištěno 2 stran příkazů."));
    EXPECT_THAT(prints->last_text().toStdString(), HasSubstr("Celkem 15 položek"));
}

TEST_F(CrownOrdersTest, LoadingAFileKeepsTheTypedPaymentsAndStagedInvoicesComeBackWithWhatRemains) {
    auto orders = open();
    Table& others = orders->others();
    Row typed = *others.first();
    others.update(typed.set(UHRADYO::ZBYFA, 50_d).set(UHRADYO::UCTFA, good_account));
    // The typed payments are now 50.00 and 25.00, and both go into the saved file.
    others.append(others.blank().set(UHRADYO::UCTFA, good_account).set(UHRADYO::ZBYFA, 25_d));
    orders->save_others(path("platby.pkb"));
    for (const Row& row : others.rows())
        if (row[UHRADYO::ZBYFA] == 25_d)
            others.remove(row);
    ASSERT_TRUE(orders->load_others(path("platby.pkb")));
    // Loading adds to what is there: the 50.00 left after the removal and the saved 50.00 + 25.00
    // make 125.00. Had the file replaced the list, the sum would be 75.00.
    EXPECT_EQ(orders->sumost(), 125_d);
    orders.reset();

    Row dod = kh.dod();
    change_firm(dod.set(DOD::DPLRUC, true));
    Table& staged = kh.table(FAKTURYD::table);
    // Written straight into the table with the marks of an order in part: PLCFA set and 400.00 of
    // 1 000.00 in CPLFA. The rest, 600.00, must be offered.
    staged.append(staged.blank()
                      .set(FAKTURYR::ID, "R1")
                      .set(FAKTURYR::CASFA, 1000_d)
                      .set(FAKTURYR::CPLFA, 400_d)
                      .set(FAKTURYR::PLCFA, true)
                      .set(FAKTURYR::UCTFA, good_account));
    orders = open();
    ASSERT_EQ(orders->offer().count(), 1);
    EXPECT_EQ(orders->offer().rows()[0][PRIKAZYF::ZBYFA], 600_d);
    // Marks the offered row as coming from the staged invoices, so that the batch knows in which
    // table to read and mark it.
    EXPECT_TRUE(orders->offer().rows()[0][PRIKAZYF::RUCNI]);
}

TEST_F(CrownOrdersTest, OnlyOneStationPreparesABatchForAsLongAsItsFormIsOpen) {
    auto orders = open();
    const auto second = second_station();
    // Checks the last message at the second station, since the refusal is told to the one who asks
    // and not to the one preparing the batch.
    const auto refused = [&] {
        return second->prompts.last_text() ==
               "Příkazy k úhradě právě připravuje jiná stanice.\nZkuste to, až je dokončí.";
    };
    EXPECT_FALSE(CrownOrders::open(second->kh));
    EXPECT_TRUE(refused()) << second->prompts.last_text().toStdString();
    // Also once a logical lock would be free for anybody, after five minutes.
    clock.advance(6 * 60);
    EXPECT_FALSE(CrownOrders::open(second->kh));
    EXPECT_TRUE(refused()) << second->prompts.last_text().toStdString();
    // Clears the earlier refusals at the second station before the attempt that is meant to
    // succeed.
    second->prompts.take_texts();
    // The hold ends with the object, so closing the form is enough to let the other station in.
    orders.reset();
    EXPECT_TRUE(CrownOrders::open(second->kh));
}

}
}
