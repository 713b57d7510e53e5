/*
 * Tests the summing of a statement on a small balance sheet built in memory. Vykaz first loads the
 * summing rules from the rows, then spocti_vykaz computes the sum rows in place and returns the
 * totals.
 */
#include "statements/vykaz.h"

#include "platform/xbase/memory_rows.h"
#include "support/printers.h"
#include "support/scripted_prompts.h"

namespace vorn {
namespace {

using namespace VYKAZ;
using namespace VR;

struct VykazTest : testing::Test {
    VykazTest() {
        // The short balance sheet's totals: 101 - 102 make 110, which goes into 100; 101 also goes there directly.
        rows.append(row(100, 999).set(R_SUM, true));
        rows.append(row(101, 50).set(S1, 110).set(Z1, "+").set(S3, 100));
        rows.append(row(102, 20).set(S1, 110).set(Z1, "-"));
        rows.append(row(110, 999).set(R_SUM, true).set(S2, 100));
        vykaz.nacti_vykaz(VR_R2, rows.rows());
    }

    Row row(int number, int gross) {
        return rows.blank().set(RADEK, number).set(BRUTTO, gross).set(KOREKCE, 1).set(NETTO, gross - 1).set(STARY, 5);
    }

    MemoryRows rows{Schema::make(columns)->extended({BRUTTO, KOREKCE, NETTO, STARY})};
    Vykaz vykaz;
    ScriptedPrompts prompts;
};

TEST_F(VykazTest, SumRowsAreComputedAnewEachTimeInEveryColumn) {
    vykaz.spocti_vykaz(rows, prompts);
    // The second run must not add to the first. Row 110 is 50 - 20 = 30 and row 100 is 30 + 50 =
    // 80, and in the net column 30 + 49 = 79.
    const StatementTotals totals = vykaz.spocti_vykaz(rows, prompts);

    EXPECT_EQ(rows.read(4)[BRUTTO], 30);
    EXPECT_EQ(rows.read(1)[BRUTTO], 80);
    EXPECT_EQ(rows.read(1)[KOREKCE], 1);
    EXPECT_EQ(totals.aktiva, 79);
    EXPECT_EQ(totals.aktiva_min, 5);
    EXPECT_EQ(totals.pasiva, 0) << "a total without its row";
    EXPECT_TRUE(prompts.messages.empty());
}

TEST_F(VykazTest, MissingRowsAreReportedAndTheRestIsSummed) {
    // Record 4 is row 110, removed after the rules were loaded. Rows 101 and 102 each miss their
    // target and row 110 itself is missed once, which leaves 49, the net amount row 101 sends
    // directly.
    rows.erase(4);

    EXPECT_EQ(vykaz.spocti_vykaz(rows, prompts).aktiva, 49);
    EXPECT_EQ(prompts.texts(), QStringList({"VÝKAZ - nenašel součtový řádek 110.",
                                            "VÝKAZ - nenašel součtový řádek 110.", "VÝKAZ - nenašel řádek 110."}));
}

}
}
