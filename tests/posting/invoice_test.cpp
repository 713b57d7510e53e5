/*
 * Follows an invoice from its proposed posting lines through the check, its numbering and its
 * storing to the booking in the journal. The fixture's invoice is tied to the entry file for
 * received invoices, and its fr flag is set before saving wherever the invoice is to wait there.
 * Posting comes before storing or booking, and a waiting invoice is loaded again by its identity
 * before it is booked. Firm and kind settings changed within a test stay in force for its later
 * steps.
 */
#include "dictionary/doklfr.h"
#include "dictionary/drufakt.h"
#include "dictionary/fakturyr.h"
#include "dictionary/pdp_zaz.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using namespace FAKTURY;
using testing::ElementsAre;

struct InvoiceTest : PostingTest {
    void fill_with_vat(const QString& kind, const Decimal& total, const Decimal& base, const Decimal& vat) {
        fill(faktura, kind, total);
        // Zeroing CASFA0 after the fill leaves the whole base in CASFA2, so the parts can be set
        // against the total exactly.
        faktura.set(CASFA0, 0).set(CASFA2, base).set(DANFA2, vat);
    }
    QStringList proposal() {
        EXPECT_TRUE(faktura.uctovat());
        return as_text(faktura.doklad);
    }
    QString verdict() { return faktura.zkontroluj() ? "ok" : faktura.kontrola_chyba; }
    // Each call stores another invoice and uses up a number, so results depend on the order of
    // calls.
    int number_of(const QString& kind) { return stored(invoice(kind, 100))[SBOFA]; }

    QString stage(const Decimal& amount) {
        fill(faktura, "DF", amount);
        // Both the flag and the advance number must be in place before uloz, which writes the
        // invoice to the entry file under that number.
        faktura.fr = true;
        faktura.sb_cislo(Faktura::Counter::Advance);
        EXPECT_TRUE(faktura.uctovat() && faktura.uloz());
        return faktura.id();
    }

    Faktura faktura{kh, received_entry_file};
};

TEST_F(InvoiceTest, TheProposalFollowsTheKind) {
    fill_with_vat("OF", 121, 100, 21);
    EXPECT_THAT(proposal(), ElementsAre("31100 MD 121", "34322 Dal 21", "60200 Dal 100"));
    fill_with_vat("DF", 100, 100, 21);
    // With A4 the total holds no tax: 100 is owed for a base of 100, and the 21 is posted on both
    // sides so that it cancels out.
    faktura.set(DDDFA, "A4");
    EXPECT_THAT(proposal(), ElementsAre("32100 Dal 100", "34322 Dal 21", "34312 MD 21", "51800 MD 100"));

    change(DRUFAKT::table, DRUFAKT::DRUFA, "DF",
           [](Row& kind) { kind.set(DRUFAKT::ZAK2FA, 0.5_d).set(DRUFAKT::PRE2FA, 50100).set(DRUFAKT::ZBY2FA, 50200); });
    // Half of 100.01 rounds to 50.01 twice, a hundredth too much. The kind's ordinary account
    // 51800 takes the -0.01, and the debit side comes to 21 + 50.01 + 50.01 - 0.01 = 121.01.
    fill_with_vat("DF", 121.01_d, 100.01_d, 21);
    EXPECT_THAT(proposal(),
                ElementsAre("32100 Dal 121.01", "34312 MD 21", "50100 MD 50.01", "50200 MD 50.01", "51800 MD -0.01"));
    EXPECT_EQ(verdict(), "ok");

    change(DRUFAKT::table, DRUFAKT::DRUFA, "DF", [](Row& kind) {
        kind.set(DRUFAKT::CENDFA, true).set(DRUFAKT::ZAK1FA, 2).set(DRUFAKT::PRE1FA, 13200).set(DRUFAKT::ZBY1FA, 13100);
    });
    // The factor 2 now applies to the total with tax, 2 x 121 = 242. The other two lines bring the
    // debit side back to 21 + 242 - 21 - 121 = 121.
    fill_with_vat("DF", 121, 100, 21);
    EXPECT_THAT(proposal(),
                ElementsAre("32100 Dal 121", "34312 MD 21", "13200 MD 242", "13100 MD -21", "51800 MD -121"));
}

TEST_F(InvoiceTest, TheCheckAllowsACrownOfDifference) {
    fill_with_vat("DF", 122, 100, 21);
    EXPECT_EQ(verdict(), "ok");
    // The parts make 121, so 122 was just within the crown allowed and 122.01 is beyond it. The
    // steps below keep this amount and change one field at a time, and each verdict rests on the
    // fields set before it.
    faktura.set(CASFA, 122.01_d);
    EXPECT_EQ(verdict(), "Chybně zadané daně (2)!");
    faktura.set(DDDFA, "A4");
    EXPECT_EQ(verdict(), "Chybně zadané daně (1)!");
    faktura.set(DDDFA, "B6");
    EXPECT_EQ(verdict(), "Chybný druh daňového dokladu B6.");
    faktura.set(ZALOHOVA, true);
    EXPECT_EQ(verdict(), "ok");
    faktura.set(DRUFA, "OF");
    EXPECT_EQ(verdict(), "Chybný druh faktury OF.");
}

TEST_F(InvoiceTest, NumbersRunInSeriesOrFromTheMonth) {
    // A braced list is evaluated from left to right, which fixes the order in which the numbers
    // are drawn. OE gets 2 because it continues a series already begun, while the three before it
    // start at 1.
    EXPECT_THAT((std::vector{number_of("OF"), number_of("OZ"), number_of("DF"), number_of("OE")}),
                ElementsAre(1, 1, 1, 2));

    change_firm(kh.dod().set(DOD::OF_CIS, 2).set(DOD::DOBDO, 201402));
    change(FAKTURY::table, ID, invoice("OF", 1), [](Row& row) { row.set(SBOFA, 302); });
    change_firm(kh.dod().set(DOD::DOBDO, 201403));
    // In March the numbers start from 301. The February invoice was given 302 by hand, so the
    // second call skips it and draws 303.
    EXPECT_THAT((std::vector{number_of("OF"), number_of("OF")}), ElementsAre(301, 303));
    change_firm(kh.dod().set(DOD::OF_CIS, 4).set(DOD::DOBDO, 201412));
    EXPECT_EQ(number_of("OF"), 120001);
}

TEST_F(InvoiceTest, FixedNumbersOfWaitingInvoicesAreDistinctAndKept) {
    change_firm(kh.dod().set(DOD::DF_CIS, 2).set(DOD::FIX_DFCIS, true));
    stage(1);
    // The later of the two waiting invoices is booked first and still keeps 102, the number it
    // drew on entry.
    ASSERT_TRUE(faktura.nacti(stage(2)) && faktura.book(zamkni_hkf(kh)));
    EXPECT_EQ(stored(faktura.id())[SBOFA], 102);
}

TEST_F(InvoiceTest, BookingMovesAStagedInvoiceWithItsLinesOnce) {
    fill_with_vat("DF", 100, 100, 21);
    faktura.fr = true;
    faktura.set(DDDFA, "AP").set(PDP_ANO, true);
    faktura.pdp = {{4, 100}, {1, 0, 5}};
    ASSERT_TRUE(faktura.uctovat() && faktura.uloz());
    // The firm moves to February while the invoice is waiting, and the booked row takes that
    // period.
    change_firm(kh.dod().set(DOD::DOBDD, 201402));

    Faktura stale(kh, received_entry_file);
    // Both objects load the same waiting invoice. The first booking moves it out of the entry
    // file, so the second must throw instead of booking it twice.
    ASSERT_TRUE(stale.nacti(faktura.id()) && faktura.nacti(faktura.id()));
    EXPECT_EQ(faktura.pdp.size(), 2u);
    EXPECT_TRUE(faktura.doklad.lines.read(1)[DOKLAD::ZAMK]);
    ASSERT_TRUE(faktura.book(zamkni_hkf(kh, {Book::Invoices})));
    EXPECT_THROW(stale.book(zamkni_hkf(kh, {Book::Invoices})), Error);

    const Row booked = stored(faktura.id());
    EXPECT_EQ(booked[OBDFA], 201402);
    EXPECT_EQ(booked[ZBYFAM], 100);
    EXPECT_TRUE(booked[ZUCFA] && booked[PDP_ANO]);
    EXPECT_EQ(journal().size(), 4);
    // Of the two reverse charge lines one is carried over to the permanent table.
    EXPECT_EQ(kh.table(PDP_ZAZ::table).find_all(PDP_ZAZ::DID, faktura.id()).size(), 1u);
    for (const TableDeclaration& table : {FAKTURYD::table, DOKLFD::table, PDP_FD::table})
        EXPECT_TRUE(kh.table(table).is_empty()) << table.alias;
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(InvoiceTest, PeriodsFollowTheDatesAndTheFirmsLimits) {
    change_firm(kh.dod().set(DOD::DF_DDOBD, true).set(DOD::FD_OBD, true));
    fill(faktura, "DF", 100);
    faktura.set(DUZPFA, Date(2014, 2, 27)).set(PRIFA, Date(2014, 3, 3));
    // The VAT period follows the later date of receipt, in March, while the accounting period
    // stays with the tax date in February. Under A4 the VAT period follows the tax date as well.
    EXPECT_EQ(faktura.obdobi_pro_dph(), 201403);
    EXPECT_EQ(faktura[OBDFA], 201402);
    faktura.set(DDDFA, "A4");
    EXPECT_EQ(faktura.obdobi_pro_dph(), 201402);

    EXPECT_TRUE(faktura.obdobi_ulozit());
    EXPECT_FALSE(faktura.obdobi_ulozit("DF", 201403));
    EXPECT_FALSE(faktura.obdobi_ulozit("OF", 201402));
    // Raising the limit to December 2014 still leaves January 2015 closed.
    change_firm(kh.dod().set(DOD::DOBDD, 201412));
    EXPECT_FALSE(faktura.obdobi_ulozit("DF", 201501));
}

TEST_F(InvoiceTest, ASideOffersItsKindsThatAreNotRetiredByCode) {
    change(DRUFAKT::table, DRUFAKT::DRUFA, "DE", [](Row& kind) { kind.set(DRUFAKT::ZRUSENA, true); });
    const auto codes = [&](const char* side) {
        QStringList offered;
        for (const Row& kind : offered_kinds(kh, side))
            offered << kind[DRUFAKT::DRUFA];
        return offered;
    };
    EXPECT_THAT(codes(invoice_side::received), ElementsAre("DF", "DZ"));
    EXPECT_THAT(codes(invoice_side::issued), ElementsAre("OE", "OF", "OZ"));
}

}
}
