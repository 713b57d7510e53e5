/*
 * Closes accounting periods through the window FMUZAV, opened with P for cash or D for an invoice
 * book. How far a book may go depends on the others: cmb_uctovani is disabled once the book is too
 * far ahead of them. The fixture adds a second cash desk, so that closing both desks at once can
 * be told from closing the ticked one.
 */
#include "dictionary/pokl.h"
#include "generalledger/ledger_fixture.h"
#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"

namespace vorn {
namespace {

using testing::ElementsAre;

struct ClosingWindow : LedgerFixture {
    ClosingWindow() {
        Table& desks = kh.table(POKL::table);
        desks.append(Row(*desks.first()).set(POKL::DRUPO, "P2").set(POKL::NAZPO, "Prodejna"));
    }
    void per_unit() { change_firm(kh.dod().set(DOD::DOBDJP, true)); }

    WindowDriver windows{*this};
};

TEST_F(ClosingWindow, OneWindowClosesCashPeriodsInARow) {
    using namespace POKLADNA;
    add(table, {{ID, "P1"}, {OZNPO, "P1"}, {OBDPO, 201401}, {ANUPO, 21100}, {ZBYPO, 100}, {CASPOP, 100}});
    add(table, {{ID, "P2"}, {OZNPO, "P2"}, {OBDPO, 201402}, {ANUPO, 21100}, {ZBYPO, -30}, {CASPOV, 30}});
    // The other books are moved ahead to 201406 so that they do not stop cash from closing two
    // periods in a row.
    change_firm(kh.dod().set(DOD::DOBDB, 201406).set(DOD::DOBDO, 201406).set(DOD::DOBDD, 201406));
    FormDriver form = windows.open("FMUZAV", "P");
    GridDriver grid(form);
    EXPECT_EQ(form.text("uobd"), "2014/01");
    EXPECT_THAT(grid.texts("NEZAUCT"), ElementsAre("1", "1"));
    EXPECT_THAT(grid.headers(), testing::Contains("Název pokladny"));

    form.click("cmb_uctovani");
    EXPECT_EQ(form.text("uobd"), "2014/02") << "the window goes on with the desks' next period";
    EXPECT_THAT(grid.texts("OBDOBI"), ElementsAre("2014/02", "2014/02"));
    EXPECT_THAT(grid.texts("UZAVRIT"), ElementsAre("x", "x"));

    form.click("cmb_uctovani");
    EXPECT_EQ(form.text("uobd"), "2014/03");
    EXPECT_THAT(grid.texts("OBDOBI"), ElementsAre("2014/03", "2014/03"));
    // DOBDP has moved to the next open period, DOBDZP to the last one closed.
    EXPECT_EQ(kh.dod()[DOD::DOBDP], 201403);
    EXPECT_EQ(kh.dod()[DOD::DOBDZP], 201402);
    // P1 with its balance of 100 goes from 21100 to 37990, P2 with -30 to 37890, and STAPO is set
    // on both.
    EXPECT_THAT(lines(kh.table(table), {ANUPO, STAPO}), ElementsAre("37990 Ano", "37890 Ano"));
    EXPECT_TRUE(form.is_enabled("cmb_uctovani"));
}

TEST_F(ClosingWindow, CashThatClosedPastAnotherBookClosesNoFurther) {
    FormDriver form = windows.open("FMUZAV", "P");
    form.click("cmb_uctovani");
    EXPECT_EQ(form.text("uobd"), "2014/02");
    EXPECT_TRUE(form.is_enabled("cmb_uctovani")) << "the other books have reached January";
    form.click("cmb_uctovani");
    EXPECT_EQ(form.text("uobd"), "2014/03");
    // Cash stops in March with the others in January, a lead of two periods; the invoice book in
    // the next test stops at a lead of one.
    EXPECT_FALSE(form.is_enabled("cmb_uctovani")) << "the other books are still in January";
    EXPECT_EQ(kh.dod()[DOD::DOBDP], 201403);
}

TEST_F(ClosingWindow, AnInvoiceBookAheadOfTheOthersClosesNoFurther) {
    FormDriver form = windows.open("FMUZAV", "D");
    EXPECT_FALSE(form.is_enabled("cmb_porizeni"));
    form.click("cmb_uctovani");
    EXPECT_EQ(form.text("uobd"), "2014/02");
    EXPECT_FALSE(form.is_enabled("cmb_uctovani")) << "the other books are still in January";
}

TEST_F(ClosingWindow, PerUnitOnlyTheTickedDeskIsClosed) {
    per_unit();
    FormDriver form = windows.open("FMUZAV", "P");
    GridDriver grid(form);
    // Rows count from 0, so this ticks the second desk, and the first stays in 2014/01.
    grid.click(1, "UZAVRIT");
    form.click("cmb_uctovani");
    EXPECT_THAT(grid.texts("OBDOBI"), ElementsAre("2014/01", "2014/02"));

    grid.click(1, "UZAVRIT");
    form.click("cmb_uctovani");
    EXPECT_THAT(grid.texts("OBDOBI"), ElementsAre("2014/01", "2014/02"))
        << "a desk past the closed period takes no tick";
}

}
}
