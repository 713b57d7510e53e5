/*
 * Checks what the first start puts into an empty folder and how further units are made from it.
 * TestInstallation provides a finished installation for the FirstStart cases, while the
 * FirstStartFolder cases call start_in on temporary folders and compare their listings. The tables
 * are also read by a Python program, so the check of their format does not depend on the code that
 * wrote them.
 */
#include "frame/first_start.h"

#include "dictionary/anucty.h"
#include "dictionary/dod.h"
#include "dictionary/firmy.h"
#include "dictionary/pokl.h"
#include "dictionary/soubory.h"
#include "frame/firm_values.h"
#include "frame/new_unit.h"
#include "platform/base/files.h"
#include "support/printers.h"
#include "support/test_installation.h"
#include "support/time_limit.h"

#include <QProcess>

namespace vorn {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

struct FirstStart : testing::Test, TestInstallation {};

QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

// The station lives only for this call, so a second start_in on the same folder behaves like a new
// start of the program.
void start_in(const QString& folder) {
    ScriptedPrompts prompts;
    Station station(folder, prompts, Clock(), "PC");
    first_start(station);
}

TEST_F(FirstStart, AnIndependentReaderFindsEveryFirmTableWithItsDeclaredFields) {
    QStringList expected;
    for (const TableDeclaration* table : soubory(firm_folder)) {
        // Each line has the form that the Python program prints: the file name, then
        // name:type:width:decimals for each field.
        QString line = table->file;
        for (const AnyField& field : table->columns)
            line += QString(" %1:%2:%3:%4").arg(field.name).arg(char(field.type)).arg(field.width).arg(field.decimals);
        expected << line;
    }
    // Both sides must be in the same order, as the lists are compared line by line; the Python
    // program sorts by file name.
    expected.sort();
    ASSERT_EQ(expected.size(), 74);

    QProcess reader;
    reader.setWorkingDirectory(path("DATA"));
    reader.start("/usr/bin/python3", {"-c", R"(
import dbfread, glob
for name in sorted(file[:-4] for file in glob.glob('*.DBF')):
    table = dbfread.DBF(name + '.DBF', load=True)
    print(name, *(f'{f.name}:{f.type}:{f.length}:{f.decimal_count}' for f in table.fields)))"});
    ASSERT_TRUE(reader.waitForFinished(wait_limit()));
    EXPECT_EQ(reader.readAllStandardError().toStdString(), "");
    EXPECT_EQ(QString::fromUtf8(reader.readAllStandardOutput()).trimmed().split(u'\n'), expected);
}

TEST_F(FirstStart, GivesAnAdministratorAndAFirmThatOpensWithoutComplaint) {
    EXPECT_THAT(prompts.texts(), IsEmpty());
    EXPECT_TRUE(kh.user().pr_admin);
    EXPECT_TRUE(kh.rights().allows(Right::Backup));
    EXPECT_TRUE(kh.settings().icfmul);
    EXPECT_EQ(kh.firm().urok1, 201401);
    // The period before 201401 is 201400, not 201312.
    EXPECT_EQ(kh.dod()[DOD::DOBDZP], 201400);
    EXPECT_EQ(kh.only_row(FIRMY::table)[FIRMY::CIS], "DATA");
    EXPECT_TRUE(kh.paths().find("TERMINY.DBF"));
}

TEST(FirstStartFolder, LeavesAnExistingInstallationAlone) {
    // Any one of these marks an installation, and data_nast shows that the case of the name does
    // not matter. A name with a dot is made as a file, the others as folders.
    for (const QString sign : {"data_nast", "DATA", "ICESTY.CFG"}) {
        const QTemporaryDir folder;
        sign.contains(u'.') ? write_file(folder.filePath(sign), "") : void(QDir(folder.path()).mkdir(sign));
        start_in(folder.path());
        EXPECT_THAT(entries(folder.path()), ElementsAre(sign));
    }
}

TEST(FirstStartFolder, FinishesAnInterruptedMoveAndKeepsTheUsersFiles) {
    const QTemporaryDir folder;
    start_in(folder.path());
    const QStringList complete = entries(folder.path());
    QDir root(folder.path());
    // This rebuilds a move that stopped halfway: two folders are still in NOVA_INSTALACE, and the
    // user has meanwhile made a REP with a file of their own. The next start must add the
    // remaining files to that REP without replacing TERMINY.DBF.
    root.mkdir("NOVA_INSTALACE");
    root.rename("DATA_NAST", "NOVA_INSTALACE/DATA_NAST");
    root.rename("REP", "NOVA_INSTALACE/REP");
    root.mkdir("REP");
    write_file(root.filePath("REP/TERMINY.DBF"), "mine");

    start_in(folder.path());

    EXPECT_EQ(entries(folder.path()), complete);
    EXPECT_EQ(read_file(root.filePath("REP/TERMINY.DBF")), "mine");
    EXPECT_GT(entries(root.filePath("REP")).size(), 1);
}

TEST_F(FirstStart, ANewUnitTakesTheTemplateWithoutItsBalancesAndWithWiderAccounts) {
    {
        const auto desks = kh.session().open_file("DATA_DEF/POKL");
        // The template desk gets a balance and a number, so that the zeros found in the new unit
        // prove they were cleared.
        desks->update(desks->first()->set(POKL::ZUSTPO, 500).set(POKL::CISPOP, 7));
    }
    kh.paths().make_folder("DRUHA");

    ASSERT_TRUE(create_unit(kh, {"Druhá firma", "DRUHA", 201407, 201506, 201409, true}));
    station.use_data_folder("DRUHA");
    open_firm(station);

    EXPECT_THAT(prompts.texts(), IsEmpty());
    EXPECT_EQ(kh.firm().qqnazevfm, "Druhá firma");
    EXPECT_EQ(kh.firm().cfpic, "999999");
    // Both values are the month before a given period: 201406 before the start 201407, and 201408
    // before 201409.
    EXPECT_EQ(kh.dod()[DOD::DOBDS2], 201406);
    EXPECT_EQ(kh.dod()[DOD::DOBDZB], 201408);
    const Row desk = kh.only_row(POKL::table);
    EXPECT_EQ(desk[POKL::ZUSTPO], 0);
    EXPECT_EQ(desk[POKL::CISPOP], 0);
    EXPECT_EQ(desk[POKL::UCTPO], 211000);
    // The account named in DOD must have been widened in the same way as the list of accounts, or
    // it would not be found there.
    EXPECT_TRUE(kh.table(ANUCTY::table).find(ANUCTY::AUCET, kh.dod()[DOD::DUCZ]));
}

TEST_F(FirstStart, AFolderThatHoldsAFirmIsOnlyListed) {
    const QByteArray before = read_file(path("DATA/DOD.DBF"));
    // The call succeeds for the folder in use: FIRMY gets a second row, while DOD.DBF stays the
    // same byte for byte.
    ASSERT_TRUE(create_unit(kh, NewUnit::for_year(2015, "Znovu", "DATA")));
    EXPECT_EQ(read_file(path("DATA/DOD.DBF")), before);
    EXPECT_EQ(kh.table(FIRMY::table).count(), 2);
}

}
}
