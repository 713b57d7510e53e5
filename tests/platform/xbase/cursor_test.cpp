/*
 * Checks a cursor of the station here against the same table as seen by a second station, there.
 * The cursor keeps a position, an order, a filter and possibly unsaved changes, and the tests read
 * through the other station to tell what has reached the file from what is only buffered.
 */
#include "table_fixture.h"

namespace vorn {
namespace {

using namespace ITEMS;

struct CursorTest : TableFixture {
    CursorTest() {
        // The names are in no order, so a listing shows whether it follows record numbers or a
        // sort. Records 1 to 4 are c, a, d and b, and the tests address them by these numbers.
        for (const auto& [name, count] : {std::pair{"c", 1}, {"a", 2}, {"d", 2}, {"b", 3}})
            add_item(here.items(), name, count);
    }
    QString listed() const {
        std::vector<Row> rows;
        for (int i = 0; i < cursor.size(); ++i)
            rows.push_back(cursor.at(i));
        return names_of(rows);
    }

    // This is bound before the constructor body adds the rows, so the cursor has to find rows that
    // were appended after it was made.
    Cursor& cursor = here.session.cursor(table);
};

TEST_F(CursorTest, OrdersFiltersAndSeeksWhileKeepingItsRow) {
    EXPECT_EQ(cursor[NAME], "c");
    cursor.set_order({descending(NAME)});
    EXPECT_EQ(listed(), "d c b a");
    // The cursor stays on c, which the descending order puts second.
    EXPECT_EQ(cursor.position(), 1);
    EXPECT_TRUE(cursor.seek(COUNT, 2));
    EXPECT_EQ(cursor[NAME], "d");
    // No name equals bz; in descending order the first one past it is b.
    EXPECT_TRUE(cursor.seek_near("bz"));
    EXPECT_EQ(cursor[NAME], "b");

    cursor.set_filter([](const Row& row) { return row[COUNT] > 1; });
    EXPECT_FALSE(cursor.seek(NAME, "c"));
    // The failed seek left the cursor on b, so b is removed and the cursor goes on to a, the next
    // row in the order.
    cursor.remove();
    EXPECT_EQ(cursor[NAME], "a");
    cursor.set_deleted(Deleted::Shown);
    EXPECT_EQ(listed(), "d b a");
    cursor.set_filter([](const Row&) { return false; });
    EXPECT_FALSE(cursor.has_row());
}

TEST_F(CursorTest, ATableBufferIsSavedOrRevertedWhole) {
    cursor.set_buffering(Buffering::OptimisticTable);
    const auto edit = [&] {
        cursor.move_to(0);
        cursor.set(NAME, "x");
        cursor.move_to(1);
        cursor.remove();
        cursor.append(Row());
        cursor.set(NAME, "e");
    };
    edit();
    // A requery reads the table again but must keep the buffered change, removal and new row.
    cursor.requery();
    EXPECT_EQ(listed(), "x d b e");
    EXPECT_EQ(names_of(there.items().rows()), "c a d b");
    cursor.revert();
    EXPECT_EQ(listed(), "c a d b");

    edit();
    {
        // A locked header stops the append. The other two changes could be written, yet none may
        // be, and the buffer must survive for the next save.
        const Lock header = there.items().lock_header();
        EXPECT_THROW((void)cursor.save(), LockError);
        EXPECT_EQ(names_of(there.items().rows()), "c a d b");
    }
    EXPECT_EQ(cursor.save(), SaveResult::Saved);
    EXPECT_EQ(names_of(there.items().rows()), "x d b e");
    // The removed row keeps its record number, so the new one is the fifth, and the cursor still
    // stands on it.
    EXPECT_EQ(cursor.row().number(), 5);
}

TEST_F(CursorTest, OnlyAChangeOfTheSameFieldConflicts) {
    cursor.set_buffering(Buffering::OptimisticRow);
    cursor.set(NAME, "mine");
    // The other station changes COUNT while NAME waits in the buffer: the cursor shows the 9 at
    // once, and the save does not undo it.
    there.items().update(there.items().read(1).set(COUNT, 9));
    EXPECT_EQ(cursor[COUNT], 9);
    EXPECT_EQ(cursor.save(), SaveResult::Saved);

    cursor.set(NAME, "again");
    there.items().update(there.items().read(1).set(NAME, "theirs"));
    EXPECT_EQ(cursor.save(), SaveResult::Conflict);
    EXPECT_EQ(there.items().read(1)[NAME], "theirs");
    EXPECT_EQ(cursor.save(true), SaveResult::Saved);
    EXPECT_EQ(there.items().read(1)[NAME], "again");
    EXPECT_EQ(there.items().read(1)[COUNT], 9);
}

TEST_F(CursorTest, APessimisticBufferLocksUntilTheRowIsLeft) {
    cursor.set_buffering(Buffering::PessimisticRow);
    cursor.set(NAME, "x");
    EXPECT_FALSE(there.items().lock_record(1));
    const Lock theirs = there.items().lock_record(2);
    // Leaving the row saves it and gives up its lock.
    cursor.move_to(1);
    EXPECT_TRUE(there.items().lock_record(1));
    EXPECT_EQ(there.items().read(1)[NAME], "x");
    // The lock is taken at the first change, not at the save, so the refusal comes here and
    // nothing stays buffered.
    EXPECT_THROW(cursor.set(NAME, "y"), LockError);
    EXPECT_FALSE(cursor.is_changed());
}

TEST_F(CursorTest, EditsNeverLandOnRenumberedRows) {
    cursor.set_buffering(Buffering::OptimisticRow);
    cursor.set(NAME, "x");
    // Sorting by name moves c from record 1 to record 3. Saving by the old number would overwrite
    // a.
    here.session.open("X", "ITEMS", {.exclusive = true}).rewrite({NAME});
    EXPECT_THROW((void)cursor.save(), Error);
    EXPECT_EQ(listed(), "a b c d");
}

}
}
