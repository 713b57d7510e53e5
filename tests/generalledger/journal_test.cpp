/*
 * Checks which journal rows a selection picks and how it words its condition, what the report
 * shapes sum, what the exports write and which rows locking a book marks. The tests run on the six
 * rows of the shared fixture, so the amounts identify the rows: 30 is the write-off, 5 the offset,
 * 10 the cash receipt and 20 the bank item. Selections and exports are compared in the order of
 * the report, locks in the order in which the rows were posted.
 */
#include "generalledger/journal_list.h"
#include "generalledger/journal_locks.h"
#include "generalledger/journal_report.h"
#include "journal_fixture.h"
#include "support/python.h"

namespace vorn {
namespace {

using namespace HLAKNIF;
using testing::ElementsAre;
using testing::HasSubstr;

struct Journal : JournalFixture {
    QStringList selected(const JournalSelection& selection) { return lines(selection.rows(kh), {DENIK::DOKLAD, DAL}); }
    // One Ano or Ne for each row in stored order: two of the invoice, then cash, bank, write-off
    // and offset.
    QString locks() { return lines(kh.table(table), {ZAMK}).join(' '); }

    const NumberRange year{201401, 201412};
};

TEST_F(Journal, AnInvoiceBookPrintsItsWriteOffsAndOffsetsButBrowsesOnlyTheWriteOffs) {
    // The printed book takes in the write-off of 30 and the offset of 5 but neither payment; the
    // list for browsing below has no row for the offset.
    EXPECT_THAT(selected({.book = JournalBook::Issued, .periods = year}),
                ElementsAre("FO-OF-9 0", "FO-OF-9 100", "FO-OF-9 30", "FO-OF-9 5"));
    EXPECT_THAT(lines(*journal_list(kh, JournalBook::Issued), {DTYP, DENIK::DINTCIS}),
                ElementsAre("FO 9", "FO 9", "UC 9"));
    EXPECT_EQ(journal_list(kh, JournalBook::All)->record_count(), 6);
}

TEST_F(Journal, ConditionsSelectAndDescribeThemselves) {
    station.firm.cfstr = true;
    // Centre 199 takes the rows of centres 100 and 199 but not the one of 200.
    const JournalSelection hundred{.periods = year, .centre = 199};
    EXPECT_THAT(selected(hundred), ElementsAre("FO-OF-9 0", "FO-OF-9 100"));
    EXPECT_EQ(hundred.tx_podminka(kh.firm()), "VŠE období=2014/01-2014/12 & stř.=199");

    // A range whose end lies before its start counts as its first period alone, here 2014/02, both
    // in the rows and in the wording. The flag beside 311 makes it a synthetic account that covers
    // 31100.
    const JournalSelection reversed{.periods = {201402, 201401}, .account = {{311, true}}};
    EXPECT_THAT(selected(reversed), ElementsAre("BA-B1-12/5 20", "PP-P1-3 10"));
    EXPECT_EQ(reversed.tx_podminka(kh.firm()), "VŠE synt.účet=311 & období=2014/02");

    // Days take the place of periods: the receipt of 3 February is found although the periods say
    // December, and the wording names the dates alone. The last day belongs to the range.
    const JournalSelection by_day{.book = JournalBook::Cash,
                                  .unit = "P1",
                                  .periods = {201412, 201412},
                                  .days = {{Date(2014, 2, 1), Date(2014, 2, 3)}}};
    EXPECT_THAT(lines(by_day.rows(kh), {DAT, POZN}), ElementsAre("03.02.2014 Novák"));
    EXPECT_EQ(by_day.tx_podminka(kh.firm()), "POKL.=P1  & datum=01.02.2014-03.02.2014");
}

TEST_F(Journal, ShapesSumTheSelection) {
    JournalReport report{{.periods = year, .account = {{31100}}}, JournalShape::TurnoversByPartner};
    ASSERT_TRUE(report.tiskni(kh));
    EXPECT_EQ(prints->last().layout, "r0ucet_fm2");
    // The credits of 65 on account 31100 split into 35 for partner 7 and 30 for partner 0, rows
    // without a partner.
    EXPECT_THAT(printed(), HasSubstr("7 100,00 35,00 65,00 0 0,00 30,00 -30,00"));

    // The account condition is still set but this shape sums both accounts: the credit of 165
    // includes the 100 on 60200.
    report.shape = JournalShape::Turnovers;
    ASSERT_TRUE(report.tiskni(kh));
    EXPECT_THAT(printed(), HasSubstr("Celkem 100,00 165,00 -65,00"));

    // Here too both accounts count, since the invoice balances only with its line on 60200. The
    // four rows left are the receipt, the bank item, the write-off and the offset.
    report.shape = JournalShape::UnbalancedDocuments;
    ASSERT_TRUE(report.tiskni(kh));
    EXPECT_EQ(prints->last().rows.size(), 4u) << "only the invoice's own lines balance";
}

TEST_F(Journal, ExportsWriteTheRowsOfTheirPrints) {
    prompts.standing_answer = Answer::No;
    const QString listing = "'poradi'|'obdobi'|'datum'|'typ'|'druh'|'intcis'|'dpor'|'doklad'|'ucet'|'naz_uct'|'str'|"
                            "'naz_str'|'zak'|'md'|'dal'|'pozn'|'sparzn'";
    // The second pair of parentheses is needed because the preprocessor would split the braced
    // list at its commas. With document_dates set, the cash receipt alone shows a date.
    ASSERT_TRUE((JournalReport{.selection = {.periods = year}, .document_dates = true}.tiskni(kh, path("denik.xls"))));
    EXPECT_EQ(read_xls(path("denik.xls")),
              (QStringList{
                  "# List1",
                  listing,
                  "1|201401||'FO'|'OF'|9|0|'FO-OF-9'|31100|'Odběratelé'|100|||100|0||",
                  "2|201401||'FO'|'OF'|9|0|'FO-OF-9'|60200|'Tržby z prodeje služeb'|199|||0|100||",
                  "3|201402||'BA'|'B1'|12005|0|'BA-B1-12/5'|31100|'Odběratelé'|0|||0|20||",
                  "4|201402|2014-02-03|'PP'|'P1'|3|0|'PP-P1-3'|31100|'Odběratelé'|200|||0|10|'Novák'|",
                  "5|201403||'FO'|'OF'|9|0|'FO-OF-9'|31100|'Odběratelé'|0|||0|30||",
                  "6|201403||'FO'|'OF'|9|0|'FO-OF-9'|31100|'Odběratelé'|0|||0|5||",
              }));

    // The invoice's debit line drops out, and the rest is ordered by document and not by period,
    // so the receipt of 201402 comes after the rows of 201403.
    ASSERT_TRUE((JournalReport{{.periods = year, .account = {{31100}}}, JournalShape::CreditMovements}.tiskni(
        kh, path("ucet.xls"))));
    EXPECT_EQ(read_xls(path("ucet.xls")),
              (QStringList{
                  "# List1",
                  listing,
                  "1|201402||'BA'|'B1'|12005|0|'BA-B1-12/5'|31100|'Odběratelé'|0|||0|20||",
                  "2|201403||'FO'|'OF'|9|0|'FO-OF-9'|31100|'Odběratelé'|0|||0|30||",
                  "3|201403||'FO'|'OF'|9|0|'FO-OF-9'|31100|'Odběratelé'|0|||0|5||",
                  "4|201402||'PP'|'P1'|3|0|'PP-P1-3'|31100|'Odběratelé'|200|||0|10|'Novák'|",
              }));

    ASSERT_TRUE((JournalReport{{.periods = year}, JournalShape::UnbalancedDocuments}.tiskni(kh, path("nesoulad.xls"))));
    EXPECT_EQ(
        read_xls(path("nesoulad.xls")),
        (QStringList{
            "# List1",
            "'obdobi'|'dtyp'|'did'|'sid'|'md'|'dal'|'recn_dok'|'dat_poh'|'ddruh'|'dobdobi'|'dintcis'|'dpor'|'pozn'",
            "201402|'BA'|'B1'|'O1'|0|20|1||'B1'|0|12005|0|",
            "201402|'PP'|'P1'|'O1'|0|10|1|2014-02-03|'P1'|0|3|0|'Novák'",
            "201403|'FO'||'O1'|0|30|1||'OF'|0|9|0|",
            "201403|'FO'|'Z1'|'O1'|0|5|1||'OF'|0|9|0|",
        }));
}

TEST_F(Journal, ARefusedReportSaysWhyAndWritesNothing) {
    EXPECT_FALSE((JournalReport{{.periods = year}, JournalShape::Movements}.tiskni(kh, path("a.xls"))));
    EXPECT_FALSE((JournalReport{{.book = JournalBook::Received, .periods = year}}.tiskni(kh, path("a.xls"))));
    // The texts stand in the order of the calls: the movements lack an account, and the book of
    // received invoices has no rows.
    EXPECT_THAT(prompts.texts(), ElementsAre("Zadejte analytický účet.", "Žádné pohyby neodpovídají zadané podmínce."));
    EXPECT_FALSE(QFile::exists(path("a.xls")));
}

TEST_F(Journal, LocksFollowTheBookAndSpareExportedRowsFromUnlocking) {
    ASSERT_TRUE(lock_journal(kh, JournalBook::Issued, 201403));
    // The cash and bank rows stay open, as they belong to other books.
    EXPECT_EQ(locks(), "Ano Ano Ne Ne Ano Ano");
    EXPECT_EQ(kh.dod()[DOD::DOBDZO], 201403);
    EXPECT_NE(kh.dod()[DOD::DOBDZP], 201403);

    ASSERT_TRUE(unlock_journal(kh, JournalBook::Issued, 201402));
    EXPECT_EQ(locks(), "Ano Ano Ne Ne Ne Ne");
    // Unlocking from 201402 opens that month and the later ones, so the book's limit moves back to
    // the month before, and the January rows stay locked.
    EXPECT_EQ(kh.dod()[DOD::DOBDZO], 201401);

    ASSERT_TRUE(unlock_journal(kh, JournalBook::All, 201400));
    // The second row is flagged EXPORT and keeps its lock even when all books are opened.
    EXPECT_EQ(locks(), "Ne Ano Ne Ne Ne Ne");
    // The month before 201400 is December of the previous year, 201312, and not 201399.
    EXPECT_EQ(kh.dod()[DOD::DOBDZP], 201312);
}

}
}
