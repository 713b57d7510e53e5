/*
 * Sets up what the table tests share: three tables with the same columns, one of them in a
 * subfolder, and two stations that work on one temporary folder as two computers would. Tests
 * write through one station and look through the other, or change a file behind both with
 * write_in_place. Tables are opened on first use, when a test asks a session for them.
 */
#pragma once

#include "platform/base/paths.h"
#include "platform/xbase/data_session.h"
#include "platform/xbase/errors.h"
#include "platform/xbase/memory_rows.h"
#include "platform/xbase/transaction.h"
#include "support/printers.h"
#include "support/temp_folder.h"

#include <QFile>
#include <gmock/gmock.h>

namespace vorn {

namespace ITEMS {
#define VORN_LIST(F)                                                                                                   \
    F(NAME, text, 20)                                                                                                  \
    F(COUNT, number, 6)                                                                                                \
    F(PRICE, decimal, 8, 2)                                                                                            \
    F(PAID, logical)                                                                                                   \
    F(DAY, date)                                                                                                       \
    F(MOMENT, date_time)                                                                                               \
    F(NOTE, memo)                                                                                                      \
    F(SERIAL, integer)
// From this one list come both the fields that tests name, such as COUNT, and the columns that the
// three declarations below share.
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
inline constexpr TableDeclaration table{"ITEMS", "ITEMS", 0, columns};
inline constexpr TableDeclaration second{"SECOND", "SECOND", 0, columns};
// The path leads into a subfolder, so a save to this table and to another one spans two folders.
inline constexpr TableDeclaration elsewhere{"THIRD", "other/THIRD", 0, columns};
}

/// A station of its own on a folder, with one session that does not wait for locks.
struct TableStation {
    explicit TableStation(const QString& folder) : paths(folder) {
        database.set_patience({});
        session.set_lock_retries(1, {});
    }
    Table& items() { return session.table(ITEMS::table); }

    // The order matters: the database is built on the paths and the session on the database, and
    // they are destroyed the other way round.
    Paths paths;
    Database database{paths};
    DataSession session{database};
};

// The subfolder comes first, because other/THIRD.DBF is created in it.
inline void create_item_tables(const TempFolder& folder) {
    folder.make_folder("other");
    for (const TableDeclaration& table : {ITEMS::table, ITEMS::second, ITEMS::elsewhere})
        create_table(folder.path(QString(table.file) + ".DBF"), Schema::make(table.columns));
}

inline Row add_item(RowSet& rows, const QString& name, int count = 0, const QString& note = {}) {
    return rows.append(rows.blank().set(ITEMS::NAME, name).set(ITEMS::COUNT, count).set(ITEMS::NOTE, note));
}

// Names are joined by blanks, as in "a b c", so that one comparison checks which rows there are
// and their order.
inline QString names_of(const std::vector<Row>& rows) {
    QStringList names;
    for (const Row& row : rows)
        names << row[ITEMS::NAME];
    return names.join(' ');
}

/// Three empty tables in two folders, and two stations.
struct TableFixture : testing::Test {
    TableFixture() { create_item_tables(folder); }

    // The folder must come before the stations, which take its path. The constructor's body runs
    // after all three members, so the stations exist before the tables do and must not open them
    // while being built.
    TempFolder folder;
    TableStation here{folder.path()};
    TableStation there{folder.path()};
};

/// Writes a file as another program writes a table: in place. A share of a file server refuses to rename over a file
/// that is open, as a whole new file would be put there.
inline void write_in_place(const TempFolder& folder, const QString& name, const QByteArray& content) {
    // ReadWrite opens the file without emptying it, so resize does that. A short write throws like
    // a failed opening.
    QFile file(folder.path(name));
    if (!file.open(QIODevice::ReadWrite) || !file.resize(0) || file.write(content) != content.size())
        throw std::runtime_error("The file cannot be written in place.");
}

// The text need only be a part of the message. A comma in the statement must stand inside
// parentheses, or the preprocessor splits the statement there.
#define EXPECT_ERROR_NAMING(statement, text)                                                                           \
    EXPECT_THAT([&] { statement; }, testing::ThrowsMessage<Error>(testing::HasSubstr(text)))

}
