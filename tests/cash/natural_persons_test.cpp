/*
 * Tests the report of purchases from natural persons, meaning partners with FFYZ set. The tests
 * store cash documents and invoices, then compare the report's rows as short texts; the request
 * gives the period and says which of the two sources to include. The same request also drives the
 * printed output.
 */
#include "cash/natural_persons.h"

#include "dictionary/afm.h"
#include "support/firm_prints.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using namespace POKLADNA;
using testing::ElementsAre;

struct NaturalPersonsTest : PostingTest {
    NaturalPersonsTest() {
        Table& partners = kh.table(AFM::table);
        partners.append(partners.blank().set(AFM::FCIS, 7).set(AFM::FNA1, "Jan Dvořák").set(AFM::FFYZ, true));
        partners.append(partners.blank().set(AFM::FCIS, 8).set(AFM::FNA1, "Stavby s.r.o."));
    }
    // A negative amount makes an expense. The day falls in January unless given, so it lies within
    // the january request.
    QString document(const Decimal& amount, qint64 partner, Date day = Date(2014, 1, 10)) {
        Pokladna document(kh);
        fill(document, amount);
        document.set(CFMPO, partner).set(DATPO, day);
        EXPECT_TRUE(document.uloz());
        return document.id();
    }
    QStringList reported(const NaturalPersonsRequest& request) {
        QStringList texts;
        for (const Row& line : natural_person_purchases(kh, request).rows())
            texts << line[POM::pf] + " " + QString::number(line[POM::cfm]) + " " +
                         line[POM::castka].normalized().to_string();
        return texts;
    }
    NaturalPersonsRequest january{Date(2014, 1, 1), Date(2014, 1, 31)};
};

TEST_F(NaturalPersonsTest, ReportsTheExpensesAndPaidInvoicesOfNaturalPersonsOnly) {
    // Only this first document qualifies: the others are a receipt, an expense to a partner
    // without the flag, one with no partner, and one dated in February.
    document(-300, 7);
    document(500, 7);
    document(-200, 8);
    document(-100, 0);
    document(-50, 7, Date(2014, 2, 3));
    Faktura invoice(kh);
    fill(invoice, "DF", 1'000);
    invoice.set(FAKTURY::CFMFA, 7);
    invoice.uctovat();
    invoice.book(zamkni_hkf(kh, {Book::Invoices}));
    Faktura paid(kh);
    fill(paid, "DF", 2'000);
    paid.set(FAKTURY::CFMFA, 7);
    paid.uctovat();
    paid.book(zamkni_hkf(kh, {Book::Invoices}));
    // Only this invoice gets a payment date, and the date falls in January. The 1'000 invoice has
    // none and must stay out of the report.
    change(FAKTURY::table, FAKTURY::ID, paid.id(), [](Row& row) { row.set(FAKTURY::ZPLFA, Date(2014, 1, 5)); });

    EXPECT_THAT(reported(january), ElementsAre("F 7 2000", "P 7 300"));
    // The first flag includes expenses, the second invoices; with both off nothing is left to
    // report.
    EXPECT_THAT(reported({january.from, january.to, true, false}), ElementsAre("P 7 300"));
    EXPECT_TRUE(reported({january.from, january.to, false, false}).isEmpty());
    EXPECT_FALSE(print_natural_persons(kh, {january.from, january.to, false, false}, path("fyz.xls")));
    EXPECT_EQ(prompts.last_text(), "Žádné platby nevyhovují zadané podmínce.");
    // An empty result must not leave a file behind.
    EXPECT_FALSE(QFile::exists(path("fyz.xls")));
}

TEST_F(NaturalPersonsTest, ASplitExpenseCountsOnce) {
    const QString head = document(-1'000, 7);
    for (const Decimal& part : {-600_d, -400_d})
        change(POKLADNA::table, ID, document(part, 7), [&](Row& row) { row.set(IDH, head); });
    const QString partly = document(-1'000, 7);
    // Here only 250 of the 1'000 is split off, so the head still counts for the remaining 750. The
    // head split fully into 600 and 400 has nothing left and does not appear.
    change(POKLADNA::table, ID, document(-250, 7), [&](Row& row) { row.set(IDH, partly); });

    EXPECT_THAT(reported(january), ElementsAre("P 7 600", "P 7 400", "P 7 750", "P 7 250"));

    const auto prints = capture_prints(station);
    EXPECT_TRUE(print_natural_persons(kh, january));
    // 600 + 400 + 750 + 250 = 2 000, the sum of the two original expenses; counting the heads in
    // full would give more.
    EXPECT_THAT(prints->last_text().toStdString(), testing::HasSubstr("2 000,00"));
}

}
}
