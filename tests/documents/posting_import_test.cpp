/*
 * Writes small posting tables in the layouts of several readers, imports them into a draft
 * document and compares the outcome. A test builds its file with posting_file(), runs import()
 * with the reader's name, then checks the draft through lines() and the source file's flags
 * through exported(). Where an import asks a question, its answer is queued beforehand. The last
 * test leaves files aside and checks the order of the import settings and which of them are
 * offered.
 */
#include "dictionary/doklad1.h"
#include "dictionary/nastimp.h"
#include "documents/import_settings_rows.h"
#include "documents/internal_document.h"
#include "documents/posting_import.h"
#include "platform/xbase/schema.h"
#include "platform/xbase/table.h"
#include "support/test_installation.h"

#include <gmock/gmock.h>

namespace vorn {
namespace {

using testing::ElementsAre;

/// Posting files of other programs, each in a layout of its own, read into the import draft.
struct PostingImport : testing::Test, TestInstallation {
    // The import writes into the lines of this draft, so it is opened before a test body starts.
    PostingImport() { document.open(); }

    /// A posting file of these columns and rows, each row given as values in column order.
    QString posting_file(const QString& name, std::vector<Column> columns, std::vector<std::vector<Value>> rows) {
        const QString file = path(name);
        create_table(file, Schema::make(std::move(columns)));
        auto table = kh.session().open_file(file, {.foreign = true});
        for (const auto& values : rows) {
            // Values go in by position, not by name. A row with fewer values than columns leaves
            // the remaining ones as blank() made them.
            Row row = table->blank();
            for (std::size_t column = 0; column < values.size(); ++column)
                row.set_value(int(column), values[column]);
            table->append(row);
        }
        return file;
    }
    // The callback answers the question for the period with the same value whatever it is passed.
    // Without a period, std::nullopt, the import gives up and returns false.
    bool import(const QString& reader, const QString& file, std::optional<int> period = 201401) {
        return import_postings(kh, document.lines(), {"Import", reader, file}, [period](int) { return period; });
    }
    /// Account, centre, job, debit, credit, note and pairing mark of every line.
    QStringList lines() {
        // Amounts are normalized, so 1000.00 reads as 1000. An empty job leaves nothing between
        // the second slash and the space, and an empty mark leaves the text ending in the bar:
        // "33100/5/ 0 1000 K výplatě|".
        QStringList texts;
        for (const Row& line : document.lines().rows())
            texts << QString("%1/%2/%3 %4 %5 %6|%7")
                         .arg(line[DOKLAD1::UCET])
                         .arg(line[DOKLAD1::STR])
                         .arg(line[DOKLAD1::ZAK].trimmed(), line[DOKLAD1::MD].normalized().to_string(),
                              line[DOKLAD1::DAL].normalized().to_string(), line[DOKLAD1::POZN].trimmed(),
                              line[DOKLAD1::SPARZN].trimmed());
        return texts;
    }
    // Opens the file again by its path and lists the flags in row order, so a test sees what the
    // import left in the source file. The column is found by name, and the layout must have it.
    std::vector<bool> exported(const QString& file) {
        std::vector<bool> flags;
        kh.session().open_file(file, {.foreign = true})->scan([&](const Row& row) {
            flags.push_back(row.value("EXPORT").to_bool());
        });
        return flags;
    }

    // Opened under the number reserved for imports, which makes it the import draft. The kh it
    // takes belongs to a base, which is constructed before this member.
    InternalDocument document{kh, {.doklad = EditorArguments::imported}};
};

// Has both STRED and STR, so that a row can hold a different centre in each and show which of them
// a reader takes.
const std::vector<Column> generic_columns{
    {"OBDOBI", FieldType::Number, 6},  {"UCET", FieldType::Number, 8}, {"STRED", FieldType::Number, 3},
    {"STR", FieldType::Number, 3},     {"ZAKAZ", FieldType::Text, 10}, {"MD", FieldType::Number, 16, 2},
    {"DAL", FieldType::Number, 16, 2}, {"POZN", FieldType::Text, 30},  {"EXPORT", FieldType::Logical, 1}};

// Of four rows two are taken: the third is already flagged and the fourth belongs to 201402, not
// to the imported 201401. The centre comes from STR, 5, and not from STRED, 1.
TEST_F(PostingImport, TheGenericReaderTakesWhatWaitsAndFlagsIt) {
    const QString file = posting_file("MZDY.DBF", generic_columns,
                                      {{201401, 52100, 1, 5, "Z1", Decimal(1000), Decimal(0), "Mzdy", false},
                                       {201401, 33100, 1, 5, "", Decimal(0), Decimal(1000), "K výplatě", false},
                                       {201401, 33100, 1, 5, "", Decimal(0), Decimal(70), "Staré", true},
                                       {201402, 52100, 1, 5, "", Decimal(9), Decimal(0), "Únor", false}});
    prompts.will_answer(Answer::Yes, "Proběhl import bez chyb ?");
    ASSERT_TRUE(import("MZDY", file));
    EXPECT_THAT(lines(), ElementsAre("52100/5/Z1 1000 0 Mzdy|", "33100/5/ 0 1000 K výplatě|"));
    // The first two flags are set by this import, the third was set before it. The row of the
    // other period stays unflagged and so waits for its own import.
    EXPECT_THAT(exported(file), ElementsAre(true, true, true, false));
    // Finishing changes the centre of both lines from 5 to 0, while accounts, job, amounts and
    // notes stay as they were.
    document.finish_import();
    EXPECT_THAT(lines(), ElementsAre("52100/0/Z1 1000 0 Mzdy|", "33100/0/ 0 1000 K výplatě|"));
}

TEST_F(PostingImport, AnImportThatEndsEarlyLeavesTheLines) {
    const QString file = posting_file("IM.DBF", generic_columns, {{201401, 52100, 0, 0, "", Decimal(5), 0, "", false}});
    // An opened draft already has a line. It is given an account and an amount here so that its
    // survival can be seen; after the successful imports of the other tests it is no longer among
    // the lines.
    Row kept = document.lines().rows().front();
    document.lines().update(kept.set(DOKLAD1::UCET, 51800).set(DOKLAD1::MD, 300));
    // Three ways to end early: no period given, a file that does not exist, and a reader named by
    // the path of a program that does not exist. Each must return false, keep the line of 300 and
    // leave the source row unflagged.
    EXPECT_FALSE(import("IM", file, std::nullopt));
    EXPECT_FALSE(import("IM", path("NENI.DBF")));
    EXPECT_FALSE(import("C:\\programy\\neni.exe", file));
    EXPECT_THAT(lines(), ElementsAre("51800/0/ 300 0 |"));
    EXPECT_THAT(exported(file), ElementsAre(false));
}

// The row without amounts is dropped. The two sales on 60400 become one line, 500 + 300 = 800,
// which stands first although the second sale follows the purchase in the file. The purchase gets
// the document number from its note as pairing mark, cut to ten characters: FA2014-0017 becomes
// FA2014-001.
TEST_F(PostingImport, TheSalesSummaryGivesSalesFirstAndMarksTheRest) {
    const QString file = posting_file("EXPSKL.DBF",
                                      {{"UCET", FieldType::Number, 8},
                                       {"STRED", FieldType::Number, 3},
                                       {"MD", FieldType::Number, 16, 2},
                                       {"DAL", FieldType::Number, 16, 2},
                                       {"POZN", FieldType::Text, 30}},
                                      {{31100, 2, Decimal(0), Decimal(0), "nic"},
                                       {60400, 2, Decimal(0), Decimal(500), "Sklad(11) prodejka 1"},
                                       {32100, 2, Decimal(0), Decimal(800), "Příjemka FA2014-0017 dodávka"},
                                       {60400, 2, Decimal(0), Decimal(300), "Sklad(11) prodejka 2"}});
    ASSERT_TRUE(import("EXPSKL", file));
    EXPECT_THAT(lines(),
                ElementsAre("60400/2/ 0 800 Prodeje|", "32100/2/ 0 800 Příjemka FA2014-0017 dodávka|FA2014-001"));
}

// Account, debit, note and pairing mark arrive under their own names. The file has no DAL, so the
// credit stays 0, and the supplier shows in none of the checked fields. The row is flagged
// although the test queues no answer.
TEST_F(PostingImport, TheWholeRowReaderTakesEveryFieldOfTheSameName) {
    const QString file = posting_file("SKLAD.DBF",
                                      {{"OBDOBI", FieldType::Number, 6},
                                       {"UCET", FieldType::Number, 8},
                                       {"MD", FieldType::Number, 16, 2},
                                       {"POZN", FieldType::Text, 30},
                                       {"SPARZN", FieldType::Text, 10},
                                       {"DODAVATEL", FieldType::Text, 30},
                                       {"EXPORT", FieldType::Logical, 1}},
                                      {{201401, 13100, Decimal(250), "Příjem", "P17", "Alfa", false}});
    ASSERT_TRUE(import("SKLAD", file));
    EXPECT_THAT(lines(), ElementsAre("13100/0/ 250 0 Příjem|P17"));
    EXPECT_THAT(exported(file), ElementsAre(true));
}

const std::vector<Column> depreciation_columns{{"OBDOBI", FieldType::Number, 6}, {"DATUM", FieldType::Date, 8},
                                               {"UCET", FieldType::Number, 8},   {"STRED", FieldType::Number, 3},
                                               {"MD", FieldType::Number, 16, 2}, {"DAL", FieldType::Number, 16, 2},
                                               {"POZN", FieldType::Text, 30},    {"EXPORT", FieldType::Logical, 1}};

// Two assets are depreciated on the same accounts and centre, so their pairs are summed: 100 + 100
// = 200 on 55100 and on 8100. The insurance row has no depreciation note and stays a line of its
// own, ahead of the sums. The summed lines get a common note with the year and month.
TEST_F(PostingImport, DepreciationPairsAreSummedByTheirAccounts) {
    const Date day(2014, 1, 31);
    const QString file = posting_file("IMW1.DBF", depreciation_columns,
                                      {{201401, day, 55100, 1, Decimal(100), Decimal(0), "Auto/účetní odpis", false},
                                       {201401, day, 8100, 1, Decimal(0), Decimal(100), "Auto/účetní odpis", false},
                                       {201401, day, 51800, 0, Decimal(40), Decimal(0), "Pojistka", false},
                                       {201401, day, 55100, 1, Decimal(100), Decimal(0), "Stroj/účetní odpis", false},
                                       {201401, day, 8100, 1, Decimal(0), Decimal(100), "Stroj/účetní odpis", false}});
    // The question counts the rows read, 5, not the three lines they end up as.
    prompts.will_answer(Answer::Yes, "Bylo nataženo 5 řádků.\n\nOznačit položky jako exportované ?");
    ASSERT_TRUE(import("IMW1", file));
    EXPECT_THAT(lines(), ElementsAre("51800/0/ 40 0 Pojistka|", "8100/1/ 0 200 účetní odpisy 2014/01|",
                                     "55100/1/ 200 0 účetní odpisy 2014/01|"));
    // Index 1 is the summed line on 8100. It must carry the date of the rows it was made from.
    EXPECT_EQ(document.lines().rows()[1][DOKLAD1::DAT], Date(2014, 1, 31));
    EXPECT_THAT(exported(file), ElementsAre(true, true, true, true, true));
}

// A pair takes one debit and one credit. The debit on 55200 finds the debit side of the first pair
// taken by 55100 and so starts a second pair, though all three rows carry the same note. The
// credit of 30 then joins that second pair.
TEST_F(PostingImport, ASecondRowOfTheSameSideOpensAPairOfItsOwn) {
    const Date day(2014, 1, 31);
    const QString file = posting_file("IMW1.DBF", depreciation_columns,
                                      {{201401, day, 55100, 1, Decimal(100), Decimal(0), "Auto/účetní odpis", false},
                                       {201401, day, 55200, 1, Decimal(30), Decimal(0), "Auto/účetní odpis", false},
                                       {201401, day, 8100, 1, Decimal(0), Decimal(30), "Auto/účetní odpis", false}});
    prompts.will_answer(Answer::No, "Bylo nataženo 3 řádků.\n\nOznačit položky jako exportované ?");
    ASSERT_TRUE(import("IMW1", file));
    // Within a pair the credit line comes first. The first pair never got its credit, so an empty
    // line on account 0 stands in that place before 55100; the second pair gives 8100 and 55200
    // with 30 each.
    EXPECT_THAT(lines(), ElementsAre("0/0/ 0 0 účetní odpisy 2014/01|", "55100/1/ 100 0 účetní odpisy 2014/01|",
                                     "8100/1/ 0 30 účetní odpisy 2014/01|", "55200/1/ 30 0 účetní odpisy 2014/01|"));
    // The answer was No: the lines are imported all the same, but the rows keep their flags unset,
    // and the user is told that the next import will load them again.
    EXPECT_THAT(exported(file), ElementsAre(false, false, false));
    EXPECT_TRUE(
        prompts.has_shown("Položky nebyly označené jako exportované.\n\nPři následujícím importu se nahrají znovu."));
}

TEST_F(PostingImport, ASettingInsertedFirstPushesTheOthersDownAndIsNotOffered) {
    Table& table = kh.table(NASTIMP::table);
    Row invoices = table.blank();
    // A setting of type 1 is not a posting import. It shows that inserting among the posting
    // imports neither moves it nor counts it.
    table.append(invoices.set(NASTIMP::NAZEV, "Faktury").set(NASTIMP::TYPIMP, 1));
    std::vector<RecordNumber> records;
    for (const char* name : {"Mzdy", "Sklad", "Majetek"}) {
        const RecordNumber record = append_import_setting(kh);
        Row row = table.read(record);
        table.update(row.set(NASTIMP::NAZEV, name));
        records.push_back(record);
    }
    // The record number stays the same while its content changes: the new empty setting takes the
    // record that held "Mzdy", and the three named ones follow after it in their old order.
    EXPECT_EQ(insert_import_setting(kh, records.front()), records.front());
    QStringList names;
    for (const Row& row : table.rows(is_posting_import))
        names << row[NASTIMP::NAZEV].trimmed();
    EXPECT_THAT(names, ElementsAre("", "Mzdy", "Sklad", "Majetek"));
    EXPECT_EQ(table.rows().front()[NASTIMP::NAZEV].trimmed(), "Faktury");
    QStringList offered;
    // The inserted setting has no name yet, so the list offered to the user leaves it out,
    // although the table already holds it.
    for (const PostingImportSetting& setting : import_settings(kh))
        offered << setting.nazev;
    EXPECT_THAT(offered, ElementsAre("Mzdy", "Sklad", "Majetek"));
}

}
}
