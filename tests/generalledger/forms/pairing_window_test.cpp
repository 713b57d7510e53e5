/*
 * Works the window FMPOHYBY, which lists the movements of account 395 and pairs them by their
 * mark. The fixture answers the dialog FMPOHYBY1 that comes up while the window opens, and the
 * tests then compare what the window does with the stored journal rows. Records 1 and 2 share mark
 * A, record 3 has none.
 */
#include "generalledger/ledger_fixture.h"
#include "support/forms/grid_driver.h"
#include "support/forms/window_driver.h"

namespace vorn {
namespace {

using testing::HasSubstr;

struct PairingWindow : LedgerFixture {
    PairingWindow() {
        prints = capture_prints(station);
        post(201401, 39500, 1000, 0, {{HLAKNIF::SPARZN, "A"}});
        // 99950 units with two decimals are 999.50, so mark A is 0.50 short of the debit of 1000
        // and is still paired.
        post(201402, 39500, 0, Decimal::from_units(99950, 2), {{HLAKNIF::SPARZN, "A"}});
        post(201402, 39500, 0, 70);
        // This must be registered before the window is opened, because the dialog is answered
        // during that call.
        windows.on_dialog("FMPOHYBY1", [](FormDriver& dialog) {
            dialog.type("suct", "395").type("obdobi2", "201402").click("vyber_ok");
        });
        form = windows.open("FMPOHYBY");
    }
    QStringList flags() { return GridDriver(form).texts("SP."); }
    WindowDriver windows{*this};
    FormDriver form{nullptr};
};

TEST_F(PairingWindow, PairsTheBalancedMarkAndHidesItFromTheUnpairedView) {
    form.click("sparovat");
    EXPECT_TRUE(kh.table(HLAKNIF::table).read(1)[HLAKNIF::SPARID]);
    EXPECT_FALSE(kh.table(HLAKNIF::table).read(3)[HLAKNIF::SPARID]);
    form.tick("nesparovane");
    // Records 1 and 2 are now paired, which leaves the 70 of record 3.
    EXPECT_EQ(GridDriver(form).row_count(), 1);

    form.type("p_znak", "b");
    prompts.will_answer(Answer::Yes, "Vyplnit spárovací znak");
    form.click("vyplnit");
    // The mark typed as b is stored in upper case.
    EXPECT_EQ(kh.table(HLAKNIF::table).read(3)[HLAKNIF::SPARZN], "B");

    form.tick("nesparovane", false).type("p_znak", "A");
    form.click("znak");
    EXPECT_EQ(prints->last().layout, "r3pohz");
    // Mark A totals 1000 against 999.50; the 70 now bears mark B and stays out.
    EXPECT_THAT(printed(), HasSubstr("Celkem 1 000,00 999,50"));
}

TEST_F(PairingWindow, TheInventoryPrintsTheChosenVariant) {
    prompts.will_choose(3);
    form.tick("fyz").click("inventura");
    EXPECT_EQ(prints->last().layout, "inventura3");
    EXPECT_THAT(printed(), HasSubstr("Fyzická inventura účtu: 395"));
    // The day is the last one of period 201402, the upper bound given in the dialog.
    EXPECT_THAT(printed(), HasSubstr("ke dni 28.02.2014"));
}

TEST_F(PairingWindow, AMarkTypedInTheListIsStoredUnlessItsRowIsPaired) {
    // Grid rows count from 0 and journal records from 1, so row 2 is record 3.
    GridDriver(form).click(2, "Spár.znak");
    form.keys("q\n");
    EXPECT_EQ(kh.table(HLAKNIF::table).read(3)[HLAKNIF::SPARZN], "Q");
    // A click in this column pairs the row by itself, and from then on its mark is locked.
    GridDriver(form).click(2, "SP.");
    EXPECT_TRUE(kh.table(HLAKNIF::table).read(3)[HLAKNIF::SPARID]);
    GridDriver(form).click(2, "Spár.znak");
    form.keys("z\n");
    EXPECT_EQ(prompts.last_text(), "Nelze měnit spárovací znak u spárované položky.");
    EXPECT_EQ(kh.table(HLAKNIF::table).read(3)[HLAKNIF::SPARZN], "Q");
}

}
}
