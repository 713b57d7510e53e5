/*
 * Checks the report card, which sets the sum of a book of documents beside its account in the
 * ledger and grades the difference. The fixture starts with four units that agree, so a test can
 * disturb one book and see which lines change. Further tests follow the grade over its steps, and
 * the lists that name the documents behind a difference. Those lists rest on DTYP and DID, which
 * tie a journal line to its document.
 */
#include "dictionary/drufakt.h"
#include "dictionary/pokl.h"
#include "dictionary/uctyb.h"
#include "generalledger/report_card.h"
#include "ledger_fixture.h"

namespace vorn {
namespace {

using testing::HasSubstr;

/// One cash desk, one bank account and an invoice of each side, each book in agreement with the ledger.
struct ReportCard : LedgerFixture {
    ReportCard() {
        using namespace HLAKNIF;
        // The three tables are emptied first, so that the card holds just the units added here.
        kh.table(POKL::table).remove_where({});
        kh.table(UCTYB::table).remove_where({});
        kh.table(DRUFAKT::table).remove_where({});
        add(POKL::table, {{POKL::DRUPO, "01"},
                          {POKL::NAZPO, "Pokladna"},
                          {POKL::UCTPO, 21100},
                          {POKL::ZUSTPO, 1000},
                          {POKL::STAPOP, 39501},
                          {POKL::STAPOV, 39502}});
        add(POKLADNA::table, {{POKLADNA::ID, "P0000000001"},
                              {POKLADNA::OZNPO, "01"},
                              {POKLADNA::CASPOP, 1000},
                              {POKLADNA::ZRUPO, true},
                              {POKLADNA::CVUPO, 1}});
        post(201401, 21100, 1000, 0, {{DTYP, "PO"}, {DID, "P0000000001"}});
        add(UCTYB::table, {{UCTYB::DRUUC, "01"}, {UCTYB::NAZUC, "Banka"}, {UCTYB::UCTUC, 22100}, {UCTYB::ZUSTUC, 500}});
        add(PLATBY::table, {{PLATBY::ID, "B0000000001"},
                            {PLATBY::BANPL, "01"},
                            {PLATBY::CASPL, 500},
                            {PLATBY::ZRUPL, true},
                            {PLATBY::CVUPL, 1001}});
        post(201401, 22100, 500, 0, {{DTYP, "BA"}, {DID, "B0000000001"}});
        // Kinds 10 and 11 share a side and an account, so the card joins them into one line with
        // "10,11" as DRUH.
        for (const auto& [kind, side, account] : {std::tuple("10", "D", 32100), {"11", "D", 32100}, {"20", "O", 31100}})
            add(DRUFAKT::table, {{DRUFAKT::DRUFA, kind}, {DRUFAKT::SMEFA, side}, {DRUFAKT::UCTFA, account}});
        invoice("D0000000001", "D", 32100, 300);
        post(201401, 32100, 0, 300, {{DTYP, "FD"}, {DID, "D0000000001"}});
        invoice("O0000000001", "O", 31100, 200);
        post(201401, 31100, 200, 0, {{DTYP, "FO"}, {DID, "O0000000001"}});
    }
    void invoice(const char* id, const char* side, int account, Decimal amount) {
        using namespace FAKTURY;
        // The side is compared as a QString, by its text; comparing the bare pointers would say
        // nothing about the letters.
        add(table, {{ID, id},
                    {SMEFA, side},
                    {DRUFA, side == QString("D") ? "10" : "20"},
                    {ANUFA, account},
                    {CASFA, amount},
                    {ZBYFA, amount},
                    {ZUCFA, true},
                    {SBOFA, 1}});
    }
    QStringList card() {
        using namespace VYSVED;
        return lines(report_card(kh), {TYP, DRUH, NAZEV, UCET, SBORNIK, CELKEM, ROZDIL, ZNAMKA});
    }
};

TEST_F(ReportCard, AFaultInOneBookFailsThatBookAlone) {
    EXPECT_EQ(card(), (QStringList{"PO 01 Pokladna 21100 1000 1000 0 1", "BA 01 Banka 22100 500 500 0 1",
                                   "FD FD 10,11 32100 300 300 0 1", "FO FO 20 31100 200 200 0 1"}));

    // 100.01 lies one heller over the first step, so the desk falls from grade 1 to 2: 1000 -
    // 1100.01 = -100.01.
    post(201402, 21100, Decimal::from_units(10001, 2), 0);
    // A row in KNIHA counts in the balance as a journal line does: 500 + 1500 = 2000 for the bank.
    add(KNIHA::table, {{KNIHA::OBDOBI, 201402}, {KNIHA::UCET, 22100}, {KNIHA::MD, 1500}});
    post(201402, 32100, 0, 150'000);
    // The closing of the books and an exported row never count.
    post(201413, 31100, 5000, 0);
    post(201402, 31100, 5000, 0, {{HLAKNIF::EXPORT, true}});
    // Kind 30 is not in DRUFAKT, so this invoice does not join the line of kind 20 but gets one of
    // its own, with question marks for a name.
    add(FAKTURY::table, {{FAKTURY::ID, "O0000000002"},
                         {FAKTURY::SMEFA, "O"},
                         {FAKTURY::DRUFA, "30"},
                         {FAKTURY::ANUFA, 31500},
                         {FAKTURY::CASFA, 70},
                         {FAKTURY::SBOFA, 4}});
    EXPECT_EQ(card(), (QStringList{"PO 01 Pokladna 21100 1000 1100.01 -100.01 2", "BA 01 Banka 22100 500 2000 -1500 3",
                                   "FD FD 10,11 32100 300 150300 -150000 4", "FO FO 20 31100 200 200 0 1",
                                   "FO 30 ?????????? 31500 0 70 -70 2"}));
}

TEST_F(ReportCard, TheGradeRisesAtEachStep) {
    struct Case {
        Decimal sbornik, celkem;
        int poco, pocs;
        int expected;
    };
    // A difference of exactly 100 still gets 1 and 100.01 gets 2; 1,500 gets 3 and 150,000 gets 4.
    // POCO out of POCS counts as well: 1 of 20 changes nothing, while 2 of 20 adds one, which
    // makes the 5 of the last case. Zero on both sides gives 0.
    for (const auto& [sbornik, celkem, poco, pocs, expected] : {
             Case{0, 0, 0, 0, 0},
             Case{10'000, 10'000, 0, 0, 1},
             Case{10'100, 10'000, 0, 0, 1},
             Case{Decimal::from_units(1'010'001, 2), 10'000, 0, 0, 2},
             Case{11'500, 10'000, 0, 0, 3},
             Case{160'000, 10'000, 0, 0, 4},
             Case{10'000, 10'000, 1, 20, 1},
             Case{10'000, 10'000, 2, 20, 2},
             Case{160'000, 10'000, 2, 20, 5},
         }) {
        using namespace VYSVED;
        // The grade takes nothing but the row, so a blank one with the report's columns is enough.
        // ROZDIL has to be filled in here too.
        Row row = MemoryRows(columns).blank();
        row.set(SBORNIK, sbornik).set(CELKEM, celkem).set(ROZDIL, sbornik - celkem).set(POCO, poco).set(POCS, pocs);
        EXPECT_EQ(grade(row), expected) << sbornik.to_string().toStdString() << ' ' << poco;
    }
}

TEST_F(ReportCard, TheDetailsListTheDisagreeingDocuments) {
    using namespace HLAKNIF;
    // A receipt that went through a closing counts its remainder on the account of unidentified receipts.
    add(POKLADNA::table, {{POKLADNA::ID, "P0000000002"},
                          {POKLADNA::OZNPO, "01"},
                          {POKLADNA::CASPOP, 400},
                          {POKLADNA::STAPO, true},
                          {POKLADNA::ZRUPO, true},
                          {POKLADNA::CVUPO, 2}});
    post(201402, 21100, 400, 0, {{DTYP, "PO"}, {DID, "P0000000002"}});
    // The desk names 39501 in STAPOP, so the list shows 400 from 21100 and -400 from this account
    // for the receipt.
    post(201402, 39501, 0, 400, {{DTYP, "PO"}, {DID, "P0000000002"}});
    add(POKLADNA::table, {{POKLADNA::ID, "P0000000003"},
                          {POKLADNA::OZNPO, "01"},
                          {POKLADNA::CASPOV, 80},
                          {POKLADNA::ZRUPO, true},
                          {POKLADNA::CVUPO, 3},
                          {POKLADNA::CISPO, 9999}});
    // The document says 80 and the journal 60, so it is listed, with -60 because an expense is
    // negative. P0000000001 agrees and stays out.
    post(201402, 21100, 0, 60, {{DTYP, "PO"}, {DID, "P0000000003"}});
    EXPECT_EQ(lines(check_cash_desk(kh, "01"), {KONTRP::ID, KONTRP::CASTKAU, KONTRP::CASTKAS}),
              (QStringList{"P0000000002 400 -400", "P0000000003 -60 0"}));

    // A cash payment of an invoice that is not there is named by the cash document's number, not its symbol.
    post(201402, 32100, 80, 0, {{DTYP, "PO"}, {DID, "P0000000003"}, {STYP, "FD"}, {SID, "D0000000009"}});
    // The 3 is CVUPO of P0000000003; its CISPO, 9999, must not appear.
    EXPECT_EQ(lines(check_invoices(kh, 'D', 32100), {POMF::ID, POMF::TYP, POMF::DRUH, POMF::INTCIS, POMF::UMD}),
              (QStringList{"D0000000009 PO 01 3 80"}));

    // With the payments gone just the journal line is left, and the list still names the missing
    // document from it.
    kh.table(PLATBY::table).remove_where({});
    EXPECT_EQ(lines(check_bank_account(kh, "01"), {KONTRB::ID, KONTRB::SMEPL, KONTRB::CASTKAU}),
              QStringList{"B0000000001 BA 500"});

    // Records count from 1. The first is the cash desk, whose differences are printed; the fourth
    // is the customers' invoices, where nothing disagrees and a message says so.
    print_unit_check(kh, report_card(kh).read(1));
    EXPECT_EQ(prints->last().layout, "r0kontrp");
    print_unit_check(kh, report_card(kh).read(4));
    EXPECT_EQ(prompts.last_text(),
              "Nebyly nalezeny žádné chyby v zaúčtování.\nPokud je v saldu rozdíl, ověřte počáteční stav.");
}

}
}
