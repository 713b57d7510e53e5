/*
 * Checks a snapshot that lists a table's rows through a Cursor, leaves some out and adds a
 * computed column. plan() says which stored rows are admitted, names the extra column and fills it
 * in a callback that counts its calls. The first test uses that count to show that rows are made
 * late; the second changes the table behind the snapshot and follows what aktualizuj, requery and
 * reload bring into the list.
 */
#include "platform/base/error.h"
#include "platform/xbase/cursor.h"
#include "platform/xbase/memory_rows.h"
#include "ui/logic/snapshot.h"

#include <gmock/gmock.h>

namespace vorn {
namespace {

using testing::ElementsAre;

constexpr auto ID = fields::text("ID", 10);
constexpr auto NAZEV = fields::text("NAZEV", 20);
// Not in the table's schema: it exists in the listed rows alone, where the plan's callback fills
// it.
constexpr auto DELKA = fields::number("DELKA", 3);

/// A table whose rows named "skrytý" are not listed, with the length of each name beside the listed rows.
struct SnapshotTest : testing::Test {
    void add(const QString& id, const QString& name) { table.append(table.blank().set(ID, id).set(NAZEV, name)); }
    void rename(const QString& id, const QString& name) { table.update(table.find(ID, id)->set(NAZEV, name)); }
    SnapshotPlan plan() {
        return {.admits = [](const Row& row) { return row[NAZEV] != "skrytý"; },
                .further = {DELKA},
                .complete =
                    [this](Row& listed, const Row& stored) {
                        ++completed;
                        listed.set(DELKA, int(stored[NAZEV].size()));
                    }};
    }
    QStringList names(const Cursor& list) const {
        QStringList names;
        for (int position = 0; position < list.size(); ++position)
            names << list.at(position)[NAZEV] + " " + QString::number(list.at(position)[DELKA]);
        return names;
    }

    MemoryRows table{Schema::make({ID, NAZEV})};
    int completed = 0;
};

TEST_F(SnapshotTest, ALongTableIsListedWithoutReadingItsRowsAndEachRowIsMadeWhenItIsAskedFor) {
    constexpr int count = 100'000;
    for (int index = 0; index < count; ++index)
        add(QString::number(index), index == 5 ? "skrytý" : "řádek " + QString::number(index));
    Snapshot snapshot(table, plan());
    Cursor list(snapshot.rows());
    EXPECT_EQ(list.size(), count - 1);
    EXPECT_EQ(completed, 0);

    list.move_to(list.size() - 1);
    // Reading the same last 30 rows three times must not make them three times. With position 5
    // below, that comes to 31 different rows, within the limit of 32.
    for (int turn = 0; turn < 3; ++turn)
        for (int position = list.size() - 30; position < list.size(); ++position)
            list.at(position);
    EXPECT_EQ(list.row()[NAZEV], "řádek 99999");
    EXPECT_EQ(list.at(5)[NAZEV], "řádek 6");
    EXPECT_LE(completed, 32);
    EXPECT_THROW(snapshot.rows().read(count), Bug);
}

TEST_F(SnapshotTest, TakesOneRowAfreshByItsIdentityUnderTheFilterAndOrderOfTheList) {
    add("A", "jedna");
    add("B", "dva");
    add("C", "tři");
    Snapshot snapshot(table, plan());
    Cursor list(snapshot.rows());
    list.set_order({DELKA, NAZEV});
    list.set_filter([](const Row& row) { return row[DELKA] < 5; });
    EXPECT_THAT(names(list), ElementsAre("dva 3", "tři 3"));

    // Other changes wait for their own word.
    rename("A", "raz");
    // B stops being admitted and leaves the list, yet aktualizuj answers true for it; false is for
    // an identity such as X that is found nowhere.
    rename("B", "skrytý");
    // D is never announced. Its five letters would fail the filter anyway, so its absence is
    // proved further down, once the filter is cleared.
    add("D", "čtyři");
    add("E", "pět");
    EXPECT_TRUE(snapshot.aktualizuj("A"));
    EXPECT_TRUE(snapshot.aktualizuj("B"));
    EXPECT_TRUE(snapshot.aktualizuj("E"));
    EXPECT_FALSE(snapshot.aktualizuj("X"));
    list.requery();
    EXPECT_THAT(names(list), ElementsAre("pět 3", "raz 3", "tři 3"));

    // A change written through the list stands until the table's own row is taken again.
    list.move_to(0);
    // The write keeps the row at position 0: sorted anew, "sto" would come after "raz".
    list.set(NAZEV, "sto");
    EXPECT_EQ(list.at(0)[NAZEV], "sto");
    EXPECT_EQ(table.find(ID, "E")->value(NAZEV), "pět");
    list.set_filter({});
    list.set_order({});
    EXPECT_THAT(names(list), ElementsAre("raz 3", "tři 3", "sto 3"));
    snapshot.reload();
    list.requery();
    EXPECT_THAT(names(list), ElementsAre("raz 3", "tři 3", "čtyři 5", "pět 3"));
}

}
}
