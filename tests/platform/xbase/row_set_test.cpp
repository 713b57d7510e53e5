/*
 * Puts the same demands on rows in memory and rows of a table, through the `RowSet` that the
 * fixture's parameter picks. The tests write through `rows` and compare sorting, look-ups and
 * scans with known names or with a plain filter over the rows, often before the writes are saved.
 * Writes in bulk go through `all_or_nothing` or a `Transaction`. The last test covers what is
 * asked of `MemoryRows` alone.
 */
#include "table_fixture.h"

#include <random>

namespace vorn {
namespace {

using namespace ITEMS;

/// What tables and rows in memory must do alike.
struct RowSetTest : TableFixture, testing::WithParamInterface<bool> {
    MemoryRows memory{columns};
    // The cast gives both arms one type, so the reference binds to the table or to `memory`
    // itself.
    RowSet& rows = GetParam() ? static_cast<RowSet&>(here.items()) : memory;
};
INSTANTIATE_TEST_SUITE_P(Kinds, RowSetTest, testing::Bool(), [](auto kind) { return kind.param ? "Table" : "Memory"; });

TEST_P(RowSetTest, SortsStablyByCzechCollationAndSeveralKeys) {
    for (const auto& [name, count] : {std::pair{"chata", 1}, {"cibule", -20}, {"hrad", 1}, {"čaj", 100}, {"ihned", -3}})
        add_item(rows, name, count);
    // In Czech č follows c, and ch is a letter of its own after h, so hrad comes before chata.
    EXPECT_EQ(names_of(rows.rows({}, {NAME})), "cibule čaj hrad chata ihned");
    EXPECT_EQ(names_of(rows.rows({}, {COUNT})), "cibule ihned chata hrad čaj");
    // chata and hrad both count 1 and keep their record order here too, so descending is not the
    // ascending order reversed.
    EXPECT_EQ(names_of(rows.rows({}, {descending(COUNT)})), "čaj chata hrad ihned cibule");
    EXPECT_THAT(rows.record_numbers({}, {descending(COUNT), NAME}), testing::ElementsAre(4, 3, 1, 5, 2));

    const auto groups = group_rows(rows.rows(), {COUNT});
    ASSERT_EQ(groups.size(), 4u);
    // Groups follow the key, -20, -3, 1, 100, so the third holds the rows that count 1.
    EXPECT_EQ(names_of(groups[2]), "chata hrad");
}

TEST_P(RowSetTest, LookUpsFollowWritesAndHideDeletedRows) {
    for (const char* name : {"hrad", "chata", "hrad", "cibule"})
        add_item(rows, name);
    EXPECT_EQ(rows.find(NAME, "hrad  ")->number(), 1);
    EXPECT_FALSE(rows.find(NAME, "hra"));
    // No row is named hz; the next name in Czech order is given, and that is chata.
    EXPECT_EQ((*rows.find_near(NAME, "hz"))[NAME], "chata");

    rows.remove(rows.read(1));
    rows.update(rows.read(2).set(NAME, "auto"));
    add_item(rows, "zima");
    EXPECT_EQ(rows.find(NAME, "hrad")->number(), 3);
    EXPECT_EQ(rows.find(NAME, "hrad", Deleted::Shown)->number(), 1);
    EXPECT_FALSE(rows.find(NAME, "chata"));
    EXPECT_EQ(names_of(rows.find_range(NAME, "auto", "hrad")), "auto cibule hrad");
    EXPECT_EQ((*rows.find_highest(NAME))[NAME], "zima");

    rows.recall(rows.read(1));
    EXPECT_EQ(rows.find_all(NAME, "hrad").size(), 2u);
}

TEST_P(RowSetTest, ReadingAndFindingManyAtOnceGiveWhatOneByOneGives) {
    // More rows than one read takes, so that near records share a read and far ones do not.
    constexpr int count = 3'000;
    rows.all_or_nothing([&] {
        for (int number = 1; number <= count; ++number)
            add_item(rows, QString("věc %1").arg(number), number);
    });
    rows.remove(rows.read(7));
    // Out of order, with repeats, the deleted record 7 and both ends of the rows.
    std::vector<RecordNumber> numbers{count, 7, 1, 2, 2, 1'500, 3, 2'999, 400, 1};
    std::mt19937 random(2);
    for (int more = 0; more < 200; ++more)
        numbers.push_back(1 + int(random() % count));
    const auto described = [](const Row& row) {
        return QString("%1 %2 %3").arg(row.number()).arg(row[NAME]).arg(row.is_deleted());
    };
    const auto same_as_one_by_one = [&] {
        const std::vector<Row> read = rows.read_each(numbers);
        ASSERT_EQ(read.size(), numbers.size());
        for (std::size_t place = 0; place < numbers.size(); ++place)
            ASSERT_EQ(described(read[place]), described(rows.read(numbers[place]))) << place;
    };
    same_as_one_by_one();

    // A trailing blank, a name that is not there, a deleted row and a repeat; the answers stand in
    // the places of their keys.
    const std::vector<Value> keys{"věc 5 ", "nic", "věc 7", "věc 2999", "věc 5"};
    const std::vector<std::optional<Row>> found = rows.find_each(NAME, keys);
    ASSERT_EQ(found.size(), keys.size());
    for (std::size_t place = 0; place < keys.size(); ++place) {
        const std::optional<Row> one = rows.find(NAME, keys[place]);
        ASSERT_EQ(found[place].has_value(), one.has_value()) << place;
        if (one)
            EXPECT_EQ(described(*found[place]), described(*one));
    }
    EXPECT_FALSE(found[2]) << "a deleted row stays hidden";

    // Unsaved writes and appends of a transaction lie over what is stored.
    rows.all_or_nothing([&] {
        rows.update(rows.read(3).set(NAME, "změněná"));
        add_item(rows, "přidaná");
        numbers.push_back(count + 1);
        same_as_one_by_one();
        EXPECT_EQ(rows.find_each(NAME, std::vector<Value>{"přidaná"})[0]->number(), count + 1);
    });
    // The append above made 3,001 rows, so 3,002 is one too far and the whole call throws,
    // although record 1 exists.
    const RecordNumber beyond[] = {1, count + 2};
    EXPECT_THROW(rows.read_each(beyond), Error);
}

TEST_P(RowSetTest, TagsAgreeWithAScanAfterRandomWrites) {
    std::mt19937 random(1);
    // Prices run from -5.00 to 5.00 in steps of 0.25, few enough that equal ones come up often.
    const auto price = [&] { return Decimal::from_units(int(random() % 41) * 25 - 500, 2); };
    const auto name = [&] { return QString("stejný začátek ") + QString::number(random() % 12); };
    const auto numbers = [](const std::vector<Row>& found) {
        std::vector<RecordNumber> result;
        std::ranges::transform(found, std::back_inserter(result), &Row::number);
        return result;
    };
    for (int round = 0; round < 30; ++round) {
        Transaction transaction(here.session);
        for (int step = 0; step < 6; ++step) {
            // A number past the last record, by up to five, means an append, so the first step on
            // empty rows writes one.
            const RecordNumber number = 1 + random() % (rows.record_count() + 5);
            if (number > rows.record_count())
                rows.append(rows.blank().set(NAME, name()).set(PRICE, price()));
            else if (step == 0)
                rows.remove(rows.read(number));
            else
                rows.update(rows.read(number).set(NAME, name()).set(PRICE, price()));

            const Decimal low = price();
            const QString sought = name();
            ASSERT_EQ(numbers(rows.find_range(PRICE, low, low + 3)),
                      rows.record_numbers([&](const Row& row) { return row[PRICE] >= low && row[PRICE] <= low + 3; },
                                          {PRICE}));
            ASSERT_EQ(numbers(rows.find_all(NAME, sought)),
                      rows.record_numbers([&](const Row& row) { return row[NAME] == sought; }));
            // Of equal highest prices the one with the last record number counts, as the stable
            // sort puts it at the end.
            ASSERT_EQ(rows.find_highest(PRICE)->number(), rows.record_numbers({}, {PRICE}).back());
            const auto named = [&](const Row& row) { return row[NAME] == sought; };
            const std::vector<RecordNumber> last = rows.record_numbers(
                [&](const Row& row) { return named(row) && row[PRICE] >= low && row[PRICE] <= low + 3; }, {PRICE});
            const std::optional<Row> found = rows.find_last(PRICE, low, low + 3, named);
            ASSERT_EQ(found ? found->number() : 0, last.empty() ? 0 : last.back());
        }
        // Every third round ends without a commit, so the next round's look-ups meet a table whose
        // last writes were not saved.
        if (round % 3 != 2)
            transaction.commit();
    }
}

TEST_P(RowSetTest, LookUpsStayRightThroughALargeSave) {
    constexpr int length = 2500; // More than a tag takes before it is built again.
    for (const int sign : {1, -1}) {
        rows.all_or_nothing([&] {
            for (int i = 1; i <= length; ++i) {
                // The first pass finds nothing and appends 1 to 2500; the second finds each and
                // turns its sign, so the highest count is then -1, in record 1.
                if (auto row = rows.find(COUNT, i))
                    rows.update(row->set(COUNT, -i));
                else
                    add_item(rows, "a", i);
                ASSERT_EQ(rows.find(COUNT, sign * i).value().number(), i);
            }
        });
        EXPECT_EQ(rows.find_range(COUNT, -length, length).size(), size_t(length));
        EXPECT_EQ(rows.find_highest(COUNT)->number(), sign > 0 ? length : 1);
    }
}

TEST_P(RowSetTest, UpdateWritesOnlyTheChangedFields) {
    Row stale = add_item(rows, "a", 1);
    rows.update(rows.read(1).set(COUNT, 2));
    // COUNT ends at the 1 it was read with, so it is no change: the 2 stored meanwhile stays, and
    // the update brings it into `stale`.
    stale.set(NAME, "b").set(COUNT, 5).set(COUNT, 1);
    EXPECT_FALSE(stale.is_changed(COUNT));
    EXPECT_EQ(stale.original()[NAME], "a");
    rows.update(stale);
    EXPECT_EQ(stale[COUNT], 2);
    EXPECT_EQ(rows.read(1)[NAME], "b");
    EXPECT_FALSE(stale.is_changed());
}

TEST_P(RowSetTest, AScanSeesItsVisitorsUpdatesButNotItsAppends) {
    for (const char* name : {"a", "b", "c"})
        add_item(rows, name);
    std::vector<Row> visited;
    rows.scan([&](const Row& row) {
        visited.push_back(row);
        rows.update(rows.read(3).set(NAME, "x"));
        // Each visit appends a row, so a scan that took these in would not end.
        add_item(rows, "new");
    });
    EXPECT_EQ(names_of(visited), "a b x");
}

TEST(MemoryRowsTest, CutsNothingAndRenumbers) {
    MemoryRows rows(columns);
    rows.append(rows.blank().set(NAME, QString(30, 'x')).set(PRICE, 123456789012.345_d));
    EXPECT_EQ(rows.read(1)[NAME].size(), 30);
    EXPECT_EQ(rows.read(1)[PRICE], 123456789012.345_d);

    add_item(rows, "b");
    EXPECT_EQ(rows.find(NAME, "b")->number(), 2);
    // The new row becomes record 1 and moves b from 2 to 3; erasing 2 takes out the row of x's,
    // and the sort leaves b as 1 and c as 2.
    rows.insert(1, rows.blank().set(NAME, "c"));
    EXPECT_EQ(rows.find(NAME, "b")->number(), 3);
    rows.erase(2);
    rows.sort({NAME});
    EXPECT_EQ(names_of(rows.rows()), "b c");
    EXPECT_EQ(rows.find(NAME, "c")->number(), 2);
    EXPECT_ERROR_NAMING(rows.read(1).value("missing"), "MISSING");
}

}
}
