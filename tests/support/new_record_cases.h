#pragma once

#include "platform/base/error.h"
#include "platform/xbase/transaction.h"
#include "support/books_check.h"
#include "support/printers.h"
#include "support/test_installation.h"

#include <gtest/gtest.h>

namespace vorn {

/// A new record typed in one station's window, and the save of its editor.
class NewRecordEdit {
public:
    virtual ~NewRecordEdit() = default;

    /// The fields that the window shows.
    virtual Row window() const = 0;
    /// Saves as the window's command does: true when stored.
    virtual bool save() = 0;
    /// The record that the last save stored, as it is stored now.
    virtual std::optional<Row> stored() const = 0;
    /// The fields that the save derives from the rest as it begins, before its transaction, as the window shows them
    /// while the user types, such as the totals of the lines.
    virtual QStringList derived() const { return {}; }
};

/// An editor that stores new records: what its window types at a station, the table it stores them in, and the
/// number that the save draws, where the record has one of its own.
struct NewRecordCase {
    const char* name;
    std::function<std::unique_ptr<NewRecordEdit>(TestStation& at)> type;
    const TableDeclaration& table;
    std::optional<AnyField> number;
};

/// The fields in which two rows differ, each as "NAME: before -> now", and their records; the fields `left_out` are
/// not compared.
inline QStringList differences(const Row& before, const Row& now, const QStringList& left_out = {}) {
    QStringList named;
    if (before.number() != now.number())
        named << QString("record: %1 -> %2").arg(before.number()).arg(now.number());
    for (const Column& column : before.schema()->columns())
        if (!left_out.contains(column.name) && !(before.value(column.name) == now.value(column.name)))
            named << column.name + ": " + before.value(column.name).to_text() + " -> " +
                         now.value(column.name).to_text();
    return named;
}

/// The rule for new records, for each case, with the number that the failed save drew taken by another station
/// meanwhile or not: a save that fails at its commit after all its writes, as a full disk fails it, leaves the window
/// exactly as it was and stores nothing, and the next save stores the record once, under a number of its own. Entered
/// inside a transaction that is already open, as a save nested in another's would be, the save refuses to run (a
/// `Bug`) before it shows or stores anything.
inline void check_new_record_saves(TestInstallation& here, TestStation& other,
                                   const std::vector<NewRecordCase>& cases) {
    for (const NewRecordCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ", inside another save");
        const int count = here.kh.table(c.table).count();
        const auto typed = c.type(here);
        {
            Transaction outer(here.kh.session());
            EXPECT_THROW(typed->save(), Bug) << "the save ran inside another save";
        }
        EXPECT_TRUE(here.prompts.texts().isEmpty()) << here.prompts.texts().join("\n").toStdString();
        EXPECT_EQ(here.kh.table(c.table).count(), count) << "nothing is stored";
    }
    const auto failing = std::make_shared<bool>(false);
    here.station.database().check_writes({}, [failing](const TableWrites&) {
        if (std::exchange(*failing, false))
            throw Error("Na disku není dost místa.");
    });
    for (const NewRecordCase& c : cases)
        for (const bool taken_meanwhile : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (taken_meanwhile ? ", its number taken meanwhile" : ""));
            Table& table = here.kh.table(c.table);
            const int count = table.count();
            const auto typed = c.type(here);
            const Row as_typed = typed->window();

            *failing = true;
            EXPECT_THROW(typed->save(), Error);
            EXPECT_FALSE(*failing) << "the save wrote nothing";
            EXPECT_EQ(differences(as_typed, typed->window(), typed->derived()), QStringList())
                << "the window is as it was typed";
            EXPECT_EQ(table.count(), count) << "nothing is stored";

            std::optional<Row> theirs;
            if (taken_meanwhile) {
                const auto there = c.type(other);
                ASSERT_TRUE(there->save()) << other.prompts.texts().join("\n").toStdString();
                theirs = there->stored();
            }
            ASSERT_TRUE(typed->save()) << here.prompts.texts().join("\n").toStdString();
            EXPECT_EQ(table.count(), count + 1 + int(taken_meanwhile)) << "stored once";
            const std::optional<Row> ours = typed->stored();
            ASSERT_TRUE(ours);
            if (theirs) {
                EXPECT_NE(ours->number(), theirs->number()) << "the save wrote over the other station's record";
                if (c.number)
                    EXPECT_NE(ours->value(*c.number).to_text(), theirs->value(*c.number).to_text())
                        << "one number for two records";
            }
            EXPECT_TRUE(books_are_true(here.kh));
        }
}

}
