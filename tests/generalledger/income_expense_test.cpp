/*
 * Checks the income and expense report, which sets a main range of periods beside a comparison
 * range that may lie in another installation's folder. The fixture posts movements of 2014 here
 * and writes those of 2013 into a second installation, which a test links through DOD::DCKNIHAS
 * before it asks for rows. The rows call yields no value when the report is refused, so tests
 * check it before reading. With a path, tiskni writes a workbook that is read back as lines of
 * text.
 */
#include "generalledger/income_expense.h"
#include "ledger_fixture.h"
#include "support/python.h"

namespace vorn {
namespace {

using namespace HOSP;

/// 2014 here, 2013 in the folder of another installation.
struct IncomeExpenseTest : LedgerFixture {
    IncomeExpenseTest() {
        post(201402, 60200, 0, 1000);
        post(201403, 50100, 300, 0);
        // A row flagged EXPORT stays out of the report: the costs of March are expected as 300,
        // not 5300.
        post(201403, 50100, 5000, 0, {{HLAKNIF::EXPORT, true}});
        line(kh, 201313, 60200, 0, 0);
        line(previous.kh, 201302, 60200, 0, 800);
        // The closing entry is recognised by its document number and left out; otherwise March
        // 2013 would show revenue of -9000 instead of 0.
        line(previous.kh, 201303, 60200, 9000, 0, closing_of_year);
        // This cost of 200 exists in the journal alone, while the 800 above is in the ledger lines
        // alone. The comparison shows both, so the report has to read both tables of the previous
        // year.
        Table& journal = previous.kh.table(HLAKNIF::table);
        Row row = journal.blank();
        journal.append(row.set(HLAKNIF::OBDOBI, 201303).set(HLAKNIF::UCET, 50100).set(HLAKNIF::MD, 200));
    }
    static constexpr qint64 closing_of_year = 99999;
    // Writes a ledger line directly, without a journal row. The default document 1 makes it an
    // ordinary entry, not a closing one.
    static void line(Kh& kh, int period, int account, Decimal md, Decimal dal, qint64 document = 1) {
        Table& lines = kh.table(KNIHA::table);
        Row row = lines.blank();
        row.set(KNIHA::OBDOBI, period).set(KNIHA::UCET, account).set(KNIHA::MD, md).set(KNIHA::DAL, dal);
        lines.append(row.set(KNIHA::DOKLAD, document));
    }
    // Gives one line per pair of periods: both periods, then revenue, costs and result of the main
    // range, then the same three of the comparison. A single "-" stands for a refused report and
    // so differs from an empty one.
    QStringList by_periods(IncomeExpense::Accounts accounts = IncomeExpense::Accounts::Both) {
        const auto found = IncomeExpense{.main = {201401, 201403},
                                         .comparison = {201301, 201303},
                                         .vyber = accounts,
                                         .rozbor = IncomeExpense::Analysis::Periods}
                               .rows(kh);
        return found ? lines(*found, {OBDOBI, SOBDOBI, VYNOS, NAKLAD, POHYB, SVYNOS, SNAKLAD, SPOHYB})
                     : QStringList{"-"};
    }
    void use_previous_year(const QString& folder) { change_firm(kh.dod().set(DOD::DCKNIHAS, folder)); }

    TestInstallation previous;
};

TEST_F(IncomeExpenseTest, TheComparisonComesFromThePreviousYearsFolder) {
    use_previous_year(previous.path("DATA"));
    // Periods are paired by their place in the range, 201402 with 201302. The first pair, 201401
    // with 201301, has no movements and gives no row.
    EXPECT_EQ(by_periods(),
              (QStringList{"201402 201302 1000 0 1000 800 0 800", "201403 201303 0 300 -300 0 200 -200"}));
    // The costs read as positive amounts in the result column alone.
    EXPECT_EQ(by_periods(IncomeExpense::Accounts::Costs), QStringList{"201403 201303 0 300 300 0 200 200"});
}

TEST_F(IncomeExpenseTest, AMissingPreviousYearIsSaidAndNotTakenForZeros) {
    use_previous_year(path("NIKDE"));
    // No gives the report up. Yes goes on with zeros for the comparison, and the comparison period
    // then repeats the main one, as in "201402 201402".
    prompts.will_answer(Answer::No, "Data minulého roku nebyla ve složce nalezena:");
    EXPECT_EQ(by_periods(), QStringList{"-"});
    prompts.will_answer(Answer::Yes, "Data minulého roku nebyla ve složce nalezena:");
    EXPECT_EQ(by_periods(), (QStringList{"201402 201402 1000 0 1000 0 0 0", "201403 201403 0 300 -300 0 0 0"}));
}

TEST_F(IncomeExpenseTest, TheExportHeadsEachRangesSumsWithItsPeriodWhereTheShapeHasPeriods) {
    station.firm.cfstr = true;
    using enum IncomeExpense::Analysis;
    using Shape = IncomeExpense::Breakdown;
    const QString sums = "'vynos'|'naklad'|'pohyb'|'svynos'|'snaklad'|'spohyb'";
    // With periods, each range's three sums follow their own period column, so obdobi and sobdobi
    // stand apart.
    const QString by_periods = "'obdobi'|'vynos'|'naklad'|'pohyb'|'sobdobi'|'svynos'|'snaklad'|'spohyb'";
    // The whole-firm shape has period columns for Total and Periods; by centres, Total has none
    // and Periods alone does.
    const struct {
        Shape tvar;
        IncomeExpense::Analysis rozbor;
        QString head;
    } cases[] = {
        {Shape::Total, Total, by_periods},
        {Shape::Total, Periods, by_periods},
        {Shape::Total, Synthetic, "'tr'|'syn'|'su_nazev'|" + sums},
        {Shape::Total, Analytic, "'tr'|'syn'|'ucet'|'au_nazev'|" + sums},
        {Shape::Centres, Total, "'str'|'str_nazev'|" + sums},
        {Shape::Centres, Periods, "'str'|'str_nazev'|" + by_periods},
        {Shape::Centres, Synthetic, "'str'|'str_nazev'|'tr'|'syn'|'su_nazev'|" + sums},
    };
    for (const auto& [tvar, rozbor, head] : cases) {
        const IncomeExpense report{
            .main = {201401, 201403}, .comparison = {201401, 201403}, .tvar = tvar, .rozbor = rozbor};
        // The answer is set again in each pass, because each export asks the question.
        prompts.will_answer(Answer::No, "Exportovat položky pomocí programu MS EXCEL ?");
        ASSERT_TRUE(report.tiskni(kh, path("hosp.xls")));
        const QStringList sheet = read_xls(path("hosp.xls"));
        ASSERT_GE(sheet.size(), 2);
        EXPECT_EQ(sheet[1].toLower(), head) << int(tvar) << " " << int(rozbor);
    }
}

TEST_F(IncomeExpenseTest, BreaksDownByJobGroupsAndRefusesABadCentreList) {
    station.firm.cfzak = true;
    station.firm.cfstr = true;
    post(201402, 60400, 0, 50, {{HLAKNIF::ZAK, "AB001"}, {HLAKNIF::STR, 10}});
    post(201402, 60400, 0, 70, {{HLAKNIF::ZAK, "AB002"}, {HLAKNIF::STR, 20}});
    IncomeExpense report{.main = {201402, 201402},
                         .comparison = {201402, 201402},
                         .tvar = IncomeExpense::Breakdown::JobGroups,
                         .cstr = "10,20",
                         .pocmist = 2};
    const auto found = report.rows(kh);
    ASSERT_TRUE(found);
    // With pocmist 2 the jobs AB001 and AB002 fall under the key AB, 50 + 70 = 120. Both ranges
    // are the same month, hence 120 twice. The fixture's 1000 on 60200 has no centre and stays out
    // of the list 10,20.
    EXPECT_EQ(lines(*found, {KLIC, VYNOS, SVYNOS}), QStringList{"AB 120 120"});
    report.cstr = "10,x";
    EXPECT_FALSE(report.rows(kh));
    EXPECT_EQ(prompts.last_text(), "Výčet středisek obsahuje chybné číslo: x");
}

TEST_F(IncomeExpenseTest, TheSinglePostingsPrintByAccountAndExportByDocument) {
    station.firm.cfstr = true;
    // Centres 9 and 10 show that the order is numeric: sorted as text, 10 would come before 9.
    post(201402, 60200, 0, 40, {{HLAKNIF::DTYP, "BA"}, {HLAKNIF::STR, 9}});
    post(201402, 50100, 30, 0, {{HLAKNIF::DTYP, "FD"}, {HLAKNIF::STR, 9}});
    post(201402, 50100, 20, 0, {{HLAKNIF::DTYP, "PO"}, {HLAKNIF::STR, 10}});
    // Printed rows go by period, account and document type, exported ones by period, document type
    // and account. The centre shape puts the centre ahead of these in both, so a posting of 201403
    // without a centre precedes those of 201402 at centre 9.
    const struct {
        IncomeExpense::Breakdown tvar;
        QStringList printed;
        QStringList exported;
    } cases[] = {
        {IncomeExpense::Breakdown::Total,
         {"201402 50100 FD", "201402 50100 PO", "201402 60200 ", "201402 60200 BA", "201403 50100 "},
         {"201402||60200", "201402|'BA'|60200", "201402|'FD'|50100", "201402|'PO'|50100", "201403||50100"}},
        {IncomeExpense::Breakdown::Centres,
         {"201402 60200 ", "201403 50100 ", "201402 50100 FD", "201402 60200 BA", "201402 50100 PO"},
         {"201402||60200", "201403||50100", "201402|'BA'|60200", "201402|'FD'|50100", "201402|'PO'|50100"}},
    };
    for (const auto& [tvar, printed, exported] : cases) {
        const IncomeExpense report{.main = {201402, 201403}, .tvar = tvar, .rozbor = IncomeExpense::Analysis::Postings};
        const auto found = report.rows(kh);
        ASSERT_TRUE(found);
        EXPECT_EQ(lines(*found, {HOSP_POHYB::OBDOBI, HOSP_POHYB::UCET, HOSP_POHYB::DTYP}), printed);
        prompts.will_answer(Answer::No, "Exportovat položky pomocí programu MS EXCEL ?");
        ASSERT_TRUE(report.tiskni(kh, path("pohyby.xls")));
        QStringList sheet;
        // Skips the sheet's name and the heads, then keeps fields 0, 1 and 5: period, document
        // type and account, as in 201402|'BA'|60200.
        for (const QString& line : read_xls(path("pohyby.xls")).mid(2))
            sheet << line.section('|', 0, 1) + "|" + line.section('|', 5, 5);
        EXPECT_EQ(sheet, exported) << int(tvar);
    }
}

}
}
