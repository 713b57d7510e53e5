/*
 * Checks two reports on open invoices: one sorts receivables into blocks by age, partner total and
 * legal state, the other revalues foreign remainders at the current rate. In both, the rows are
 * first computed and checked directly, then the print is captured and compared with them, because
 * it reads its rows from a source while printing. The fixture creates invoices through the posting
 * helpers and then alters the stored rows to get the dates, partners and currencies a case needs.
 */
#include "dictionary/blokypoh.h"
#include "dictionary/faktury.h"
#include "dictionary/meny.h"
#include "ledger/foreign_remainders.h"
#include "ledger/receivable_blocks.h"
#include "support/firm_prints.h"
#include "support/posting_fixture.h"

namespace vorn {
namespace {

using testing::ElementsAre;

TEST(ReceivableBlocksTest, CountsMonthsOverdueByTheCalendar) {
    // A due date in the future or an empty one counts as 0 months. From 15 June 2012 to the end of
    // 2014 is 30 full months, and the debt from 1990 stops at the ceiling of 240.
    const std::tuple<Date, Date, int> cases[] = {
        {Date(2014, 12, 31), Date(2014, 12, 31), 0}, {Date(2014, 12, 31), Date(2015, 1, 5), 0},
        {Date(2014, 12, 31), Date(2012, 6, 15), 30}, {Date(2014, 3, 31), Date(2014, 1, 30), 1},
        {Date(2014, 12, 31), Date(1990, 1, 1), 240}, {Date(2014, 12, 31), Date(), 0},
    };
    for (const auto& [day, due, months] : cases)
        EXPECT_EQ(mesice_po(day, due), months) << due.to_text().toStdString();
    EXPECT_EQ(vrat_blok(30), "Do 200 tis. (§ 8a odst. 1) ");
    // A number without a text of its own is shown as the bare number.
    EXPECT_EQ(vrat_blok(7), "TYP:  7");
}

struct ReceivableReportsTest : PostingTest {
    // The due date and partner are written into the row after posting. The optional more runs
    // last, so it can override them.
    QString issued(const Decimal& amount, Date due, qint64 partner, const std::function<void(Row&)>& more = {}) {
        const QString id = invoice("OF", amount);
        change(FAKTURY::table, FAKTURY::ID, id, [&](Row& row) {
            row.set(FAKTURY::DATFA, due).set(FAKTURY::CFMFA, partner);
            if (more)
                more(row);
        });
        return id;
    }
    // Groups are given in tens, and a block such as 41 or 44 belongs to group 40.
    std::map<QString, int> blocks_of(Date day, std::set<int> groups = {0, 10, 20, 30, 40}) {
        std::map<QString, int> blocks;
        receivable_blocks(kh, day, groups).scan([&](const Row& row) {
            blocks[row[FAKTURY::ID]] = row.value("TYP_BLOKU").to_int();
        });
        return blocks;
    }
};

TEST_F(ReceivableReportsTest, SortsReceivablesIntoTheirBlocks) {
    // The two kinds let an invoice get its legal state through its block code instead of its own
    // flag.
    Table& blocks = kh.table(BLOKYPOH::table);
    blocks.append(blocks.blank().set(BLOKYPOH::DRUBL, "IN").set(BLOKYPOH::KONKURZ, true));
    blocks.append(blocks.blank().set(BLOKYPOH::DRUBL, "SO").set(BLOKYPOH::U_SOUDU, true));
    const Date day(2014, 12, 31);
    // Partner 1 owes exactly 30,000, 24 months overdue, and this still fits block 20.
    const QString small = issued(30'000, Date(2012, 12, 31), 1);
    // Small amounts do not help at the edges: exactly 12 and exactly 48 months overdue both lead
    // to block 30.
    const QString at_twelve = issued(1'000, Date(2013, 12, 31), 2);
    const QString at_forty_eight = issued(1'000, Date(2010, 12, 31), 3);
    // The limit applies to the partner's total. The extra 1 makes 30,001, which moves both
    // invoices of partner 4 from block 20 to block 30.
    const QString shared_a = issued(30'000, Date(2012, 12, 31), 4);
    const QString shared_b = issued(1, Date(2012, 12, 31), 4);
    const QString sued = issued(50'000, Date(2012, 6, 15), 5, [](Row& row) { row.set(FAKTURY::U_SOUDU, true); });
    // The KONKURZ block code wins over the court flag, so this lands in 10 and not in the forties.
    const QString insolvent_sued = issued(50'000, Date(2012, 6, 15), 6,
                                          [](Row& row) { row.set(FAKTURY::BLOK, "IN").set(FAKTURY::U_SOUDU, true); });
    // The court state comes from the SO code alone. At 12 months overdue this is block 41, while
    // the invoice sued after 30 months is in 44.
    const QString block_sued = issued(250'000, Date(2013, 12, 31), 7, [](Row& row) { row.set(FAKTURY::BLOK, "SO"); });
    // The end of May is seven months back and gives block 30, the end of June is six and stays in
    // block 0.
    const QString seven_months = issued(200'000, Date(2014, 5, 31), 8);
    const QString six_months = issued(200'000, Date(2014, 6, 30), 9);
    const auto found = blocks_of(day);
    const std::pair<QString, int> expected[] = {
        {small, 20}, {at_twelve, 30},      {at_forty_eight, 30}, {shared_a, 30},     {shared_b, 30},
        {sued, 44},  {insolvent_sued, 10}, {block_sued, 41},     {seven_months, 30}, {six_months, 0},
    };
    for (const auto& [id, block] : expected)
        EXPECT_EQ(found.at(id), block) << id.toStdString();
    // Only the blocks 41 and 44 fall into this group.
    EXPECT_EQ(blocks_of(day, {40}).size(), 2u);
    EXPECT_TRUE(blocks_of(day, {}).empty());

    // The print reads the invoices as it prints, by block and then by due date.
    const auto prints = capture_prints(station);
    ASSERT_TRUE(tiskni_bloky(kh, day, {0, 10, 20, 30, 40}, {}));
    const PrintJob& job = prints->last();
    EXPECT_TRUE(job.source);
    ASSERT_EQ(job.row_count(), int(found.size()));
    std::vector<std::pair<int, Date>> printed;
    for (int index = 0; index < job.row_count(); ++index) {
        const Row row = job.row(index);
        EXPECT_EQ(row.value("TYP_BLOKU").to_int(), found.at(row[FAKTURY::ID])) << index;
        // Pairs compare the block first and the date second, so one sortedness check covers both
        // levels of the order.
        printed.emplace_back(row.value("TYP_BLOKU").to_int(), row[FAKTURY::DATFA]);
    }
    EXPECT_TRUE(std::ranges::is_sorted(printed));
}

TEST_F(ReceivableReportsTest, RevaluesForeignRemaindersAtTodaysRate) {
    Table& currencies = kh.table(MENY::table);
    // Updates the currency if the table already has it and adds it otherwise, so no code is
    // entered twice.
    const auto rate = [&](const QString& code, const Decimal& units, const Decimal& value) {
        if (auto row = currencies.find(MENY::MENA, code))
            currencies.update(row->set(MENY::MNOZST, units).set(MENY::KURS, value));
        else
            currencies.append(currencies.blank().set(MENY::MENA, code).set(MENY::MNOZST, units).set(MENY::KURS, value));
    };
    rate("EUR", 1, 27.5_d);
    // The rate is quoted for 100 units, so one forint is worth 0.042 and 10,000 of them 420.
    rate("HUF", 100, 4.2_d);
    const QString payable = invoice("DE", 1'000, 27);
    const QString receivable = invoice("OE", 1'000, 27);
    const QString forints = invoice("OE", 10'000, 0.04_d);
    change(FAKTURY::table, FAKTURY::ID, forints, [](Row& row) { row.set(FAKTURY::MENAFA, "HUF"); });
    // XXX has no row among the currencies, so its remainder cannot be revalued: the difference
    // stays 0 and a message names the code.
    const QString unknown = invoice("OE", 10, 20);
    change(FAKTURY::table, FAKTURY::ID, unknown, [](Row& row) { row.set(FAKTURY::MENAFA, "XXX"); });
    const QString paid_in_crowns = invoice("OE", 10, 27);
    // A zero crown remainder is enough to leave the invoice out, so five invoices give four rows.
    change(FAKTURY::table, FAKTURY::ID, paid_in_crowns, [](Row& row) { row.set(FAKTURY::ZBYFA, 0); });

    const ForeignRemainderChoice all{.from = 201401, .to = 201412};
    const MemoryRows rows = foreign_remainders(kh, all);
    std::map<QString, Row> by_id;
    rows.scan([&](const Row& row) { by_id.emplace(row[FAKTURY::ID], row); });
    ASSERT_EQ(by_id.size(), 4u);
    EXPECT_EQ(by_id.at(payable).value("NOVY_ZBY").to_decimal(), 27'500_d);
    // The 1,000 euros were booked at 27 and are now worth 27,500 instead of 27,000. On a payable
    // this is a loss, so the difference is -500 and goes to PASIVNI as a positive 500; the
    // receivable gains the same and has it in AKTIVNI.
    EXPECT_EQ(by_id.at(payable).value("ROZDIL").to_decimal(), -500_d);
    EXPECT_EQ(by_id.at(payable).value("PASIVNI").to_decimal(), 500_d);
    EXPECT_EQ(by_id.at(receivable).value("AKTIVNI").to_decimal(), 500_d);
    EXPECT_EQ(by_id.at(forints).value("NOVY_ZBY").to_decimal(), 420_d);
    EXPECT_EQ(by_id.at(unknown).value("ROZDIL").to_decimal(), 0_d);
    EXPECT_TRUE(prompts.has_shown("neznámá měna XXX."));

    const auto kinds = [&](const QString& text) {
        ForeignRemainderChoice choice = all;
        choice.kinds = text;
        return foreign_remainders(kh, choice).count();
    };
    EXPECT_EQ(kinds("DE"), 1);
    EXPECT_EQ(kinds("OE DE"), 4);
    // Kinds are matched as whole codes separated by spaces, so D alone does not find DE.
    EXPECT_EQ(kinds("D"), 0);
    ForeignRemainderChoice received = all;
    received.side = ForeignRemainderChoice::Received;
    EXPECT_EQ(foreign_remainders(kh, received).count(), 1);

    // The print reads the same rows in the same order, and names the unknown currency once.
    const auto prints = capture_prints(station);
    // Drops the messages of the earlier runs, so the count at the end covers the print alone.
    prompts.take_texts();
    ASSERT_TRUE(tiskni_zahranicni(kh, all, {}));
    const PrintJob& job = prints->last();
    EXPECT_TRUE(job.source);
    QStringList printed, expected;
    for (int index = 0; index < job.row_count(); ++index)
        printed << job.row(index)[FAKTURY::ID] + " " + job.row(index).value("NOVY_ZBY").to_text();
    rows.scan([&](const Row& row) { expected << row[FAKTURY::ID] + " " + row.value("NOVY_ZBY").to_text(); });
    EXPECT_EQ(printed, expected);
    EXPECT_EQ(prompts.take_texts().filter("neznámá měna XXX.").size(), 1);
}

}
}
