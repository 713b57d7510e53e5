#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "dictionary/pokladna.h"
#include "dictionary/syucty.h"
#include "dictionary/uzivatel.h"
#include "frame/error_log.h"
#include "frame/login.h"
#include "frame/unfinished_transition.h"
#include "platform/base/files.h"
#include "platform/xbase/table.h"
#include "platform/xbase/unreliable_disk.h"
#include "support/test_installation.h"
#include "yeartransition/year_transition.h"

#include <QDirIterator>
#include <gtest/gtest.h>

namespace vorn {
namespace {

/// Every table of the new installation with the number of its rows, one a line.
std::string row_counts(const QString& installation) {
    std::map<QString, int> counts;
    ScriptedPrompts prompts;
    Station station(installation, prompts, Clock(DateTime(Date(2015, 1, 5), 9)), "CTENI");
    Kh reader(station);
    for (const char* folder : {"DATA", "DATA_NAST"})
        for (QDirIterator found(QDir(installation).filePath(folder), {"*.DBF", "*.dbf"}, QDir::Files);
             found.hasNext();) {
            const QString path = found.next();
            counts[QString(folder) + '/' + found.fileName().toUpper()] =
                reader.session().open("T", path, {.read_only = true}).count();
            reader.session().close_all();
        }
    std::string lines;
    for (const auto& [table, count] : counts)
        lines += table.toStdString() + " " + std::to_string(count) + "\n";
    return lines;
}

/// The files of the new installation's folders, as a run that fails must leave them: no scratch file of the tables
/// stays behind either.
DiskImage files_of(const QString& installation) {
    DiskImage files;
    for (const char* folder : {"DATA", "DATA_NAST"})
        for (QDirIterator found(QDir(installation).filePath(folder), QDir::Files | QDir::Hidden,
                                QDirIterator::Subdirectories);
             found.hasNext();) {
            const QString path = found.next();
            if (!path.contains(QString("/") + kept_folder_name + "/"))
                files[QDir(installation).relativeFilePath(path)] = read_file(path);
        }
    return files;
}

/// The old year: a small firm with a password, a document and an open invoice of the new year. The new year: a
/// program folder as the transition program prepares it, whose image each run starts from.
/// The user of a run that may stop anywhere: repairs the structures, leaves the reindex and names the window.
struct RepairingUser : ScriptedPrompts {
    RepairingUser() { standing_answer = Answer::No; }
    Answer show(const Message& message) override {
        const Answer answer = ScriptedPrompts::show(message);
        return message.text.contains("opravit struktury") ? Answer::Yes : answer;
    }
    std::optional<QString> ask_text(const TextRequest&) override { return "Nový rok"; }
};

/// The names of the files that differ between two images.
std::string differing(const DiskImage& one, const DiskImage& other) {
    std::string names;
    for (const auto& [name, content] : one)
        if (!other.contains(name) || other.at(name) != content)
            names += name.toStdString() + " ";
    for (const auto& [name, content] : other)
        if (!one.contains(name))
            names += name.toStdString() + " ";
    return names;
}

DiskImage image_of(const QString& folder) {
    DiskImage files;
    for (QDirIterator found(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); found.hasNext();) {
        const QString path = found.next();
        files[QDir(folder).relativeFilePath(path)] = read_file(path);
    }
    return files;
}

struct FailedTransition : testing::Test {
    FailedTransition() {
        Kh& old = old_year.kh;
        Table& users = old.table(UZIVATEL::table);
        Row user = *users.find(UZIVATEL::JM_CISLO, 1);
        set_password(user, "Leden 2015");
        users.update(user);
        Table& cash = old.table(POKLADNA::table);
        cash.append(cash.blank()
                        .set(POKLADNA::OBDPO, 201501)
                        .set(POKLADNA::CVUPO, qint64(1))
                        .set(POKLADNA::OZNPO, "01")
                        .set(POKLADNA::CASPOP, Decimal(500))
                        .set(POKLADNA::ZRUPO, true)
                        .set(POKLADNA::STAPO, true));
        Table& invoices = old.table(FAKTURY::table);
        invoices.append(invoices.blank()
                            .set(FAKTURY::OBDFA, 201502)
                            .set(FAKTURY::SMEFA, "D")
                            .set(FAKTURY::ZUCFA, true)
                            .set(FAKTURY::CASFA, Decimal(1210))
                            .set(FAKTURY::ZBYFA, Decimal(1210)));
        old_year.station.database().close_all();
        {
            ScriptedPrompts prompts;
            Station station(before.path(), prompts, Clock(DateTime(Date(2015, 1, 5), 9)), "PREVOD");
            prepare_installation(station);
        }
        empty_year = image_of(before.path());
    }

    struct Run {
        bool succeeded;
        QString texts;
    };

    /// One run of the transition into a fresh copy of the prepared new year, with each write allowed or not.
    Run run(
        const QString& folder, const std::function<bool()>& allows_call = [] { return true; }, bool fresh = true) {
        if (fresh)
            restore_image(empty_year, folder);
        RepairingUser prompts;
        Station station(folder, prompts, Clock(DateTime(Date(2015, 1, 5), 9)), "PREVOD");
        Kh kh(station);
        TransitionChoice choice;
        choice.dir_s_uz = old_year.path("DATA_NAST");
        choice.dir_s = old_year.path("DATA");
        choice.nobdobi = 201501;
        {
            UnreliableDisk disk(folder);
            disk.before_call = allows_call;
            prevod(kh, choice);
            station.database().close_all();
        }
        return {prompts.has_shown("Účty byly převedeny."), prompts.texts().join('\n')};
    }

    /// The new year is whole and opens, or it is as it was and the user read why, or it does not open.
    void expect_whole_or_plainly_not(const QString& folder, const Run& run, const std::string& where) {
        if (run.succeeded) {
            EXPECT_EQ(row_counts(folder), whole_year) << where;
            EXPECT_FALSE(is_unfinished_transition(folder + "/DATA")) << where;
            return;
        }
        EXPECT_TRUE(run.texts.contains("se nazdařil")) << where << "\n" << run.texts.toStdString();
        const bool refused =
            is_unfinished_transition(folder + "/DATA") || is_unfinished_transition(folder + "/DATA_NAST");
        if (!refused) {
            row_counts(folder); // as another station joins the folder and settles what it finds
            EXPECT_EQ(differing(files_of(folder), files_of(before.path())), "") << where << "\n"
                                                                                << run.texts.toStdString();
            return;
        }
        // The next run starts from the new year as it was before.
        const Run again = this->run(
            folder, [] { return true; }, false);
        EXPECT_TRUE(again.succeeded) << where << "\n" << again.texts.toStdString();
        EXPECT_EQ(row_counts(folder), whole_year) << where;
        ++refusals;
    }

    TestInstallation old_year;
    QTemporaryDir before;
    DiskImage empty_year;
    std::string whole_year;
    int refusals = 0;
};

TEST_F(FailedTransition, AWriteThatFailsLeavesTheNewYearAsItWasOrRefused) {
    QTemporaryDir folder;
    int calls = 0;
    ASSERT_TRUE(run(folder.path(), [&] { return ++calls > 0; }).succeeded);
    whole_year = row_counts(folder.path());
    ASSERT_NE(whole_year.find("DATA/SYUCTY.DBF 260"), std::string::npos) << whole_year;
    ASSERT_NE(whole_year.find("DATA/POKLADNA.DBF 1\n"), std::string::npos) << whole_year;

    // Each failing point of a sample over all of them, the first and the last ones always.
    const int total = calls;
    std::set<int> failing;
    for (int point = 1; point <= total; point += std::max(1, total / 24))
        failing.insert(point);
    for (int point = std::max(1, total - 6); point <= total; ++point)
        failing.insert(point);
    for (const int point : failing) {
        int call = 0;
        const Run failed = run(folder.path(), [&] { return ++call != point; });
        expect_whole_or_plainly_not(folder.path(), failed,
                                    "write " + std::to_string(point) + " of " + std::to_string(total));
    }
    EXPECT_GT(refusals, 0) << "a failure that cannot be taken back leaves the new year refused";
}

TEST_F(FailedTransition, AFailureBetweenATableAndItsMemosLeavesNoScratchFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(run(folder.path()).succeeded);
    whole_year = row_counts(folder.path());
    // A table with memos is renamed into place before its memos are: fail the sync after it, then the rename.
    const auto memos_wait = [&] {
        for (QDirIterator found(folder.path(), {"*.FPT.VORN-NEW"}, QDir::Files, QDirIterator::Subdirectories);
             found.hasNext();) {
            const QString memos = found.next();
            if (!QFileInfo::exists(memos.chopped(QString(".FPT.VORN-NEW").size()) + ".VORN-NEW"))
                return true;
        }
        return false;
    };
    for (const int failing : {1, 2}) {
        int calls = 0; // counted from the moment the memos wait
        const Run failed = run(folder.path(), [&] {
            if (calls > 0 || memos_wait())
                ++calls;
            return calls != failing;
        });
        ASSERT_GT(calls, 0);
        expect_whole_or_plainly_not(folder.path(), failed, "call " + std::to_string(failing) + " after the table");
    }
}

/// The ways an old table is found damaged.
enum class Damage { Cut, LongerInHeader, UnknownField, BadValue, Empty, CountsFewer };

QByteArray damaged(QByteArray table, Damage damage) {
    const auto number = [&](int at, int size) {
        int value = 0;
        for (int byte = size - 1; byte >= 0; --byte)
            value = value * 256 + quint8(table[at + byte]);
        return value;
    };
    const int header = number(8, 2);
    const int record = number(10, 2);
    switch (damage) {
    case Damage::Cut:
        return table.left(header + record / 2);
    case Damage::LongerInHeader:
        table[7] = char(0x40);
        return table;
    case Damage::UnknownField:
        table[32 + 11] = 'X';
        return table;
    case Damage::BadValue:
        for (int at = header + 1; at < header + record && at < table.size(); ++at)
            table[at] = '#';
        return table;
    case Damage::Empty:
        return {};
    case Damage::CountsFewer: // as an append of another program leaves it, cut short before the header
        for (int byte = 0, count = number(4, 4) / 2; byte < 4; ++byte, count /= 256)
            table[4 + byte] = char(count % 256);
        return table;
    }
    return table;
}

TEST_F(FailedTransition, AnOldOperationWhoseSidesDifferIsNotCarried) {
    const QString document = old_year.kh.table(POKLADNA::table).first()->value("ID").to_text();
    old_year.station.database().close_all();
    {
        // As an older program left it.
        Database other_program(old_year.station.paths());
        DataSession session(other_program);
        Table& journal = session.open("HLAKNIF", old_year.station.path_of(HLAKNIF::table));
        journal.append(journal.blank()
                           .set(HLAKNIF::OBDOBI, 201501)
                           .set(HLAKNIF::DTYP, "PO")
                           .set(HLAKNIF::DID, document)
                           .set(HLAKNIF::ID_OPERACE, "P_NEROVNA")
                           .set(HLAKNIF::UCET, 21100)
                           .set(HLAKNIF::MD, Decimal(500)));
    }
    QTemporaryDir folder;
    const Run failed = run(folder.path());
    EXPECT_FALSE(failed.succeeded);
    EXPECT_TRUE(failed.texts.contains("P_NEROVNA")) << failed.texts.toStdString();
    EXPECT_FALSE(is_unfinished_transition(folder.path() + "/DATA"));
    row_counts(folder.path());
    EXPECT_EQ(differing(files_of(folder.path()), files_of(before.path())), "");
}

TEST_F(FailedTransition, ADamagedOldTableStopsTheRunAndLeavesTheNewYearAsItWas) {
    const QString tables[] = {"DATA/SYUCTY", "DATA/DOD",      "DATA/POKL",    "DATA/UCTYB",  "DATA/DRUDOKL",
                              "DATA/ANUCTY", "DATA/POKLADNA", "DATA/FAKTURY", "DATA/DANDOK", "DATA_NAST/UZIVATEL"};
    const Damage ways[] = {Damage::Cut,      Damage::LongerInHeader, Damage::UnknownField,
                           Damage::BadValue, Damage::Empty,          Damage::CountsFewer};
    QTemporaryDir folder;
    // Every way on the chart of accounts, and one way, in turn, on each of the others.
    for (int table = 0; table < int(std::size(tables)); ++table)
        for (int way = 0; way < int(std::size(ways)); ++way) {
            if (table > 0 && way != table % int(std::size(ways)))
                continue;
            const QString path = old_year.path(tables[table] + ".DBF");
            const QByteArray whole = read_file(path);
            write_file(path, damaged(whole, ways[way]));
            const Run failed = run(folder.path());
            write_file(path, whole);
            const std::string where = tables[table].toStdString() + " damaged the way " + std::to_string(way);
            EXPECT_FALSE(failed.succeeded) << where;
            EXPECT_TRUE(failed.texts.contains(QString(tables[table]).section('/', 1) + " - Převod se nazdařil."))
                << where << "\n"
                << failed.texts.toStdString();
            EXPECT_FALSE(is_unfinished_transition(folder.path() + "/DATA")) << where;
            row_counts(folder.path());
            EXPECT_EQ(differing(files_of(folder.path()), files_of(before.path())), "") << where;
        }
}

}
}
