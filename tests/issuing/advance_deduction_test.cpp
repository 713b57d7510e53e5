/*
 * Checks how an advance paid with VAT splits into base and tax, and how an invoice line turns into
 * its deduction and back.
 */
#include "issuing/advance_deduction.h"
#include "issuing/item_lines.h"

#include <gmock/gmock.h>

namespace vorn {
namespace {

using namespace ZBOZI;

TEST(AdvanceDeduction, TheVatIsTakenOutByTheFourDecimalCoefficient) {
    struct Case {
        Decimal with_vat, rate, vat, without_vat;
    };
    // 21/121 rounds to 0.1736, and 12100 × 0.1736 is 2100.56, where the unrounded fraction would
    // give 2100. The base is the rest, so both parts still add up to the advance.
    for (const Case& c :
         {Case{12100, 21, 2100.56_d, 9999.44_d}, Case{1150, 15, 149.96_d, 1000.04_d}, Case{500, 0, 0, 500}}) {
        AdvanceDeduction deduction{.with_vat = c.with_vat, .rate = c.rate};
        deduction.recompute();
        EXPECT_EQ(deduction.vat, c.vat);
        EXPECT_EQ(deduction.without_vat, c.without_vat);
    }
}

TEST(AdvanceDeduction, ALineBecomesADeductionAndBackAgain) {
    MemoryRows lines{ZBOZI::columns};
    Row line = lines.append(lines.blank().set(ZNAZ, "Záloha").set(ZCEN, 1000).set(ZSAZ, 21));
    PricingRules rules;
    AdvanceDeduction proposed = AdvanceDeduction::of(line, rules);
    EXPECT_EQ(proposed.with_vat, 1210);
    EXPECT_EQ(proposed.without_vat, 1000);
    proposed.apply(line, rules);
    EXPECT_EQ(line[ZMNO], 0);
    EXPECT_EQ(line[ZCEN], -1000);
    EXPECT_EQ(line[ZCASTKA], -1210);
    EXPECT_EQ(line[ZDAN], -210);
    EXPECT_TRUE(is_advance_line(line));

    AdvanceDeduction again = AdvanceDeduction::of(line, rules);
    EXPECT_EQ(again.with_vat, 1210);
    // Clearing the flag takes off the mark, while the amounts keep the minus sign they got as a
    // deduction.
    again.is_deduction = false;
    again.apply(line, rules);
    EXPECT_FALSE(is_advance_line(line));
    EXPECT_EQ(line[ZCASTKAB], -1000);
    EXPECT_EQ(line[ZCASTKA], -1210);
}

}
}
