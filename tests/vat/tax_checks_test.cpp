/*
 * Tests checks and lists around VAT on small hand-made books: the comparison of tax documents with
 * their postings, the rules for storing an other tax document, the overview of advance documents
 * and the list of credit notes. Fixture helpers append invoices and journal lines directly to the
 * tables. Lists are mostly flattened to short strings, so that content and order are compared at
 * once.
 */
#include "dictionary/dane_id.h"
#include "dictionary/danej.h"
#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "dictionary/idoklady.h"
#include "dictionary/kniha.h"
#include "dictionary/platby.h"
#include "dictionary/pokladna.h"
#include "support/test_installation.h"
#include "vat/other_tax_documents.h"
#include "vat/posting_check.h"
#include "vat/tax_lists.h"

#include <gmock/gmock.h>

namespace vorn {
namespace {

using testing::ElementsAre;

struct TaxChecksTest : testing::Test, TestInstallation {
    // The first letter of id is the side and the rest has to be a number: D2 gives SMEFA D, DRUFA
    // DF and SBOFA 2. A return month also sets DDPRIZ to 1, a regular return.
    void invoice(const QString& id, const char* kind, int period, Decimal vat, int credit_note = 0,
                 int return_period = 0) {
        Table& table = kh.table(FAKTURY::table);
        table.append(table.blank()
                         .set(FAKTURY::ID, id)
                         .set(FAKTURY::SMEFA, id.left(1))
                         .set(FAKTURY::DRUFA, id.left(1) + "F")
                         .set(FAKTURY::SBOFA, id.mid(1).toInt())
                         .set(FAKTURY::OBDFA, period)
                         .set(FAKTURY::DDDFA, kind)
                         .set(FAKTURY::DANFA2, vat)
                         .set(FAKTURY::DOBROPIS, credit_note)
                         .set(FAKTURY::DDOBDFA, return_period)
                         .set(FAKTURY::DDPRIZ, return_period != 0 ? 1 : 0));
    }
    void posted(const QString& id, int period, int account, Decimal debit, Decimal credit = 0) {
        Table& journal = kh.table(HLAKNIF::table);
        journal.append(journal.blank()
                           .set(HLAKNIF::DID, id)
                           .set(HLAKNIF::DTYP, "F" + id.left(1))
                           .set(HLAKNIF::OBDOBI, period)
                           .set(HLAKNIF::UCET, account)
                           .set(HLAKNIF::MD, debit)
                           .set(HLAKNIF::DAL, credit));
    }
    QStringList differences(PostingCheck::Side side = PostingCheck::Side::Debit) {
        // The stray space and the lower case in kinds must not matter: D1 of kind A1 still finds
        // its posting.
        const PostingCheck check{.periods = {201404, 201404},
                                 .rate = VatRate::Basic,
                                 .side = side,
                                 .kinds = "a1 ,A2",
                                 .accounts = "34302,34312"};
        QStringList found;
        check.differences(kh).scan([&](const Row& row) {
            found << row.value("DOKLAD").to_text() + " " + row.value("DAN").to_text() + " " +
                         row.value("UCET").to_text() + " " + row.value("UDAN").to_text();
        });
        return found;
    }
};

TEST_F(TaxChecksTest, ThePostingCheckReportsWhatFoundNoCounterpart) {
    // Document and posting agree in period, amount and account, so this pair is missing from the
    // result.
    invoice("D1", "A1", 201404, 1000);
    posted("D1", 201404, 34302, 1000);
    invoice("D2", "A1", 201404, 1000); // posted in two lines
    // 600 and 400 add up to 1000, yet lines are matched one by one, so the invoice and both
    // postings are reported.
    posted("D2", 201404, 34302, 600);
    posted("D2", 201404, 34312, 400);
    invoice("D3", "A2", 201404, 500); // posted in another period
    posted("D3", 201405, 34302, 500);
    invoice("D4", "A3", 201404, 700); // of a kind not listed
    posted("D4", 201404, 34399, 700); // on an account not listed
    posted("", 201404, 34302, 80);    // an offset's line
    Table& headers = kh.table(IDOKLADY::table);
    headers.append(headers.blank().set(IDOKLADY::ID, "K1").set(IDOKLADY::DRUH, "ID").set(IDOKLADY::DOKLAD, 12));
    Table& records = kh.table(DANE_ID::table);
    // Two equal records of 210 against one posting of 420 stay unmatched too, and both copies are
    // listed.
    for (int copy = 0; copy < 2; ++copy)
        records.append(records.blank()
                           .set(DANE_ID::ID_IDOKL, "K1")
                           .set(DANE_ID::OBDOBI, 201404)
                           .set(DANE_ID::DRUDD, "A1")
                           .set(DANE_ID::DANDD2, 210));
    Table& book = kh.table(KNIHA::table);
    book.append(
        book.blank().set(KNIHA::DID, "K1").set(KNIHA::OBDOBI, 201404).set(KNIHA::UCET, 34302).set(KNIHA::MD, 420));

    // Ordered by document label, the empty one first; within a document the tax side comes before
    // the postings.
    EXPECT_THAT(differences(), ElementsAre(" 0 34302 80,00", "FD-DF-2 1000,00 0 0", "FD-DF-2 0 34302 600,00",
                                           "FD-DF-2 0 34312 400,00", "FD-DF-3 500,00 0 0", "OD-ID-12 210,00 0 0",
                                           "OD-ID-12 210,00 0 0", "OD-ID-12 0 34302 420,00"));
    // The postings are all debits, so nothing matches and the five tax documents remain: D1, D2,
    // D3 and K1 twice.
    EXPECT_EQ(differences(PostingCheck::Side::Credit).size(), 5);
}

TEST(PostingCheckTest, LabelsEachDocumentByItsBook) {
    EXPECT_EQ(PostingCheck::pozn_den("PO", "01", 125, 2), "PO-01-125/2");
    EXPECT_EQ(PostingCheck::pozn_den("PO", "01", 125, 0), "PO-01-125");
    // Bank numbers are split at the thousands: 12004 becomes 12 and 4.
    EXPECT_EQ(PostingCheck::pozn_den("BA", "B1", 12004, 0), "BA-B1-12/4");
    EXPECT_EQ(PostingCheck::pozn_den("FD", "FV", 37, 0), "FD-FV-37");
    // An empty list gets no leading comma, and a trailing space is dropped before the next entry
    // is joined.
    EXPECT_EQ(appended_to_list("", "A1"), "A1");
    EXPECT_EQ(appended_to_list("A1 ", "A2"), "A1,A2");
}

TEST_F(TaxChecksTest, AnOtherTaxDocumentKeepsOnlyAReturnThatItsPeriodsAllow) {
    using namespace DANEJ;
    Row document = new_other_tax_document(kh);
    EXPECT_EQ(document[OBDOBI1], 201401);
    // Several months allow a regular return only, so assignment 2 is refused and nothing is
    // stored.
    document.set(OBDOBI2, 201403).set(DDPRIZ, 2).set(DDOBD, 201405);
    EXPECT_FALSE(store_other_tax_document(kh, document));
    EXPECT_EQ(prompts.last_text(), "Pro interval měsíců lze nastavit pouze řádné daňové přiznání.");
    // Without an assignment the return month 201405 means nothing, and the store clears it in the
    // caller's row.
    document.set(DDPRIZ, 0);
    ASSERT_TRUE(store_other_tax_document(kh, document));
    EXPECT_EQ(document[DDOBD], 0);

    // A regular return for the document's own month is what it gets unassigned anyway, so the
    // assignment is dropped to 0.
    Row single = new_other_tax_document(kh).set(DDPRIZ, 1).set(DDOBD, 201401);
    ASSERT_TRUE(store_other_tax_document(kh, single));
    EXPECT_EQ(single[DDPRIZ], 0);
    Row additional = new_other_tax_document(kh).set(DDPRIZ, 2);
    ASSERT_TRUE(store_other_tax_document(kh, additional));
    EXPECT_EQ(additional[DDPRIZ], 2);
    // The refused save left no record; storing single again below updates its own record instead
    // of adding a fourth.
    EXPECT_EQ(kh.table(DANEJ::table).count(), 3);
    single.set(POPISDD, "Opraveno");
    ASSERT_TRUE(store_other_tax_document(kh, single));
    EXPECT_EQ(kh.table(DANEJ::table).count(), 3);
}

TEST_F(TaxChecksTest, TheOverviewOfAdvanceDocumentsTakesThoseWithANumber) {
    Table& cash = kh.table(POKLADNA::table);
    // Cash numbers 7 and 3 are entered out of order and come out sorted together with the bank's
    // 5, while number 0 is left out. An expense is listed as a negative amount.
    for (const auto& [number, receipt, expense] : {std::tuple(7, 1000, 0), {3, 0, 300}, {0, 50, 0}})
        cash.append(cash.blank()
                        .set(POKLADNA::TYPPO, "D")
                        .set(POKLADNA::CDDPO, number)
                        .set(POKLADNA::OBDPO, 201403)
                        .set(POKLADNA::CVUPO, 1234567)
                        .set(POKLADNA::CASPOP, receipt)
                        .set(POKLADNA::CASPOV, expense));
    Table& bank = kh.table(PLATBY::table);
    bank.append(
        bank.blank().set(PLATBY::TYPPL, "D").set(PLATBY::CDDPL, 5).set(PLATBY::OBDPL, 201404).set(PLATBY::CASPL, 20));
    AdvanceDocuments choice;
    QStringList listed;
    choice.rows(kh).scan([&](const Row& row) {
        listed << row[DAND0::BP] + QString::number(row[DAND0::CDDPL]) + " " + row[DAND0::CASPL].to_text();
    });
    EXPECT_THAT(listed, ElementsAre("P3 -300,00", "B5 20,00", "P7 1000,00"));
    EXPECT_EQ(choice.rows(kh).rows().back()[DAND0::CVUPL], 1234567);
    choice.periods = PeriodRange{201403, 201403};
    EXPECT_EQ(choice.rows(kh).count(), 2);
    EXPECT_EQ(choice.napis(), "POKL. & BANKA & OBDOBĺ=2014/03");
    // With both books off the caption drops their names and no rows come.
    choice.cash = choice.bank = false;
    choice.periods = PeriodRange{201401, 201403};
    choice.days = std::pair(Date(2014, 1, 1), Date(2014, 3, 31));
    EXPECT_EQ(choice.napis(), "2014/01<=OBDOBĺ<=2014/03 & 01.01.2014<=DATUM<=31.03.2014");
    EXPECT_TRUE(choice.rows(kh).is_empty());
}

TEST_F(TaxChecksTest, TheListOfCreditNotesGroupsThemByWhereTheyArePostedAndClaimed) {
    // O4 with value 0 and D5 on the other side must stay out of the lists below.
    invoice("O1", "B6", 201403, -100, 2, 201405);
    invoice("O2", "B6", 201403, -100, 2);
    invoice("O3", "B6", 201403, -100, 1);
    invoice("O4", "B6", 201403, -100, 0);
    invoice("D5", "A1", 201403, -100, 2);
    const auto listed = [this](int from, int to, CreditNotes::Selection selection) {
        QStringList found;
        CreditNotes{{from, to}, selection}.rows(kh).scan(
            [&](const Row& row) { found << row[FAKTURY::ID] + ":" + row.value("UPLAT").to_text(); });
        return found;
    };
    // UPLAT is the group: 1 is posted and claimed in the range, 2 posted but not claimed in it, 3
    // claimed but posted in another period. O1 is posted in 201403 and claimed in 201405, so it is
    // 1 for the whole range, 2 for 201403 alone and 3 for 201405.
    EXPECT_THAT(listed(201403, 201405, CreditNotes::All), ElementsAre("O1:1", "O2:1", "O3:2"));
    EXPECT_THAT(listed(201403, 201405, CreditNotes::Posted), ElementsAre("O2:1", "O3:2"));
    EXPECT_THAT(listed(201403, 201403, CreditNotes::All), ElementsAre("O2:1", "O1:2", "O3:2"));
    EXPECT_THAT(listed(201405, 201405, CreditNotes::Claimed), ElementsAre("O1:3"));
    EXPECT_THAT(listed(201405, 201405, CreditNotes::Posted), ElementsAre());
    const CreditNotes notes{{201403, 201405}, CreditNotes::Claimed};
    EXPECT_EQ(notes.nadpis(), "Dobropisy uplatněné v období: 2014/03-2014/05");
    EXPECT_EQ(notes.anadpis(3), "Dobropisy uplatněné v období: 2014/03-2014/05, ale zaúčtované v jiném");
}

}
}
