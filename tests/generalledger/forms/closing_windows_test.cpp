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

TEST_F(ClosingWindow, ClosingCashShowsThePeriodItClosed) {
    using namespace POKLADNA;
    add(table, {{ID, "P1"}, {OZNPO, "P1"}, {OBDPO, 201401}, {ANUPO, 21100}, {ZBYPO, 100}, {CASPOP, 100}});
    FormDriver form = windows.open("FMUZAV", "P");
    GridDriver grid(form);
    EXPECT_EQ(form.text("uobd"), "2014/01");
    EXPECT_THAT(grid.texts("NEZAUCT"), ElementsAre("1", "0"));
    EXPECT_THAT(grid.headers(), testing::Contains("Název pokladny"));

    form.click("cmb_uctovani");
    EXPECT_THAT(grid.texts("OBDOBI"), ElementsAre("2014/02", "2014/02"));
    EXPECT_EQ(form.text("uobd"), "2014/01") << "cash shows the period it closed";
    EXPECT_EQ(kh.dod()[DOD::DOBDP], 201402);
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
