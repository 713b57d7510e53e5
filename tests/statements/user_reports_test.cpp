/*
 * Exercises the life of a user-defined report: adding it to the list, reading its rows, saving
 * them and reading them again. The list entry links a report's id to its rows file, and until the
 * first save the rows are blank ones made without a file. Requests that the list does not support
 * are refused with a message.
 */
#include "statements/user_reports.h"

#include "dictionary/nast_vyk.h"
#include "support/scripted_prompts.h"
#include "support/test_installation.h"

namespace vorn {
namespace {

using namespace CURR_VYK;

struct UserReports : testing::Test, TestInstallation {
    QString rows_file(const QString& id) { return kh.paths().resolve(kh.folders().cesta_data, "VYK" + id + ".DBF"); }
};

TEST_F(UserReports, ANewReportGetsItsNameCutAndTwentyBlankRowsUntilItsRowsAreSaved) {
    const QString long_name = QString("Přehled nákladů podle středisek a zakázek 2014");
    const UserReport report = add_user_report(kh, long_name);
    // The name has 46 characters and is cut to 40, so it ends in "zakáze".
    EXPECT_EQ(report.name, long_name.left(40));
    const Row stored = *kh.table(NAST_VYK::table).find(NAST_VYK::ID, report.id);
    EXPECT_EQ(stored[NAST_VYK::SOUBOR], report.id);
    EXPECT_EQ(report.id.size(), 10);

    const auto rows = user_report_rows(kh, report.id);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->record_count(), blank_report_rows);
    // Reading the blank rows must not create the file.
    EXPECT_FALSE(kh.paths().file_exists(rows_file(report.id)));
}

TEST_F(UserReports, SavedRowsComeBackWholeBlankOnesAndUnshownColumnsIncluded) {
    const UserReport report = add_user_report(kh, "Výnosy");
    MemoryRows rows = *user_report_rows(kh, report.id);
    Row first = rows.read(1);
    first.set(RADEK, 10).set(POPIS, "Tržby za zboží").set(DRUH, 1).set(UCTY, "604,606").set(RAD1, 90).set(MIN1, true);
    // The second and third row references get values as well, so that a save which dropped these
    // columns would be noticed.
    first.set(RAD2, 95).set(MIN2, true).set(RAD3, 99).set(MIN3, false);
    rows.update(first);
    ASSERT_TRUE(save_user_report_rows(kh, report.id, rows));

    const auto again = user_report_rows(kh, report.id);
    ASSERT_TRUE(again);
    // The row count must hold before the last row is read below. Rows that were never filled in
    // are saved too, which keeps the count unchanged.
    ASSERT_EQ(again->record_count(), blank_report_rows);
    const Row read = again->read(1);
    EXPECT_EQ(read[POPIS], "Tržby za zboží");
    EXPECT_EQ(read[UCTY], "604,606");
    EXPECT_EQ(read[RAD1], 90);
    EXPECT_TRUE(read[MIN1]);
    EXPECT_EQ(read[RAD2], 95);
    EXPECT_TRUE(read[MIN2]);
    EXPECT_EQ(read[RAD3], 99);
    EXPECT_EQ(again->read(blank_report_rows)[RADEK], 0);
}

TEST_F(UserReports, TheListIsInNameOrder) {
    // The reports are added out of order, so the order of adding cannot pass for the order of
    // names.
    add_user_report(kh, "Rozbor zásob");
    add_user_report(kh, "Analýza tržeb");
    add_user_report(kh, "Mzdy");
    QStringList names;
    for (const UserReport& report : user_reports(kh))
        names << report.name;
    EXPECT_EQ(names, QStringList({"Analýza tržeb", "Mzdy", "Rozbor zásob"}));
}

TEST_F(UserReports, AReportNotInTheListOrWithAFileNameLeadingElsewhereIsRefused) {
    EXPECT_FALSE(user_report_rows(kh, QString()));
    EXPECT_EQ(prompts.last_text(), "Nebyl nalezen výkaz podle ID.");

    Table& list = kh.table(NAST_VYK::table);
    // The entry is written straight into the list, because add_user_report uses the id as the file
    // name and would not produce a path to a parent folder.
    list.append(
        list.blank().set(NAST_VYK::ID, "_CIZI00001").set(NAST_VYK::SOUBOR, "..\\KNIHA").set(NAST_VYK::NAZEV, "X"));
    // Earlier messages are taken away, so the two compared below belong to the read and the save,
    // one each.
    prompts.take_texts();
    EXPECT_FALSE(user_report_rows(kh, "_CIZI00001"));
    EXPECT_FALSE(save_user_report_rows(kh, "_CIZI00001", MemoryRows(CURR_VYK::columns)));
    EXPECT_EQ(prompts.take_texts(), QStringList({"Nebyl nalezen výkaz podle ID.", "Nebyl nalezen výkaz podle ID."}));
}

}
}
