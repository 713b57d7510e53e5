/*
 * Checks how movements of one account are paired by their marks and how the inventory lists what
 * stays unpaired. The constructor posts a fixed set of lines; account_movements copies a span of
 * them into memory, and the marking functions work on that copy while also writing to the journal.
 * The tests therefore look at the journal itself to see what was stored, and load the movements
 * again when they need a fresh state.
 */
#include "generalledger/account_inventory.h"
#include "generalledger/pairing_marks.h"
#include "ledger_fixture.h"

namespace vorn {
namespace {

struct PairingMarks : LedgerFixture {
    // Mark A1 leaves 1000 - 600 - 399.50 = 0.50, mark B leaves 100 - 99 = 1, and the two unmarked
    // lines cancel out exactly. These remainders lie on either side of the one-crown limit, so
    // changing an amount changes what the tests prove. The opening 500 goes to the ledger book and
    // is not among the seven journal lines.
    PairingMarks() {
        using namespace HLAKNIF;
        open_with(39500, 500, 0);
        post(201401, 39500, 1000, 0, {{SPARZN, "A1"}});
        post(201402, 39500, 0, 600, {{SPARZN, "A1"}});
        post(201403, 39500, 0, Decimal::from_units(39950, 2), {{SPARZN, "A1"}});
        post(201402, 39500, 100, 0, {{SPARZN, "B"}});
        post(201404, 39500, 0, 99, {{SPARZN, "B"}});
        post(201403, 39500, 40, 0);
        post(201403, 39500, 0, 40);
    }
    MemoryRows movements(int from = 201400, int to = 201412) {
        return account_movements(kh,
                                 {.typ_uct = MovementSelection::analytic, .aucet = 39500, .obd1 = from, .obd2 = to});
    }
    // Gives one entry for each journal line in stored order: its mark, then + when paired or -
    // when not.
    QStringList paired_flags() {
        QStringList flags;
        kh.table(HLAKNIF::table).scan([&](const Row& row) {
            flags << row[HLAKNIF::SPARZN].trimmed() + (row[HLAKNIF::SPARID] ? "+" : "-");
        });
        return flags;
    }
};

TEST_F(PairingMarks, AMarkBalancedWithinTheSelectionToLessThanACrownIsPaired) {
    // Without April the mark B does not balance; a blank mark is never paired however it sums.
    MemoryRows first = movements(201400, 201403);
    // The result counts the lines newly paired, not the marks.
    EXPECT_EQ(pair_by_marks(kh, first), 3);
    EXPECT_EQ(paired_flags(), (QStringList{"A1+", "A1+", "A1+", "B-", "B-", "-", "-"}));

    MemoryRows year = movements();
    EXPECT_EQ(pair_by_marks(kh, year), 0) << "B differs by exactly one crown";
    // The three lines paired by the first call come back as paired from the journal, and the
    // second call does not count them again.
    EXPECT_EQ(year.count([](const Row& row) { return row[POHYBY::SPARID]; }), 3);
}

TEST_F(PairingMarks, APairedRecordKeepsItsMark) {
    MemoryRows year = movements();
    Row first = year.read(1);
    set_paired(kh, first, true);
    EXPECT_FALSE(change_mark(kh, first, "x9"));
    EXPECT_EQ(prompts.last_text(), "Nelze měnit spárovací znak u spárované položky.");
    EXPECT_EQ(first[POHYBY::SPARZN], "A1");
    set_paired(kh, first, false);
    EXPECT_TRUE(change_mark(kh, first, "x9"));
    // The mark is stored in capitals.
    EXPECT_EQ(kh.table(HLAKNIF::table).read(1)[HLAKNIF::SPARZN], "X9");

    // The fill leaves marked rows and paired records alone.
    Row last = year.rows([](const Row& row) { return row[POHYBY::RECN] == 7; }).front();
    // Record 7 is the second unmarked line. Once paired it must also be updated in the set,
    // because fill_marks goes through that set; record 6 is then the only line left to receive the
    // mark.
    set_paired(kh, last, true);
    year.update(last);
    fill_marks(
        kh, year, [](const Row&) { return true; }, "n");
    EXPECT_EQ(paired_flags(), (QStringList{"X9-", "A1-", "A1-", "B-", "B-", "N-", "+"}));
}

TEST_F(PairingMarks, TheInventoryMakesUpTheBalance) {
    MemoryRows year = movements();
    pair_by_marks(kh, year);
    using Variant = AccountInventory::Variant;
    // Taken over the whole set, paired lines included, to compare with what each variant adds up
    // to.
    const Decimal balance = year.sum(POHYBY::MD) - year.sum(POHYBY::DAL);
    // Only the first variant counts the paired rows, which here leave half a crown.
    const Decimal paired = Decimal::from_units(50, 2);
    for (const auto& [variant, expected] : {std::pair(Variant::UnpairedWithSums, balance),
                                            {Variant::SumsByAccount, balance - paired},
                                            {Variant::BalanceOnly, balance - paired}}) {
        AccountInventory inventory{
            .selection = {.typ_uct = MovementSelection::analytic, .aucet = 39500, .obd1 = 201400, .obd2 = 201404},
            .variant = variant};
        const MemoryRows lines = inventory.lines(kh);
        EXPECT_EQ(lines.sum(INVENTURA::MD) - lines.sum(INVENTURA::DAL), expected) << int(variant);
    }
    AccountInventory items{
        .selection = {.typ_uct = MovementSelection::analytic, .aucet = 39500, .obd1 = 201403, .obd2 = 201413},
        .variant = Variant::UnpairedOnly};
    // Starting in March, the earlier unpaired lines shrink to one sum, here the 100 of mark B; the
    // paired lines of A1 are left out of it. Later lines follow one by one.
    EXPECT_EQ(
        lines(items.lines(kh), {INVENTURA::KLIC, INVENTURA::OBDOBI, INVENTURA::MD, INVENTURA::DAL, INVENTURA::VARS}),
        (QStringList{"Poč. stav 201400 500 0 ", "do 2014/03 201401 100 0 ", " 201403 40 0 ", " 201403 0 40 ",
                     " 201404 0 99 B"}));
    // The end period 201413 has no calendar month, so the date is the last day of December.
    EXPECT_EQ(items.tx_den(), "31.12.2014");
}

}
}
