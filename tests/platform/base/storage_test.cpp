/*
 * Checks what the program keeps on disk and how it finds it: paths, saved variables, protected
 * texts, password digests, unique names and locked files. Tests work in temporary folders and
 * often open a second object on the same folder, or on another one, to tell what is kept in the
 * folder from what is kept in memory.
 */
#include "platform/base/collation.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/locked_file.h"
#include "platform/base/password_digest.h"
#include "platform/base/paths.h"
#include "platform/base/saved_variables.h"
#include "platform/base/secrets.h"
#include "platform/base/unique_names.h"
#include "support/printers.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <future>
#include <random>

namespace vorn {
namespace {

TEST(Paths, IgnoreCaseAndSlashAndSearchInOrder) {
    const TempFolder folder;
    const QString table = folder.write("Data/Účty.dbf", "");
    folder.write("rep/účty.dbf", "");
    Paths paths(folder.path());

    EXPECT_EQ(paths.resolve(" DATA\\ÚČTY.DBF "), table);
    // Data exists and takes its spelling from the disk, while New does not exist and stays as it
    // was typed.
    EXPECT_EQ(paths.resolve("rep\\..\\DATA\\New\\"), folder.path("Data/New"));
    EXPECT_FALSE(paths.find("ÚČTY.DBF"));
    // The file exists in both folders, so the result shows that the order of the search path
    // decides.
    paths.set_search_path({"DATA\\", "REP"});
    EXPECT_EQ(paths.find("ÚČTY.DBF"), table);
    EXPECT_EQ(paths.files("data", "*.DBF"), QStringList{table});

    EXPECT_EQ(paths.stored_file(table), "Data\\Účty.dbf");
    EXPECT_EQ(paths.stored_folder("data"), "Data\\");
    // Sharing the beginning of the name does not put a folder inside the program's folder, so this
    // path stays whole.
    EXPECT_EQ(paths.stored_folder(folder.path() + "2"), folder.path() + "2/");
    // The dot belongs to the folder, so the extension is added and nothing is cut off.
    EXPECT_EQ(with_extension("a.b\\c", "ZIP"), "a.b\\c.ZIP");
    EXPECT_EQ(safe_file_name("../a:b"), ".._a_b");
    EXPECT_EQ(safe_file_name(".."), "__");
}

// Picks values that a text format easily loses: outer blanks, a backslash, a percent sign, line
// ends, trailing decimal zeros, and empty values of several types.
SavedVariables sample_variables() {
    SavedVariables saved;
    saved.set("cesta", " Účty\\ 100%\r\n#").set("kurs", -27.450_d).set("den", Date(2014, 1, 2));
    return saved.set_array("pole", {true, false, "", Date(), Value(), DateTime(Date(2014, 1, 2), 3, 4, 5)});
}

TEST(SavedVariables, KeepTypesAndValues) {
    const TempFolder folder;
    const SavedVariables saved = sample_variables();
    EXPECT_FALSE(SavedVariables::load(folder.path("A.CFG")));
    saved.save(folder.path("A.CFG"));

    const auto loaded = SavedVariables::load(folder.path("A.CFG")).value();
    // Names are looked up in lower case to show that case does not matter.
    for (const QString& name : saved.names())
        EXPECT_EQ(loaded.array(name.toLower()), saved.array(name));
    EXPECT_EQ(loaded.get("other", 7), Value(7));
}

TEST(SavedVariables, NoticeDamage) {
    const QString text = sample_variables().to_text();
    // The fixed seed makes a failing round repeatable.
    std::mt19937 random(1);
    for (int round = 0; round < 2000; ++round) {
        QString damaged = text;
        damaged[random() % text.size()] = QChar(static_cast<char16_t>(random() % 256));
        if (round % 4 == 0)
            damaged.truncate(2 + random() % text.size());
        // A changed character may happen to equal the old one, and a cut may fall beyond the end.
        // Loading is therefore allowed, but only if it gives back the original text.
        if (const auto loaded = SavedVariables::from_text(damaged)) {
            EXPECT_EQ(loaded->to_text(), text);
        }
    }
}

TEST(Secrets, AreReadOnlyUnderTheirKey) {
    const TempFolder folder;
    const TempFolder other;
    const Secrets secrets(folder.path());
    QString stored = secrets.protect("tajné heslo");

    // Two protections of one text differ, so stored values cannot be compared to find equal
    // secrets.
    EXPECT_NE(stored, secrets.protect("tajné heslo"));
    // A new object on the same folder can read the text, so the key is kept with the folder and
    // not in memory.
    EXPECT_EQ(Secrets(folder.path()).reveal(stored), "tajné heslo");
    // Text that was not protected comes back unchanged.
    EXPECT_EQ(secrets.reveal("older"), "older");
    EXPECT_EQ(Secrets(other.path()).reveal(stored), "");
    // Swaps one character for another that surely differs; the altered text must then reveal
    // nothing.
    stored[20] = stored[20] == u'A' ? u'B' : u'A';
    EXPECT_EQ(secrets.reveal(stored), "");
}

TEST(PasswordDigest, IsPbkdf2OfTheWholePasswordUnderASaltOfItsOwn) {
    // The published test vector: "password" under the salt "salt" in one iteration.
    const PasswordDigest known{.salt = "73616c74",
                               .iterations = 1,
                               .digest = "120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"};
    EXPECT_TRUE(known.matches("password"));
    EXPECT_FALSE(known.matches("password "));
    // The iteration count enters the digest, so it must be stored beside it.
    EXPECT_FALSE((PasswordDigest{known.salt, 2, known.digest}.matches("password")));
    // 62 hex digits are 31 of the 32 bytes; a matching beginning is not enough.
    EXPECT_FALSE((PasswordDigest{known.salt, 1, known.digest.left(62)}.matches("password")));

    const PasswordDigest first = PasswordDigest::of("Účetní 1", 10);
    const PasswordDigest second = PasswordDigest::of("Účetní 1", 10);
    EXPECT_NE(first.salt, second.salt);
    EXPECT_NE(first.digest, second.digest);
    EXPECT_EQ(first.salt.size(), 32);
    EXPECT_TRUE(second.matches("Účetní 1"));
    EXPECT_FALSE(second.matches("účetní 1"));
}

TEST(UniqueNames, DifferAcrossStationsAndSortInCreationOrder) {
    const TempFolder folder;
    // Each call opens its own UniqueNames on the shared folder, as a separate station would, and
    // draws 2000 names in one batch and 300 singly.
    const auto draw = [&](int hour) {
        const UniqueNames names(folder.path(), Clock(DateTime(Date(2014, 1, 1), hour)));
        QStringList drawn = names.next(2000);
        for (int count = 0; count < 300; ++count)
            drawn << names.next();
        return drawn;
    };
    auto other_station = std::async(std::launch::async, draw, 9);
    QStringList ours = draw(9);
    const QStringList theirs = other_station.get();
    // Names drawn at 8 o'clock must still sort after those drawn at 9, so the order cannot rest on
    // the clock alone.
    ours += draw(8); // A clock that was set back.

    EXPECT_TRUE(std::is_sorted(ours.begin(), ours.end(), collation::Less()));
    std::set<QString> endings;
    // The endings alone must differ among all 6900 names, 4600 of ours and 2300 of theirs.
    for (const QString& name : ours + theirs)
        endings.insert(name.right(8));
    EXPECT_EQ(std::ssize(endings), ours.size() + theirs.size());
}

TEST(UniqueNames, TwoInstallationsAtOneMomentDrawApartAndAnEarlierCounterGoesOn) {
    const TempFolder one;
    const TempFolder other;
    // An earlier version kept the counter alone, here beyond the clock, and drew "_" and nine digits.
    write_file(other.path("UNIQUE.SEQ"), "0099999999999999");
    const Clock clock(DateTime(Date(2014, 1, 1), 9));
    const UniqueNames first(one.path(), clock);
    const UniqueNames second(other.path(), clock);
    // One made from the other's backup keeps away from the space that the other draws from.
    second.avoid({first.space()});
    const QStringList ours = first.next(50);
    // Fifty names move the earlier counter from 0099999999999999 to 0100000000000049, which is
    // what the file holds at the end.
    const QStringList theirs = second.next(50);

    EXPECT_NE(first.space(), second.space());
    for (const QString& name : ours + theirs) {
        EXPECT_EQ(name.size(), UniqueNames::length);
        EXPECT_NE(name[0], u'_') << name.toStdString();
    }
    EXPECT_TRUE(
        QSet<QString>(ours.begin(), ours.end()).intersect(QSet<QString>(theirs.begin(), theirs.end())).isEmpty());
    EXPECT_TRUE(std::is_sorted(ours.begin(), ours.end(), collation::Less()));
    // The other installation goes on from the earlier counter.
    EXPECT_EQ(read_file(other.path("UNIQUE.SEQ")), "0100000000000049 " + second.space().toLatin1());
}

TEST(LockedFile, AFullDiskIsToldInTheUsersWordsAsTheTablesTellIt) {
    // On Linux every write to this device fails for lack of space, so no disk has to be filled.
    LockedFile full("/dev/full");
    try {
        full.write("214001");
        // Reached only if the write did not throw.
        ADD_FAILURE() << "written";
    } catch (const FileError& error) {
        EXPECT_EQ(error.fault(), FileFault::NoRoom);
        EXPECT_TRUE(error.message().contains("nelze jej zapsat. Na disku není místo."))
            << error.message().toStdString();
    }
}

}
}
