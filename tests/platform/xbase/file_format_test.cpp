/*
 * Checks the bytes of table and memo files from both sides: an independent Python program reads
 * what this code wrote and writes files for it to read, and the tabledump program prints tables as
 * text. Other tests damage or patch the bytes directly and expect either a sound reading or an
 * error that names the file. The last two take away the right to write, once by a setting of the
 * database and once by file permissions. Both stations of the fixture share one folder.
 */
#include "support/program_output.h"
#include "support/python.h"
#include "table_fixture.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace vorn {
namespace {

using namespace ITEMS;
using testing::ElementsAre;

// A program that failed is reported here as a test failure, and its output then counts as no
// lines. Empty lines are dropped, so a row that prints as nothing would go missing.
QStringList lines_of(const std::optional<QByteArray>& output) {
    EXPECT_TRUE(output);
    return QString::fromUtf8(output.value_or(QByteArray())).split('\n', Qt::SkipEmptyParts);
}

struct FileFormatTest : TableFixture {
    // An empty name passes the folder itself, which is how the write action is told where to put
    // its tables.
    QStringList peer(const QString& action, const QString& name) const {
        return lines_of(python_output("dbf_peer.py", {action, folder.path(name)}));
    }
    // Tabs between values become bars to keep the expected lines readable. A tab inside a value is
    // printed as a backslash and t, so it is not taken for a separator.
    QStringList tabledump(const QString& name) const {
        return lines_of(
                   program_output(QCoreApplication::applicationDirPath() + "/../bin/tabledump", {folder.path(name)}))
            .replaceInStrings("\t", "|");
    }
    // Leaves three records: one with every field filled, a deleted one with a memo, and a blank
    // one. Other tests damage these very values, so changing them here changes what those tests
    // replace.
    void add_samples() {
        Row row = here.items().blank().set(NAME, " Příliš žluťoučký").set(COUNT, -42).set(PRICE, 1234.5_d);
        row.set(PAID, true).set(DAY, Date(2014, 12, 31)).set(MOMENT, DateTime(Date(2014, 1, 2), 23, 59, 58));
        here.items().append(row.set(NOTE, "dva\r\nřádky").set(SERIAL, -2'000'000'000));
        here.items().remove(add_item(here.items(), "smazaný", 0, "pryč"));
        here.items().append(Row());
    }
};

TEST_F(FileFormatTest, AnIndependentReaderFindsWhatWeWrote) {
    add_samples();
    // Two lines for three records, since the deleted one is skipped. The blank record reads as no
    // date, no time and no memo, but as zero for the numbers.
    EXPECT_THAT(peer("read", "ITEMS.DBF"),
                ElementsAre(" Příliš žluťoučký|-42|1234.5|True|2014-12-31|2014-01-02 23:59:58|dva~řádky|-2000000000",
                            "|0|0.0|False|None|None|None|0"));

    // The plain format keeps only the date of MOMENT and drops the time, whereas the note still
    // comes through whole.
    create_table(folder.path("export.dbf"), here.items(), TableFormat::Plain, CodePage::Dos852);
    EXPECT_EQ(folder.read("export.dbf")[0], 0x03);
    EXPECT_EQ(peer("read", "export.dbf").first(),
              " Příliš žluťoučký|-42|1234.5|True|2014-12-31|2014-01-02|dva~řádky|-2000000000");
}

TEST_F(FileFormatTest, AnExportShortensLongNamesWithoutRepeatingOne) {
    MemoryRows rows(Schema::make({fields::text("long_field_name_a", 3), fields::text("long_field_name_b", 3)}));
    rows.append(rows.blank().set_value(0, "a").set_value(1, "b"));
    create_table(folder.path("export.dbf"), rows, TableFormat::Plain);
    // Field names in a table file hold ten characters, to which both of these shorten as
    // LONG_FIELD. The second gives up its last character for a 2 and so still has ten.
    EXPECT_THAT(tabledump("export.dbf"), ElementsAre("LONG_FIELD|LONG_FIEL2", "a|b"));
}

TEST_F(FileFormatTest, ReadsWhatAnotherWriterMade) {
    peer("write", "");
    EXPECT_THAT(tabledump("plain.dbf"),
                ElementsAre("NAME|AMOUNT|PAID|DAY", "Žluťoučký|-12.50|T|2014-02-28", "|0.00|F|"));
    EXPECT_EQ(tabledump("memos.dbf").at(1), R"(Žluťoučký|-12.50|T|2014-02-28|0.125|řádek\tjedna\r\ndva)");
    EXPECT_THAT(
        tabledump("extended.dbf"),
        ElementsAre("NAME|AMOUNT|PAID|DAY|RATIO|NOTE|SERIAL|MOMENT|REAL|MONEY",
                    R"(Žluťoučký|-12.50|T|2014-02-28|0.125|řádek\tjedna\r\ndva|-7|2014-01-02T03:04:05|0.1|1234.5678)",
                    "|0.00|F||0.000||0||0|0.0000"));

    // Read in the wrong code page the name is garbled, but encoding it back must give the bytes of
    // the file, so a wrong choice loses nothing.
    const auto misread = here.session.open_file("PLAIN", {.foreign = true, .code_page = CodePage::Windows1250});
    EXPECT_EQ(encode(misread->read(1)[NAME]), encode("Žluťoučký", CodePage::Dos852));
}

TEST_F(FileFormatTest, UpdatesAnotherWritersTablesInPlace) {
    peer("write", "");
    // Remembered to show that updating the tables of another program leaves no additional file in
    // their folder.
    const QStringList files = folder.files();
    // Columns that a table lacks are passed over: plain.dbf takes only NAME from here, and in each
    // table the fields not named here keep their values.
    Row values(Schema::make({NAME, NOTE, fields::decimal("REAL"), fields::decimal("MONEY")}));
    values.set(NAME, "Změněný").set(NOTE, "nová").set_value("REAL", 2.5_d).set_value("MONEY", -0.75_d);
    for (const char* name : {"plain.dbf", "memos.dbf", "extended.dbf"}) {
        const QByteArray before = folder.read(name);
        const auto theirs = here.session.open_file(name, {.foreign = true});
        theirs->update(theirs->read(1).copy_from(values));
        // The third record is a copy of the updated first, hence the same line is expected before
        // and after the untouched second record.
        theirs->append(theirs->read(1));
        // The comparison skips the version, the date of the last change and the record count in
        // bytes 0 to 7, as the last two may change. It ends at byte 158, inside the 160 bytes that
        // the 32-byte head and four 32-byte field descriptions take in plain.dbf.
        constexpr int after_count = 8, descriptions = 150;
        EXPECT_EQ(folder.read(name)[0], before[0]);
        EXPECT_EQ(folder.read(name).mid(after_count, descriptions), before.mid(after_count, descriptions));
    }
    EXPECT_EQ(folder.files(), files);

    const std::pair<const char*, QString> expected[] = {
        {"plain.dbf", "Změněný|-12.5|True|2014-02-28"},
        {"memos.dbf", "Změněný|-12.5|True|2014-02-28|0.125|nová"},
        {"extended.dbf", "Změněný|-12.5|True|2014-02-28|0.125|nová|-7|2014-01-02 03:04:05|2.5|-0.75"}};
    for (const auto& [name, line] : expected)
        EXPECT_THAT(peer("read", name), ElementsAre(line, testing::_, line));
}

TEST_F(FileFormatTest, ANullReadsAsBlankUntilItIsSet) {
    MemoryRows rows(Schema::make({COUNT, fields::text("_NULLFLAGS", 1)}));
    rows.append(rows.blank().set(COUNT, 5).set_value(1, "\1"));
    create_table(folder.path("NULLS.DBF"), rows);
    // Field descriptions are 32 bytes long and start at byte 32, so the second starts at 64.
    // Within each, byte 11 is the type and byte 18 the flags. The stored flag byte of 1 marks the
    // first field that may be null as null.
    QByteArray bytes = folder.read("NULLS.DBF");
    bytes[0] = 0x31;
    bytes[32 + 18] = 0x02; // The first field may be null.
    bytes[64 + 11] = '0';  // The second holds the flags.
    folder.write("NULLS.DBF", bytes);

    EXPECT_THAT(tabledump("NULLS.DBF"), ElementsAre("COUNT", "0"));
    const auto nulls = here.session.open_file("NULLS", {.foreign = true});
    // The record already holds a 5 under its null flag, so the stored number does not change. The
    // 5 appears only if setting the field also clears the flag.
    nulls->update(nulls->read(1).set(COUNT, 5));
    EXPECT_THAT(tabledump("NULLS.DBF"), ElementsAre("COUNT", "5"));
}

TEST_F(FileFormatTest, DamageIsReportedWithTheFileName) {
    add_samples();
    here.database.close_all();
    const QByteArray table_bytes = folder.read("ITEMS.DBF");
    const QByteArray memo_bytes = folder.read("ITEMS.FPT");
    // Opening a table need not look at its values, so all rows are copied, memos included, to
    // bring out damage anywhere in the records.
    const auto read_all = [&](const QByteArray& dbf, const QByteArray& fpt) {
        folder.write("BAD.DBF", dbf);
        folder.write("BAD.FPT", fpt);
        MemoryRows(columns).append_from(*here.session.open_file("BAD"));
    };
    // Both strings have the same length, so no offset moves and only one value is bad: a letter in
    // a number, a thirteenth month, and a deletion mark that is neither a star nor a space.
    const auto with = [&](const char* good, const char* bad) { return QByteArray(table_bytes).replace(good, bad); };
    for (const QByteArray& bad : {QByteArray(), table_bytes.left(100), table_bytes.chopped(10),
                                  with("1234.50", "12x4.50"), with("20141231", "20141331"), with("*smaz", "?smaz")})
        EXPECT_ERROR_NAMING(read_all(bad, memo_bytes), "BAD.DBF");
    // The first 512 bytes are the header of the memo file and the next 8 the head of the first
    // block, so a cut at 523 falls inside the text of the memo.
    for (const QByteArray& bad : {QByteArray(), memo_bytes.left(523)})
        EXPECT_ERROR_NAMING(read_all(table_bytes, bad), "BAD.FPT");
}

TEST_F(FileFormatTest, MutatedFilesNeverCrashTheReaderNorAreChangedByIt) {
    add_samples();
    peer("write", "");
    const std::pair<QByteArray, QByteArray> seeds[] = {{folder.read("ITEMS.DBF"), folder.read("ITEMS.FPT")},
                                                       {folder.read("memos.dbf"), folder.read("memos.fpt")},
                                                       {folder.read("extended.dbf"), folder.read("extended.fpt")}};
    // The bad files are written in place and read back through one descriptor each, since a share pays a round trip
    // for each file opened, removed or made anew, and some file systems sync a file truncated to nothing.
    QFile bad_table(folder.path("BAD.DBF"));
    QFile bad_memos(folder.path("BAD.FPT"));
    ASSERT_TRUE(bad_table.open(QFile::ReadWrite | QFile::Unbuffered) &&
                bad_memos.open(QFile::ReadWrite | QFile::Unbuffered));
    // Writing comes before resizing, so the file is never empty in between, and the resize removes
    // what a longer file of an earlier round left at the end. Being unbuffered, the bytes are
    // there when the reader opens the file.
    const auto overwrite = [](QFile& file, const QByteArray& bytes) {
        ASSERT_TRUE(file.seek(0) && file.write(bytes) == bytes.size() && file.resize(bytes.size()));
    };
    // Equal inode numbers show that the name still leads to the file held open here. Without that
    // check, a reader that put a new file under the name would go unnoticed, since the descriptor
    // would still show the old bytes.
    const auto holds = [](QFile& file, const QByteArray& bytes) {
        struct stat named = {};
        struct stat held = {};
        const bool same_file = stat(QFile::encodeName(file.fileName()).constData(), &named) == 0 &&
                               fstat(file.handle(), &held) == 0 && named.st_ino == held.st_ino;
        return same_file && file.seek(0) && file.readAll() == bytes;
    };
    // The seed is fixed, so a failure in a given round comes back in the same round of the next
    // run.
    std::mt19937 random(2014);
    int refused = 0;
    constexpr int rounds = 6000;
    for (int round = 0; round < rounds; ++round) {
        // This copies the pair, so the changes of one round do not reach the seeds of later ones.
        auto [dbf, fpt] = seeds[round % std::size(seeds)];
        for (int changes = 1 + random() % 4; changes > 0; --changes) {
            QByteArray& bytes = random() % 4 == 0 ? fpt : dbf;
            qsizetype at = random() % bytes.size();
            while (bytes[at] == 0 && random() % 8 != 0) // Most zeros are padding.
                at = random() % bytes.size();
            // At least one byte stays after a cut, so a further change in the same round never
            // takes a remainder by zero.
            if (random() % 20 == 0)
                bytes.truncate(at + 1);
            else
                bytes[at] = random() % 2 ? char(random()) : "\0\1\2\4\x08\x7F\xFF 0.-eCNLDTMIFBYG"[random() % 22];
        }
        overwrite(bad_table, dbf);
        overwrite(bad_memos, fpt);
        // The damage may go unnoticed or raise an Error naming BAD.DBF or BAD.FPT. Any other
        // exception, or a crash, fails the test.
        try {
            const auto bad = here.session.open_file("BAD", {.foreign = true});
            for (const Column& column : bad->schema()->columns()) {
                bad->rows({}, {column.name});
                bad->find(column.name, bad->blank().value(column.name));
            }
            bad->scan([&](const Row& row) { bad->blank().copy_from(row); });
        } catch (const Error& error) {
            ASSERT_THAT(error.what(), testing::HasSubstr("BAD.")) << "round " << round;
            ++refused;
        }
        // Checked after refused rounds too, as a failed reading must not repair or touch the files
        // either.
        ASSERT_TRUE(holds(bad_table, dbf) && holds(bad_memos, fpt));
    }
    // Between 600 and 5400 of the 6000 rounds must be refused. Outside that range the damage would
    // either stop nearly every reading at the start or hardly ever matter, and the test would show
    // little.
    EXPECT_GT(refused, rounds / 10);
    EXPECT_LT(refused, rounds - rounds / 10);
}

TEST_F(FileFormatTest, AFolderThatIsOnlyReadIsHeldForReadingAndNeverWritten) {
    add_item(here.items(), "a", 0, "poznámka");
    here.database.close_all();
    const QStringList files = folder.files();
    const QByteArray before = folder.read("ITEMS.DBF");
    here.database.only_read(folder.path());
    // A function rather than a table, because the same opening is tried twice: it must fail while
    // the other station has the table open and succeed after that station closes it.
    const auto held = [&] { return &here.session.open("I", "ITEMS", {.exclusive = true, .read_only = true}); };

    // Called only to open the table at the other station.
    there.items();
    EXPECT_THROW(held(), LockError) << "another station has it open";
    there.database.close_all();

    Table& items = *held();
    EXPECT_EQ(items.rows().front()[NOTE], "poznámka");
    EXPECT_ERROR_NAMING(add_item(items, "b"), "ITEMS.DBF");
    EXPECT_ERROR_NAMING(items.zap(), "ITEMS.DBF");
    EXPECT_EQ(folder.files(), files) << "nothing of ours beside it";
    // Another station may read it meanwhile, but neither change its rows nor have it alone.
    Row row = there.items().rows().front();
    EXPECT_THROW(there.items().update(row.set(COUNT, 5)), LockError);
    EXPECT_THROW(there.session.open("X", "ITEMS", {.exclusive = true}), LockError);
    there.database.close_all();
    here.database.close_all();
    EXPECT_EQ(folder.read("ITEMS.DBF"), before);

    // Takes back only_read for the folder, after which the same station can append again.
    here.database.may_write(folder.path());
    add_item(here.items(), "b");
    EXPECT_EQ(here.items().count(), 2);
}

TEST_F(FileFormatTest, AReadOnlyFolderIsReadButNotWritten) {
    add_item(here.items(), "a", 0, "poznámka");
    here.database.close_all();
    const QByteArray before = folder.read("ITEMS.DBF");
    // One set serves the files and the folder, which needs the execute bits to be entered.
    const QFile::Permissions all_read =
        QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    for (const char* name : {"ITEMS.DBF", "ITEMS.FPT", ""})
        QFile::setPermissions(folder.path(name), all_read);
    constexpr uid_t nobody = 65534;
    const bool is_root = geteuid() == 0; // Permissions do not bind root.
    ASSERT_TRUE(!is_root || seteuid(nobody) == 0);
    // Root must be regained first, because the user nobody may not change the permissions of a
    // folder it does not own. The owner then gets the right to write back, so that the folder can
    // be emptied and removed.
    const auto restore = qScopeGuard([&] {
        EXPECT_TRUE(!is_root || seteuid(0) == 0);
        QFile::setPermissions(folder.path(), all_read | QFile::WriteOwner);
    });

    // Made after the guard and therefore destroyed before it, so the transaction ends while the
    // folder is still closed to writing. One that only reads must begin and commit even there.
    Transaction transaction(here.session);
    EXPECT_EQ((*here.items().find(NAME, "a"))[NOTE], "poznámka");
    EXPECT_ERROR_NAMING(add_item(here.items(), "b"), "ITEMS.DBF");
    EXPECT_ERROR_NAMING(create_table(folder.path("NEW.DBF"), here.items()), "NEW.DBF");
    transaction.commit();
    EXPECT_EQ(folder.read("ITEMS.DBF"), before);
}

}
}
