/*
 * Exercises the way to the journal and back: the checking and balancing of a document's lines, the
 * writing of operations inside a transaction, the locks this needs, and the later correction of
 * what was written. An operation is judged when its transaction commits, by all of its lines
 * together. Corrections work on a copy: the operations are selected, one is loaded into a
 * document, its lines are edited, and saving replaces the journal lines provided they have not
 * changed since they were loaded.
 */
#include "dictionary/operace.h"
#include "dictionary/str.h"
#include "dictionary/syucty.h"
#include "dictionary/uzakaz.h"
#include "posting/posting_correction.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using testing::ElementsAre;

/// Account 501 is kept by centres and jobs, 211 by neither. Centre 9 is the overhead one.
struct TrackedAccountsTest : PostingTest {
    TrackedAccountsTest() {
        change_firm(kh.dod().set(DOD::DSTR, true).set(DOD::DZAK, true).set(DOD::DREZ, 9));
        // Both accounts are set explicitly, so the tests do not depend on how the prepared chart
        // of accounts treats them.
        for (const int synthetic : {211, 501})
            change(SYUCTY::table, SYUCTY::SUCET, synthetic,
                   [&](Row& row) { row.set(SYUCTY::SSTRED, synthetic == 501).set(SYUCTY::SZAKAZ, synthetic == 501); });
        kh.table(STR::table).append(kh.table(STR::table).blank().set(STR::SCIS, 2));
        Table& jobs = kh.table(UZAKAZ::table);
        jobs.append(jobs.blank().set(UZAKAZ::ZCIS, "NOVA"));
        jobs.append(jobs.blank().set(UZAKAZ::ZCIS, "STARA").set(UZAKAZ::ZUZAV, true));
    }

    QString verdict(Assignment line) {
        Kontrola kontrola(kh);
        // The check may rewrite the centre and job of the line it is given. On success the line is
        // therefore shown as it stands afterwards, and on failure the message.
        return kontrola.ok(line) ? QString("%1/%2").arg(line.str).arg(line.zak) : kontrola.hlaseni();
    }
};

TEST_F(TrackedAccountsTest, ALineIsCheckedByTheRulesOfItsAccount) {
    EXPECT_EQ(verdict({0}), "Neexistující účet 00000");
    // Account 211 is kept by neither, so an unknown centre and job are no fault: the overhead
    // centre 9 replaces the first and the second is emptied.
    EXPECT_EQ(verdict({21100, 7, "ZADNA"}), "9/");
    EXPECT_EQ(verdict({50100, 2, "NOVA"}), "2/NOVA");
    // An account kept by centres and jobs may still go without them, as long as the firm does not
    // require them.
    EXPECT_EQ(verdict({50100}), "0/");
    EXPECT_EQ(verdict({50100, 7}), "Neexistující středisko   7");
    EXPECT_EQ(verdict({50100, 2, "ZADNA"}), "Neexistující zakázka ZADNA");
    EXPECT_EQ(verdict({50100, 2, "STARA"}), "Uzavřená zakázka STARA");

    change_firm(kh.dod().set(DOD::DVSTR, true).set(DOD::DVZAK, true));
    // Both assignments are missing here, and the centre is the one reported.
    EXPECT_EQ(verdict({50100}), "Neexistující středisko   0");
    EXPECT_EQ(verdict({50100, 2}), "Neexistující zakázka ");
}

TEST_F(TrackedAccountsTest, TheBalancingLineStandsOppositeTheFirstEvenWhenNegative) {
    Doklad doklad(kh);
    // A line with no amount on either side is not added, so the document's own line below becomes
    // the first.
    doklad.pridej_radek({50100}, 0, 0);
    doklad.add_own_line({21100, 2, "NOVA"}, Side::Md, 1000);
    doklad.pridej_radek({50100, 2, "NOVA"}, 0, 1200);
    EXPECT_FALSE(doklad.zkontroluj());
    EXPECT_EQ(doklad.kontrola_chyba(), "Rozdíl ve stranách MD-DAL -200,00");

    // The sides differ by 1000 - 1200 = -200. The balancing line goes opposite the first line with
    // its sign kept, so DAL comes to 1200 - 200 = 1000.
    doklad.pridej_rozdil({50100, 7});
    EXPECT_THAT(as_text(doklad), ElementsAre("21100/9 MD 1000", "50100/2/NOVA Dal 1200", "50100/7 Dal -200"));
    EXPECT_TRUE(doklad.lines.read(1)[DOKLAD::ZAMK]);
    // The amounts agree by now; what fails is centre 7 on the added line, the third.
    EXPECT_FALSE(doklad.zkontroluj());
    EXPECT_EQ(doklad.line_to_correct(), 3);
}

TEST_F(PostingTest, ALineKeepsItsOwnTextOnlyWhereTheFirmAllowsIt) {
    const Row document = stored(cash(100));
    for (const bool allowed : {true, false}) {
        change_firm(kh.dod().set(DOD::ED_POZN, allowed).set(DOD::DPOZNPOP, true));
        Transaction transaction(kh.session());
        // The two lines written through this object, 5 on each side, must balance before the
        // commit accepts them.
        Hlaknif journal(kh, zamkni_hkf(kh), new_operation(kh, document, "Zkouška", 201401));
        journal.uloz({21100}, 5, 0, {}, "Vlastní");
        journal.uloz({21100}, 0, 5);
        transaction.commit();
        // Two lines were just written, so the first of them, the one given its own text, is two
        // before the next free number.
        const Row line = kh.table(HLAKNIF::table).read(next_line() - 2);
        EXPECT_EQ(line[HLAKNIF::POZN], allowed ? "Vlastní" : "Novák"); // The preferred text is blank.
        EXPECT_EQ(line[HLAKNIF::IPOZN], allowed);
    }
}

TEST_F(PostingTest, AnOperationWhoseSidesDifferIsNotStored) {
    const Row document = stored(cash(100));
    const RecordNumber first = next_line();
    const Operation operation = new_operation(kh, document, "Zkouška", 201401);
    {
        // The block ends the failed transaction before the checks below look at the tables.
        Transaction transaction(kh.session());
        Hlaknif(kh, zamkni_hkf(kh), operation).uloz({21100}, 5, 0);
        EXPECT_THROW(transaction.commit(), Bug);
    }
    // Neither the line nor the operation's own record survives the refused commit, and the line
    // number is free again.
    EXPECT_EQ(next_line(), first);
    EXPECT_FALSE(kh.table(OPERACE::table).find(OPERACE::ID, operation.id));

    // One operation may be written in parts; it is its lines together that balance.
    Transaction transaction(kh.session());
    // After the first call the operation is one-sided inside the transaction, which is allowed
    // because balance is required at the commit.
    Hlaknif(kh, zamkni_hkf(kh), operation).uloz({21100}, 5, 0);
    Hlaknif(kh, zamkni_hkf(kh), operation).uloz({21100}, 0, 5);
    transaction.commit();
    EXPECT_EQ(next_line(), first + 2);
}

TEST_F(PostingTest, ARefusedLockLeavesNoneHeld) {
    const auto other = second_station();
    const Lock invoices = other->kh.z_flock(FAKTURY::table);
    // The invoices are held by the other station, so the request fails as a whole. Were the cash
    // book or the journal still locked here afterwards, the other station's request below would be
    // refused.
    EXPECT_FALSE(zamkni_hkf(kh, {Book::Invoices, Book::Cash}));
    EXPECT_TRUE(prompts.has_shown("FAKTURY"));
    EXPECT_TRUE(zamkni_hkf(other->kh, {Book::Cash}));
}

struct CorrectionTest : PostingTest {
    // The members below are initialised before this body runs, so the correction is created while
    // the receipt is still unposted. Tests that use it must call vyber_pohyby first to read the
    // operation posted here.
    CorrectionTest() {
        const auto receipt = load_payment(id);
        receipt->uctovat();
        receipt->post(zamkni_hkf(kh), receipt->amount());
    }

    static QStringList labels(const PostingCorrection& correction) {
        QStringList texts;
        for (const Row& operation : correction.operations.rows())
            texts << operation[OPRUCTS::STEXT];
        return texts;
    }

    // Must stay above the correction, which takes the identity when it is initialised.
    QString id = cash(100);
    PostingCorrection correction{kh, id, JournalView::Own};
};

TEST_F(CorrectionTest, MarksMoveWithTheirLine) {
    change(HLAKNIF::table, HLAKNIF::UCET, 21100, [](Row& line) { line.set(HLAKNIF::EXPORT, true); });
    ASSERT_TRUE(correction.vyber_pohyby());
    EXPECT_THAT(labels(correction), ElementsAre("UC - Zaúčtování pokladny", "Nový pohyb"));
    // A label is cut to its 30 characters.
    change(OPERACE::table, OPERACE::POPIS, "Zaúčtování pokladny",
           [](Row& operation) { operation.set(OPERACE::POPIS, "Zaúčtování pokladního dokladu"); });
    ASSERT_TRUE(correction.vyber_pohyby());
    EXPECT_THAT(labels(correction), ElementsAre("UC - Zaúčtování pokladního dok", "Nový pohyb"));
    correction.nacti_doklad(1);

    MemoryRows& lines = correction.doklad.lines;
    // The credit of 100 is split into 60 here and 40 on a new line put in front, so the operation
    // still balances while its lines change places.
    lines.update(lines.read(2).set(DOKLAD::DAL, 60));
    lines.insert(1, lines.blank().set(DOKLAD::UCET, 60400).set(DOKLAD::DAL, 40));
    ASSERT_TRUE(correction.uloz());

    EXPECT_THAT(journal(), ElementsAre("60400 Dal 40", "21100 MD 100", "60200 Dal 60"));
    // The mark was set on account 21100 when that was the first line. It must be found there again
    // after the move, not on whichever line now comes first.
    for (const Row& line : kh.table(HLAKNIF::table).rows())
        EXPECT_EQ(line[HLAKNIF::EXPORT], line[HLAKNIF::UCET] == 21100);
    EXPECT_TRUE(lines.read(2)[DOKLAD::ZAMK]);
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(CorrectionTest, ANewMovementSavedTwiceIsOneOperation) {
    ASSERT_TRUE(correction.vyber_pohyby());
    // The second entry is the empty new movement, after the receipt's own posting.
    correction.nacti_doklad(2);
    correction.doklad.pridej_radek({60200}, 30, 0);
    correction.doklad.pridej_rozdil({60400});
    // The second save must recognise the operation written by the first and replace it. Otherwise
    // 60200 and 60400 would appear twice and a third operation would be counted.
    ASSERT_TRUE(correction.uloz() && correction.uloz());
    EXPECT_THAT(journal(3), ElementsAre("60200 MD 30", "60400 Dal 30"));
    EXPECT_EQ(kh.table(OPERACE::table).count(), 2);
}

TEST_F(CorrectionTest, BookedOrMeanwhileChangedLinesAreNotRewritten) {
    ASSERT_TRUE(correction.vyber_pohyby());
    correction.nacti_doklad(1);
    correction.doklad.zap();
    // The journal line changes after it was loaded, so saving would overwrite something the user
    // has not seen.
    change(HLAKNIF::table, HLAKNIF::UCET, 21100, [](Row& line) { line.set(HLAKNIF::ZAMK, true); });
    EXPECT_FALSE(correction.uloz());
    EXPECT_TRUE(prompts.has_shown("mezitím změnil"));

    // Closing the period is a separate reason for refusal. The operation is loaded afresh, so the
    // earlier change no longer counts as made meanwhile.
    change_firm(kh.dod().set(DOD::DOBDZP, 201401));
    ASSERT_TRUE(correction.vyber_pohyby());
    correction.nacti_doklad(1);
    correction.doklad.zap();
    EXPECT_FALSE(correction.uloz());
    EXPECT_EQ(journal().size(), 2);
}

TEST_F(CorrectionTest, FromTheInvoiceOnlyWriteOffsCanBeChanged) {
    const QString unpaid = invoice("OF", 500);
    PostingCorrection saldo(kh, unpaid, JournalView::Saldo);
    EXPECT_FALSE(saldo.vyber_pohyby());
    EXPECT_EQ(prompts.last_text(), "Neproběhla žádání úhrada.");

    // The bank item pays 300 of 500, and this empty handler accepts the pairing without doing
    // anything about the difference.
    dialogs->decide_difference = [](PlaFa&) {};
    // The order matters: the payment leaves 200 open, the write-off clears it, and the selection
    // then finds both.
    ASSERT_TRUE(pair(bank(300), unpaid) && uctovat_saldo(kh, unpaid, Extent::Whole) && saldo.vyber_pohyby());
    EXPECT_THAT(labels(saldo), ElementsAre("BA-B1-5/001 - Zaúčtování banky", "UC - Odúčtování ze salda", "Nový pohyb"));
    saldo.nacti_doklad(1);
    // The payment's line is locked when seen from the invoice, whereas the same line of the
    // write-off is open for editing.
    EXPECT_TRUE(saldo.doklad.lines.read(2)[DOKLAD::ZAMK]);
    saldo.nacti_doklad(2);
    EXPECT_FALSE(saldo.doklad.lines.read(2)[DOKLAD::ZAMK]);

    // Nothing was edited, yet the lines are written again. They must still name the invoice as
    // their SID and have no document in DID.
    ASSERT_TRUE(saldo.uloz());
    const Row line = kh.table(HLAKNIF::table).read(next_line() - 1);
    EXPECT_THAT((QStringList{line[HLAKNIF::DTYP], line[HLAKNIF::DID], line[HLAKNIF::STYP], line[HLAKNIF::SID]}),
                ElementsAre("UC", "", "FO", unpaid));
}

}
}
