/*
 * Checks that an invoice's open balance moves from one account to another, and that the lists
 * offering such invoices hold the right ones. The fixture posts invoices and payments through
 * PostingTest, edits stored rows with change and hands preuctovat a freshly read invoice. Journal
 * checks take next_line before the move and read what was written from there on, so that call has
 * to come first.
 */
#include "dictionary/operace.h"
#include "ledger/reposting.h"
#include "posting/pla_fa.h"
#include "support/books_check.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using namespace FAKTURY;
using testing::ElementsAre;

struct Reposting_ : PostingTest {
    QStringList listed(const MemoryRows& list, const AnyField& field) {
        QStringList texts;
        for (const Row& row : list.rows())
            texts << row.value(field).to_text();
        return texts;
    }
    void due(const QString& id, const Date& date) {
        change(FAKTURY::table, ID, id, [&](Row& row) { row.set(DATFA, date); });
    }
    // Reads the invoice from the table at the time of the call, so a second move starts from the
    // account the first one left.
    Reposting move(const QString& id, int ucet2, int ucet1 = 0) {
        return preuctovat(kh, stored(id), {.ucet1 = ucet1, .ucet2 = ucet2});
    }
};

TEST_F(Reposting_, ListsOpenInvoicesByDueDateAndAccount) {
    const QString issued = invoice("OF", 100);
    const QString received = invoice("DF", 200);
    const QString foreign = invoice("OE", 10, 25);
    pair(cash(100), issued);
    const QString later = invoice("OF", 300);
    due(received, Date(2014, 2, 1));
    due(foreign, Date(2014, 2, 1));
    due(later, Date(2014, 3, 1));

    // The window opens with every open issued invoice.
    EXPECT_THAT(listed(open_issued_invoices(kh), ID), ElementsAre(foreign, later));

    RepostingChoice choice{.datum1 = Date(2014, 1, 15), .datum2 = Date(2014, 2, 28)};
    const MemoryRows both = open_invoices_due(kh, choice);
    EXPECT_THAT(listed(both, ID), ElementsAre(received, foreign));
    // The foreign invoice shows 10,00 in its own currency and not the 250,00 crowns it makes at
    // the rate of 25.
    EXPECT_THAT(listed(both, XFAKT::XZBYFA), ElementsAre("200,00", "10,00"));
    EXPECT_THAT(listed(both, XFAKT::XCASFA), ElementsAre("200,00", "10,00"));
    EXPECT_EQ(both.rows()[0][XFAKT::PRECN], stored(received).number());

    choice.ucet1 = stored(received)[ANUFA];
    EXPECT_THAT(listed(open_invoices_due(kh, choice), ID), ElementsAre(received));
    // A reversed range lists the invoices due on its first day.
    choice = {.datum1 = Date(2014, 3, 1), .datum2 = Date(2014, 1, 1)};
    // The range runs from 1 March back to 1 January. The invoices due on 1 February lie between
    // the two dates and still must not appear.
    EXPECT_THAT(listed(open_invoices_due(kh, choice), ID), ElementsAre(later));
}

TEST_F(Reposting_, TheAccountShowsItsCentreOnlyWhereCentresAreKept) {
    const QString id = invoice("OF", 100);
    change(FAKTURY::table, ID, id, [](Row& row) { row.set(STRFA, 5); });
    EXPECT_THAT(listed(open_issued_invoices(kh), XFAKT::KONTO), ElementsAre("31100"));
    station.firm.cfstr = true;
    EXPECT_THAT(listed(open_issued_invoices(kh), XFAKT::KONTO), ElementsAre("31100/5"));
}

TEST_F(Reposting_, MovesTheOpenBalanceAndLaterPairingsFollow) {
    const QString issued = invoice("OF", 1000);
    // The payment of 400 falls short of 1000, so pairing asks about the difference. The answer
    // must be set beforehand, and it keeps 600 open on the invoice.
    dialogs->decide_difference = [](PlaFa& pairing) { pairing.choose(PlaFa::Volba::LeaveOnInvoice); };
    ASSERT_TRUE(pair(cash(400), issued));
    const QString received = invoice("DF", 500);
    change(FAKTURY::table, ID, received, [](Row& row) { row.set(VARS2, "X17"); });

    RecordNumber from = next_line();
    EXPECT_EQ(move(issued, 31110), Reposting::Done);
    // An issued invoice stands on the MD side, so its old account gets Dal and the new one MD,
    // both with the 600 left and not with 1000. The received invoice below swaps the sides.
    EXPECT_THAT(journal(from), ElementsAre("31100 Dal 600", "31110 MD 600"));
    EXPECT_EQ(stored(issued)[ANUFA], 31110);
    EXPECT_EQ(stored(issued)[ZBYFA], 600);
    const Row line = kh.table(HLAKNIF::table).read(from);
    EXPECT_EQ(line[HLAKNIF::DTYP], "FO");
    EXPECT_EQ(line[HLAKNIF::DID], issued);
    EXPECT_EQ(kh.table(OPERACE::table).find(OPERACE::ID, line[HLAKNIF::ID_OPERACE]).value()[OPERACE::POPIS],
              "Přeúčtování faktury OF");

    from = next_line();
    EXPECT_EQ(move(received, 32110), Reposting::Done);
    EXPECT_THAT(journal(from), ElementsAre("32100 MD 500", "32110 Dal 500"));
    EXPECT_EQ(kh.table(HLAKNIF::table).read(from)[HLAKNIF::SPARZN], "X17");
    EXPECT_TRUE(books_are_true(kh));

    from = next_line();
    // Paying the rest must clear the new account, which shows that pairing follows the account now
    // stored on the invoice.
    ASSERT_TRUE(pair(cash(600), issued));
    EXPECT_THAT(journal(from), testing::Contains("31110 Dal 600"));
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(Reposting_, ForeignCreditAndSettledBalancesGoInCrowns) {
    const QString foreign = invoice("OE", 10, 25);
    const QString credit = invoice("OF", -100);
    const QString nothing_left = invoice("OF", 100);
    change(FAKTURY::table, ID, nothing_left, [](Row& row) { row.set(ZBYFA, 0); });

    RecordNumber from = next_line();
    EXPECT_EQ(move(foreign, 31100), Reposting::Done);
    EXPECT_THAT(journal(from), ElementsAre("31110 Dal 250", "31100 MD 250"));
    from = next_line();
    EXPECT_EQ(move(credit, 31110), Reposting::Done);
    // A credit keeps the sides of an ordinary issued invoice and carries the minus in the amount.
    EXPECT_THAT(journal(from), ElementsAre("31100 Dal -100", "31110 MD -100"));

    from = next_line();
    const RecordNumber operations = kh.table(OPERACE::table).record_count();
    // With nothing left to move there are no journal lines, yet the operation is recorded and the
    // account on the invoice changes.
    EXPECT_EQ(move(nothing_left, 31110), Reposting::Done);
    EXPECT_TRUE(journal(from).isEmpty());
    EXPECT_EQ(kh.table(OPERACE::table).record_count(), operations + 1);
    EXPECT_EQ(stored(nothing_left)[ANUFA], 31110);
}

TEST_F(Reposting_, RefusesWithoutWritingAnything) {
    const QString id = invoice("OF", 100);
    const RecordNumber from = next_line();
    const QString bad_account = "Zadejte platný účet, na který bude faktura přeúčtována.";
    EXPECT_EQ(preuctovat(kh, std::nullopt, {.ucet2 = 31110}), Reposting::NoInvoice);
    EXPECT_EQ(prompts.last_text(), "Vyberte faktury");
    // In order: no new account, both accounts alike, and a new account of 99999. The move helper
    // takes the two the other way round.
    for (const auto& [ucet1, ucet2] : {std::pair{0, 0}, {31110, 31110}, {0, 99999}}) {
        EXPECT_EQ(move(id, ucet2, ucet1), Reposting::BadAccount) << ucet2;
        EXPECT_EQ(prompts.last_text(), bad_account);
    }
    {
        // The second station and its lock live only inside these braces, so the calls after them
        // no longer meet the lock.
        const auto other = second_station();
        const Lock journal_in_use = other->kh.z_flock(HLAKNIF::table);
        EXPECT_EQ(move(id, 31110), Reposting::Locked);
    }
    EXPECT_EQ(stored(id)[ANUFA], 31100);
    // Here the new account equals the one on the invoice, which is a different refusal from ucet1
    // equal to ucet2 above.
    EXPECT_EQ(move(id, 31100), Reposting::SameAccount);
    EXPECT_EQ(prompts.last_text(), "Původní účet a nový účet je stejný.");

    const Row listed = stored(id);
    kh.table(FAKTURY::table).remove(listed);
    EXPECT_EQ(preuctovat(kh, listed, {.ucet2 = 31110}), Reposting::Gone);
    EXPECT_TRUE(journal(from).isEmpty());
}

}
}
