/*
 * Writes small archives, alters single header fields or bytes of them through the helpers of
 * zip_entries.h, and checks what extract_zip and read_zip_entry make of the result. A refusal must
 * be a FileError and, when a whole archive is judged before unpacking, must leave the target
 * folder empty. The altered copies get names of their own, so that a message can be checked for
 * naming the right archive.
 */
#include "platform/base/code_page.h"
#include "platform/base/error.h"
#include "platform/system/zip.h"
#include "platform/xbase/unreliable_disk.h"
#include "support/temp_folder.h"
#include "support/zip_entries.h"

#include <QFile>
#include <gtest/gtest.h>

namespace vorn {
namespace {

TEST(Zip, AnArchiveThatWouldUnpackBeyondItsLimitsIsRefusedBeforeAnythingIsWritten) {
    const TempFolder files;
    // Spaces pack to almost nothing, so this small archive unpacks to 100'001 bytes: 100'000 of
    // A.DBF and one of B.DBF.
    write_zip(files.path("a.zip"), {files.write("A.DBF", QByteArray(100'000, ' ')), files.write("B.DBF", "b")});
    // B.DBF still holds one byte but now declares about 2 GiB, so a refusal can come only from the
    // declared size.
    files.write("declared.zip", with_declared_size(files.read("a.zip"), "B.DBF", 0x7FFFFFFF));
    const auto free_space = [](qint64 bytes) { return [bytes](const QString&) { return bytes; }; };
    // Each case breaks one limit against the total of 100'001 bytes. The fourth offers 64 MiB and
    // 100'000 bytes, one byte too few once a default reserve of 64 MiB is kept free.
    const std::tuple<const char*, UnpackLimits, const char*> refused[] = {
        {"a.zip", {.largest_total = 50'000}, "dovolených"},
        {"a.zip", {.small_total = 50'000, .greatest_ratio = 20}, "těsně"},
        {"a.zip", {.reserve = 0, .free_space = free_space(60'000)}, "volných"},
        {"a.zip", {.free_space = free_space(100'000 + (64 << 20))}, "volných"},
        {"declared.zip", {}, "těsně"},
    };
    for (const auto& [archive, limits, reason] : refused) {
        const TempFolder target;
        try {
            extract_zip(files.path(archive), target.path(), {}, limits);
            ADD_FAILURE() << archive << " unpacked";
        } catch (const FileError& error) {
            EXPECT_TRUE(error.message().contains(archive) && error.message().contains(reason))
                << error.message().toStdString();
        }
        EXPECT_TRUE(target.files().isEmpty()) << archive;
    }

    // Within them it unpacks; an entry that holds more than it declares is damaged.
    const TempFolder target;
    // Free space of exactly 100'001 bytes with no reserve is enough: the limit itself is still
    // allowed.
    EXPECT_EQ(extract_zip(files.path("a.zip"), target.path(), {}, {.reserve = 0, .free_space = free_space(100'001)}),
              (QStringList{"A.DBF", "B.DBF"}));
    // A.DBF holds 100'000 bytes but declares 1000, which only unpacking can reveal, so here a file
    // may already have been begun.
    files.write("short.zip", with_declared_size(files.read("a.zip"), "A.DBF", 1000));
    EXPECT_THROW(extract_zip(files.path("short.zip"), files.make_folder("short")), FileError);
    // QFileInfo gives the size 0 for a file that does not exist, so this accepts a removed file as
    // well as one stopped at the declared size.
    EXPECT_LE(QFileInfo(files.path("short/A.DBF")).size(), 1000);
}

TEST(Zip, AnArchiveWrittenOverOneThatThisComputerHoldsOpenOnAShareTakesItsPlace) {
    const TempFolder files;
    const QString archive = files.path("ZALOHA.ZIP");
    write_zip(archive, {files.write("A.DBF", "stará")});
    const QByteArray old_archive = files.read("ZALOHA.ZIP");
    const QStringList new_files{files.write("A.DBF", "nová"), files.write("B.DBF", "b")};
    const LikeAShare share;
    QFile viewer(archive); // As a program on this computer that shows the old archive, on the same connection.
    ASSERT_TRUE(viewer.open(QIODevice::ReadOnly));
    write_zip(archive, new_files);
    EXPECT_FALSE(share.refused_a_rename);
    EXPECT_EQ(read_zip_entry(archive, "A.DBF"), QByteArray("nová"));
    EXPECT_EQ(read_zip_entry(archive, "B.DBF"), QByteArray("b"));
    // The viewer reads for the first time only here, after the replacement. Had the new archive
    // been written into the old file, its bytes would show up through this handle.
    EXPECT_EQ(viewer.readAll(), old_archive);
}

TEST(Zip, OneEntryIsReadByItsNameWhateverItsCaseAndAnArchiveCutOrMisdeclaredIsRefused) {
    const TempFolder files;
    write_zip(files.path("a.zip"), {files.write("Popis.TXT", "Záloha"), files.write("B.DBF", "b")});
    EXPECT_EQ(read_zip_entry(files.path("a.zip"), "popis.txt"), QByteArray("Záloha"));
    EXPECT_EQ(read_zip_entry(files.path("a.zip"), "jiny.txt"), std::nullopt);
    const QByteArray whole = files.read("a.zip");
    // An archive ends with its directory, so losing the last 30 bytes makes it unreadable as a
    // whole, while the next two copies have damage in one entry only.
    files.write("cut.zip", whole.left(whole.size() - 30));
    files.write("short.zip", with_declared_size(whole, "Popis.TXT", 3));
    files.write("checksum.zip", with_checksum(whole, "Popis.TXT", 0x12345678));
    for (const char* archive : {"cut.zip", "short.zip", "checksum.zip"})
        EXPECT_THROW(read_zip_entry(files.path(archive), "popis.txt"), FileError) << archive;
    EXPECT_EQ(read_zip_entry(files.path("checksum.zip"), "b.dbf"), QByteArray("b")) << "the other entry is whole";
}

TEST(Zip, AnUnflaggedNameIsReadInTheCzechDosCodePageAndOneThatIsNoTextThereNorInUtf8IsRefused) {
    // The fourth case has UTF-8 bytes without the flag that announces them and must still be read
    // as UTF-8. In the last one C4 follows C4, which UTF-8 does not allow, as a lead byte needs a
    // continuation byte after it.
    const struct {
        QByteArray name;
        bool utf8_flag;
        QString unpacked; // nothing where the archive is refused
    } cases[] = {
        {encode("SESTAVA_ÚČTŮ.FRX", CodePage::Dos852), false, "SESTAVA_ÚČTŮ.FRX"},
        {encode("§ 12 při 20 °C, 3 × 4\u00A0m.TXT", CodePage::Dos852), false, "§ 12 při 20 °C, 3 × 4\u00A0m.TXT"},
        {"SESTAVA_ÚČTŮ.FRX", true, "SESTAVA_ÚČTŮ.FRX"},
        {"SESTAVA_ÚČTŮ.FRX", false, "SESTAVA_ÚČTŮ.FRX"},
        {"SESTAVA.FRX", false, "SESTAVA.FRX"},
        {"SESTAVA_\xC4\xC4.FRX", false, ""},
    };
    for (const auto& [name, utf8_flag, unpacked] : cases) {
        const TempFolder files;
        // The entry is first stored under as many X as the wanted name has bytes. Replacing a name
        // by one of equal length moves nothing else, so the offsets in the archive stay right.
        write_zip(files.path("a.zip"), {files.write(QString(name.size(), u'X'), "obsah")});
        files.write("named.zip", with_entry_name(files.read("a.zip"), QByteArray(name.size(), 'X'), name, utf8_flag));
        const TempFolder target;
        try {
            EXPECT_EQ(extract_zip(files.path("named.zip"), target.path()), QStringList{unpacked});
            EXPECT_EQ(target.read(unpacked), "obsah");
        } catch (const FileError& error) {
            EXPECT_TRUE(unpacked.isEmpty()) << error.message().toStdString();
            EXPECT_TRUE(error.message().contains("named.zip") && error.message().contains("kódování"))
                << error.message().toStdString();
            EXPECT_TRUE(target.files().isEmpty());
        }
    }
}

}
}
