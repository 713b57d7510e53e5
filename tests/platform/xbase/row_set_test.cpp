#include "table_fixture.h"

#include <random>

namespace vorn {
namespace {

using namespace ITEMS;

/// What tables and rows in memory must do alike.
struct RowSetTest : TableFixture, testing::WithParamInterface<bool> {
    MemoryRows memory{columns};
    RowSet& rows = GetParam() ? static_cast<RowSet&>(here.items()) : memory;
};
INSTANTIATE_TEST_SUITE_P(Kinds, RowSetTest, testing::Bool(), [](auto kind) { return kind.param ? "Table" : "Memory"; });

TEST_P(RowSetTest, SortsStablyByCzechCollationAndSeveralKeys) {
    for (const auto& [name, count] : {std::pair{"chata", 1}, {"cibule", -20}, {"hrad", 1}, {"čaj", 100}, {"ihned", -3}})
        add_item(rows, name, count);
    EXPECT_EQ(names_of(rows.rows({}, {NAME})), "cibule čaj hrad chata ihned");
    EXPECT_EQ(names_of(rows.rows({}, {COUNT})), "cibule ihned chata hrad čaj");
    EXPECT_EQ(names_of(rows.rows({}, {descending(COUNT)})), "čaj chata hrad ihned cibule");
    EXPECT_THAT(rows.record_numbers({}, {descending(COUNT), NAME}), testing::ElementsAre(4, 3, 1, 5, 2));

    const auto groups = group_rows(rows.rows(), {COUNT});
    ASSERT_EQ(groups.size(), 4u);
    EXPECT_EQ(names_of(groups[2]), "chata hrad");
}

TEST_P(RowSetTest, LookUpsFollowWritesAndHideDeletedRows) {
    for (const char* name : {"hrad", "chata", "hrad", "cibule"})
        add_item(rows, name);
    EXPECT_EQ(rows.find(NAME, "hrad  ")->number(), 1);
    EXPECT_FALSE(rows.find(NAME, "hra"));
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

TEST_P(RowSetTest, TagsAgreeWithAScanAfterRandomWrites) {
    std::mt19937 random(1);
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
            ASSERT_EQ(rows.find_highest(PRICE)->number(), rows.record_numbers({}, {PRICE}).back());
        }
        if (round % 3 != 2)
            transaction.commit();
    }
}

TEST_P(RowSetTest, LookUpsStayRightThroughALargeSave) {
    constexpr int length = 2500; // More than a tag takes before it is built again.
    for (const int sign : {1, -1}) {
        rows.all_or_nothing([&] {
            for (int i = 1; i <= length; ++i) {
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
