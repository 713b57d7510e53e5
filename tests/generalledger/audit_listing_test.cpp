/*
 * Checks the audit listing, which picks documents by an amount range and lists them with their
 * postings. The fixture holds a cash receipt of 15000, an invoice of 12000 and the cash payment of
 * that invoice, so the range 10000 to 20000 covers all three and the flags decide which come in.
 * Listed rows begin with a sort number, 1 for cash and 3 for supplier invoices.
 */
#include "generalledger/audit_listing.h"
#include "ledger_fixture.h"

namespace vorn {
namespace {

struct AuditListingTest : LedgerFixture {
    AuditListingTest() {
        using namespace HLAKNIF;
        add(POKLADNA::table, {{POKLADNA::ID, "P0000000001"},
                              {POKLADNA::OZNPO, "P1"},
                              {POKLADNA::CVUPO, 4},
                              {POKLADNA::CASPOP, 15000},
                              {POKLADNA::NAZPO, "Tržba"}});
        add(POKLADNA::table, {{POKLADNA::ID, "P0000000002"}, {POKLADNA::OZNPO, "P1"}, {POKLADNA::CVUPO, 5}});
        add(FAKTURY::table, {{FAKTURY::ID, "D0000000001"},
                             {FAKTURY::SMEFA, "D"},
                             {FAKTURY::DRUFA, "DF"},
                             {FAKTURY::SBOFA, 8},
                             {FAKTURY::CASFA, 12000},
                             {FAKTURY::DANFA2, 2083}});
        const Values receipt{{DTYP, "PO"}, {DID, "P0000000001"}};
        post(201402, 21100, 15000, 0, receipt);
        post(201402, 60200, 0, 15000, receipt);
        // STYP and SID make this cash document a payment of the invoice, which the listing leaves
        // out unless po_bezuhr is false.
        const Values payment{{DTYP, "PO"}, {DID, "P0000000002"}, {STYP, "FD"}, {SID, "D0000000001"}};
        post(201403, 32100, 12000, 0, payment);
        post(201403, 21100, 0, 12000, payment);
        const Values invoice{{DTYP, "FD"}, {DID, "D0000000001"}};
        post(201401, 50100, 12000, 0, invoice);
        post(201401, 32100, 0, 12000, invoice);
        // Exported and outside the listed periods, yet expected with the invoice: once a document
        // qualifies, this row comes along too.
        post(201405, 32100, 0, 1, {{DTYP, "FD"}, {DID, "D0000000001"}, {EXPORT, true}});
        open_with(21100, 50000, 0);
    }
    QStringList listed(AuditListing listing) {
        listing.periods = {201401, 201404};
        return lines(listing.rows(kh), {KONTROLA::TRIDIT, KONTROLA::AGENDA, KONTROLA::DDRUH, KONTROLA::DINTCIS,
                                        KONTROLA::OBDOBI, KONTROLA::UCET, KONTROLA::MD, KONTROLA::DAL});
    }
};

TEST_F(AuditListingTest, ListsEachQualifyingDocumentWhole) {
    EXPECT_EQ(listed({.castka1 = 10000, .castka2 = 20000}),
              (QStringList{"1 POKLADNA P1 4 201402 21100 15000 0", "1 POKLADNA P1 4 201402 60200 0 15000",
                           "3 DOD.FA DF 8 201401 50100 12000 0", "3 DOD.FA DF 8 201401 32100 0 12000",
                           "3 DOD.FA DF 8 201405 32100 0 1"}));
    // The payment of an invoice comes in when payments are wanted too.
    EXPECT_EQ(listed({.castka1 = 10000, .castka2 = 20000, .df_ano = false, .po_bezuhr = false}).size(), 4);
}

TEST_F(AuditListingTest, TheCostSideTakesANegativeCredit) {
    // P0000000009 is not among the cash documents, so its rows are listed with an empty kind and
    // number 0.
    post(201404, 50100, 0, -15000, {{HLAKNIF::DTYP, "PO"}, {HLAKNIF::DID, "P0000000009"}});
    post(201404, 60400, -15000, 0, {{HLAKNIF::DTYP, "PO"}, {HLAKNIF::DID, "P0000000009"}});
    const auto amounts = [&](AuditListing::Side side) {
        // The range leaves out the 12000 of the invoice and of its payment. Two documents of two
        // rows remain, hence 4 for either side.
        AuditListing listing{.castka1 = 14000, .castka2 = 16000, .strana = side, .df_ano = false};
        return listed(listing);
    };
    EXPECT_EQ(amounts(AuditListing::Side::Costs).size(), 4) << "the receipt's debit and the negative credit";
    EXPECT_EQ(amounts(AuditListing::Side::Revenues).size(), 4) << "the receipt's credit and the negative debit";
    EXPECT_THAT(amounts(AuditListing::Side::Costs), testing::Contains("1 POKLADNA  0 201404 50100 0 -15000"));
}

}
}
