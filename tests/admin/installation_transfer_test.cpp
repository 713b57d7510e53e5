/*
 * Sends the books of a branch to a head office and checks that the merge takes each document once
 * or refuses the package whole. The usual path is odeslat at the branch, stahnout at the head
 * office, which gives the unpacked folder, and zatridit on that folder, which gives counts or
 * nothing; some tests hand zatridit the branch's data folder directly. Answers are queued before
 * the call that asks, and databases are closed between the steps of the two installations. Helpers
 * alter one side or the other beforehand, and the parameterised fixtures run one check over many
 * such alterations. Nearly all of them end by asking books_are_true whether the head office's
 * books still agree.
 */
#include "admin/installation_transfer.h"

#include "admin/backup.h"
#include "admin/movements_merge.h"
#include "admin/shared_record.h"
#include "admin/transfer_sender.h"

#include "dictionary/dod.h"
#include "dictionary/dodn.h"
#include "dictionary/drudokl.h"
#include "dictionary/drufakt.h"
#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "dictionary/idoklady.h"
#include "dictionary/kniha.h"
#include "dictionary/operace.h"
#include "dictionary/plafa.h"
#include "dictionary/platby.h"
#include "dictionary/pokl.h"
#include "dictionary/pokladna.h"
#include "dictionary/uctyb.h"
#include "dictionary/zapoc_fa.h"
#include "dictionary/zapocty.h"
#include "documents/document_list.h"
#include "documents/numbering.h"
#include "frame/firm_values.h"
#include "frame/structure_repair.h"
#include "ledger/offset_editor.h"
#include "ledger/offsets.h"
#include "platform/base/code_page.h"
#include "platform/base/files.h"
#include "platform/base/picture.h"
#include "platform/base/secrets.h"
#include "platform/base/unique_names.h"
#include "platform/xbase/unreliable_disk.h"
#include "posting/banka.h"
#include "posting/faktura.h"
#include "posting/kinds.h"
#include "posting/pokladna.h"
#include "posting/posting_correction.h"
#include "support/books_check.h"
#include "support/loopback_server.h"
#include "support/posting_fixture.h"
#include "support/sample_firm.h"
#include "support/time_limit.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <random>

namespace vorn {
namespace {

// Reads the ID column into a set, so two installations compare equal whatever the order of their
// rows. A set also hides an identity held twice, so where copies matter the tests count rows or
// use multisets besides.
std::set<QString> identities(Kh& kh, const TableDeclaration& table) {
    std::set<QString> found;
    kh.table(table).scan([&](const Row& row) { found.insert(row.value("ID").to_text()); });
    return found;
}

// Writes the transfer settings into the installation's single DODN row. The password is protected
// with the secrets of that same installation, so the row can't be copied to another one as it
// stands. An empty import folder is right for a branch, which only sends; the head office needs
// one to unpack into.
void use_ftp(TestStation& unit, const FtpServer& server, const QString& import_folder) {
    Kh& kh = unit.kh;
    kh.save_only_row(DODN::table, kh.dodn()
                                      .set(DODN::FTP_ANO, true)
                                      .set(DODN::FTP_SRV, server.host())
                                      .set(DODN::FTP_USR, FtpServer::user)
                                      .set(DODN::FTP_PSW, unit.station.secrets().protect(FtpServer::password))
                                      .set(DODN::FTP_FLD, "pobocka")
                                      .set(DODN::IMP_FLD, import_folder));
}

/// A branch that keeps its books in the sample firm's registers, and the head office that takes them over.
struct TransferTest : testing::Test {
    // The branch gets a whole sample firm, the head office only its settings and code lists, so
    // whatever documents the head office holds later came from a package or from the test itself.
    TransferTest() {
        fill_sample_firm(branch);
        sample_firm_settings(head);
        sample_firm_code_lists(head);
        // Each register must allow import before the merge takes its documents. The tests that
        // need a refusal switch single registers off again with set_importable or allow_import.
        for (const TableDeclaration* registers : {&POKL::table, &UCTYB::table, &DRUFAKT::table, &DRUDOKL::table}) {
            Table& table = head.kh.table(*registers);
            for (Row& row : table.rows())
                table.update(row.set_value("IMP_ANO", Value(true)));
        }
        // A memo of an offset travels with it.
        Table& offsets = branch.kh.table(ZAPOCTY::table);
        // Offset 1 has a number and a memo but no partners and no invoices yet; offset_between
        // fills those in for the tests that need an offset with lines.
        offsets.append(offsets.blank()
                           .set(ZAPOCTY::ID, branch.kh.new_id(IdKind::Offset))
                           .set(ZAPOCTY::ZCISLO, qint64(1))
                           .set(ZAPOCTY::ZTEXT, "Vzájemný zápočet pohledávek"));
        server.root().make_folder("pobocka");
        use_ftp(branch, server, {});
        use_ftp(head, server, unpacked_folder);
        // Both databases are closed before a test begins, and the tests do the same around each
        // hand-over, so that no step starts with tables still held open by the one before.
        branch.station.database().close_all();
        head.station.database().close_all();
    }

    /// The branch's package as the head office has it: sent over FTP, fetched and unpacked.
    QString fetched_package() { return fetched_package(branch); }
    // Sends, then queues the Yes that stahnout asks for, then fetches. The head office's boxes are
    // cleared at the end, so told() afterwards shows what the merge said and nothing of the
    // download. Failures are only expected, not asserted, since a function that returns a value
    // can't use ASSERT; a failed download gives an empty path. Each package lands in the same
    // folder, so a test that wants an earlier one later must copy it out.
    QString fetched_package(TestInstallation& from) {
        from.station.database().close_all();
        EXPECT_TRUE(odeslat(from.kh)) << from.prompts.texts().join("|").toStdString();
        head.prompts.will_answer(Answer::Yes, "Nahrát data z této zálohy ?");
        const auto folder = stahnout(head.kh);
        EXPECT_TRUE(folder) << head.prompts.texts().join("|").toStdString();
        head.station.database().close_all();
        head.prompts.take_texts();
        return folder.value_or(QString());
    }

    /// Where the head office unpacks a package: a folder of its own, named short enough for the setting to hold it.
    static constexpr auto unpacked_folder = "ROZBAL";
    QString unpacked() const { return head.path(unpacked_folder); }
    QStringList unpacked_files() const {
        // Walks the folder at every depth and includes hidden files, so that an empty list means
        // that a refused package left no file there; a folder that doesn't exist gives an empty
        // list too. Empty directories aren't reported.
        QStringList found;
        for (QDirIterator entries(unpacked(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
             entries.hasNext();)
            found << entries.next();
        return found;
    }

    /// What the head office was told, one box a line.
    std::string told() const { return head.prompts.texts().join("\n").toStdString(); }

    // Members are built in this order before the constructor's body uses them and destroyed in
    // reverse, so the server goes before the installations whose settings name it.
    TestInstallation branch;
    TestInstallation head;
    FtpServer server;
};

TEST_F(TransferTest, TheHeadOfficeTakesTheBranchsNewDocumentsWithTheirPairingsAndPostings) {
    ASSERT_TRUE(odeslat(branch.kh)) << branch.prompts.texts().join("|").toStdString()
                                    << branch.prompts.notices.join("|").toStdString();
    EXPECT_EQ(branch.prompts.last_text(), "Data byla odeslána.");
    // The archive is accompanied by a small text that names it and gives the time of the backup.
    // stahnout relies on the pair agreeing, as the test with an archive older than its description
    // shows.
    EXPECT_EQ(decode(server.root().read("pobocka/vorn_zal.txt")), "Soubor: vorn_zal.zip\r\nZáloha ze dne " +
                                                                      branch.kh.now().date().to_text() +
                                                                      " čas: " + branch.kh.now().time_text() + ".");

    head.prompts.will_answer(Answer::Yes, "Nahrát data z této zálohy ?");
    const auto folder = stahnout(head.kh);
    ASSERT_TRUE(folder);
    EXPECT_EQ(*folder, unpacked());
    // The result is empty when the package is refused and otherwise holds the number of documents
    // taken of each kind, so a merge that takes nothing is still a success with zeros.
    const auto counts = zatridit(head.kh, *folder, false);
    ASSERT_TRUE(counts);
    EXPECT_GT(counts->cash, 0);
    EXPECT_GT(counts->bank + counts->received + counts->issued, 0);

    // The head office began with no documents, so equal sets mean that all of the branch's came
    // and that none was given a new identity. Pairings and journal lines are compared by count
    // below.
    for (const TableDeclaration* table : {&POKLADNA::table, &PLATBY::table, &FAKTURY::table, &IDOKLADY::table})
        EXPECT_EQ(identities(head.kh, *table), identities(branch.kh, *table)) << table->alias;
    EXPECT_EQ(head.kh.table(PLAFA::table).count(), branch.kh.table(PLAFA::table).count());
    EXPECT_EQ(head.kh.table(HLAKNIF::table).count(), branch.kh.table(HLAKNIF::table).count());
    EXPECT_EQ(head.kh.table(ZAPOCTY::table).first()->value(ZAPOCTY::ZTEXT).to_text(), "Vzájemný zápočet pohledávek");
    EXPECT_TRUE(books_are_true(head.kh));

    // The same package again takes nothing.
    head.station.database().close_all();
    // Merging the same folder twice must be harmless, since a user may repeat a download: the
    // documents are recognised and all five counts stay zero, and the journal doesn't grow.
    const auto again = zatridit(head.kh, *folder, false);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->cash + again->bank + again->received + again->issued + again->other, 0);
    EXPECT_EQ(head.kh.table(HLAKNIF::table).count(), branch.kh.table(HLAKNIF::table).count());
    EXPECT_TRUE(books_are_true(head.kh));
}

TEST_F(TransferTest, AnInterruptedMergeLeavesTheHeadOfficeWhollyOldOrWhollyNew) {
    ASSERT_TRUE(odeslat(branch.kh));
    head.prompts.will_answer(Answer::Yes, "Nahrát data z této zálohy ?");
    const auto folder = stahnout(head.kh);
    ASSERT_TRUE(folder);
    // The head office's identities before the merge are an empty set, and the branch's are what a
    // complete merge brings. Each interrupted run must leave one or the other.
    const std::set<QString> before = identities(head.kh, POKLADNA::table);
    const std::set<QString> after = identities(branch.kh, POKLADNA::table);
    head.station.database().close_all();

    int failing = 1;
    // Run n lets the n-th call to the disk fail, so the interruption moves through the whole merge
    // one call at a time. The head office isn't reset between runs: a run that completed leaves
    // the new state, and later runs then merge the same package over it.
    for (;; ++failing) {
        int calls = 0;
        {
            // The failing disk lives only in this inner block, so it is gone before the second
            // station looks at the files below; otherwise the check itself could meet the failure.
            UnreliableDisk disk(head.path());
            // Not for lack of room: a log's first head that finds none waits for the first save, and the merge goes on.
            disk.failure = EIO;
            // Gives false at exactly one call. With failing = 3 the calls 1 and 2 go through, the
            // third fails, and from the fourth on the disk works again, so the merge's own tidying
            // up can be carried out.
            disk.before_call = [&] { return ++calls != failing; };
            try {
                // The merge may report the failure by its result or by an exception; both are
                // accepted here, because what matters is the state that it leaves.
                zatridit(head.kh, *folder, false);
            } catch (const std::exception&) {
            }
        }
        // A second station is used because it reads what is on disk and meets any lock still held,
        // which the merging station itself wouldn't notice.
        auto looking = head.second_station();
        // Whatever ended the merge, it let go of the tables that it held from every other station.
        EXPECT_NO_THROW(looking->kh.table(HLAKNIF::table).count()) << "failing call " << failing;
        const std::set<QString> now = identities(looking->kh, POKLADNA::table);
        EXPECT_TRUE(now == before || now == after) << "failing call " << failing;
        // Cash identities alone could look complete while the journal is not, so the complete
        // state is also checked by its number of journal lines and by the books as a whole.
        if (now == after) {
            EXPECT_EQ(looking->kh.table(HLAKNIF::table).count(), branch.kh.table(HLAKNIF::table).count())
                << "failing call " << failing;
            EXPECT_TRUE(books_are_true(looking->kh)) << "failing call " << failing;
        }
        // Fewer calls than the one meant to fail means that this run went through undisturbed and
        // that every call of it has had its turn, so the loop is done.
        if (calls < failing)
            break;
        // Keeps the loop from running on if the number of calls should grow with each run and the
        // break above were not reached.
        ASSERT_LT(failing, 400);
    }
    // Guards the test itself: if the disk calls were no longer seen, the loop would end at once
    // and prove nothing.
    EXPECT_GT(failing, 5);
}

/// Whether a refusal names a document by its identity alone, where the user knows it by its register and number.
bool names_an_identity(const QString& shown) {
    // The kind, then "_", "$" or the space, and the digits: eleven characters, a digit among them.
    static const QRegularExpression bare("(?<!ID )\\b[A-Z][_$0-9A-Z]{10}\\b");
    // The pattern also fits a word of eleven capitals, so a match counts only with a digit in it:
    // "D_ZZZZZZZZ1" is an identity, eleven letters in capitals are not. An identity introduced by
    // "ID " is left alone by the pattern, as there it is meant to be shown.
    for (QRegularExpressionMatchIterator found = bare.globalMatch(shown); found.hasNext();)
        if (std::ranges::any_of(found.next().captured(), [](QChar c) { return c.isDigit(); }))
            return true;
    return false;
}

/// Whether a refusal writes an amount as it is stored, where the other boxes write it as "33 600,00 Kč".
bool writes_a_raw_amount(const QString& shown) {
    // Looks for digits, a dot and exactly two digits, as in "33600.00". The written form "33
    // 600,00 Kč" has a comma in that place and doesn't match.
    static const QRegularExpression raw("\\b[0-9]+\\.[0-9]{2}\\b");
    return raw.match(shown).hasMatch();
}

/// A table of the package that was damaged on the way.
struct Damage {
    // Shown by PrintTo when a case fails; the test's name holds only the number of the case.
    const char* what;
    // The name within the unpacked folder. The refusal must contain this name without its
    // extension, so a damaged memo ZAPOCTY.FPT is reported as ZAPOCTY.
    const char* file;
    // Gets the file still closed: it may remove or resize it as it is, or open it itself, in which
    // case it also closes it before the merge reads it.
    std::function<void(QFile&)> damage;
};

// GoogleTest finds this by the argument's type and prints the description; without it a failure
// would show the bytes of the structure.
void PrintTo(const Damage& damage, std::ostream* out) {
    *out << damage.what;
}

class DamagedPackage : public TransferTest, public testing::WithParamInterface<Damage> {};

// Damages one file after the package was sent, fetched and unpacked whole, so the merge and not
// the download has to notice it. Whatever the damage, the refusal names the table and the folder,
// and the head office stays without a document.
TEST_P(DamagedPackage, IsRefusedNamingTheTableAndThePackage) {
    const QString folder = fetched_package();
    QFile file(folder + "/" + GetParam().file);
    ASSERT_TRUE(file.exists()) << file.fileName().toStdString();
    GetParam().damage(file);

    EXPECT_FALSE(zatridit(head.kh, folder, false));
    const QString shown = head.prompts.last_text();
    EXPECT_TRUE(shown.startsWith("Pohyby nebyly nahrány:")) << told();
    EXPECT_TRUE(shown.contains(QFileInfo(GetParam().file).baseName())) << told();
    EXPECT_TRUE(shown.contains(folder)) << told();
    // The advice to try again in a while suits a table that somebody else is using. Damage doesn't
    // pass with time, so the advice mustn't appear here.
    EXPECT_FALSE(head.prompts.has_shown("Zkuste to za chvíli")) << told();
    EXPECT_EQ(head.kh.table(POKLADNA::table).count(), 0) << "nothing of the package is taken";
    EXPECT_TRUE(books_are_true(head.kh));
}

// Resizes a file that isn't open. The ASSERT leaves only this helper, so a caller goes on after a
// failure, though the test is marked as failed.
void cut_to(QFile& file, qint64 bytes) {
    ASSERT_TRUE(file.resize(bytes));
}

// Changes the number of records in the header of a DBF file, which lies in the bytes 4 to 7 with
// the lowest first. With 10 records and more = 3 the byte 4 becomes 13, while the file keeps its
// length, so the header promises rows that aren't there. Only the two lower bytes are handled,
// which is enough while the count stays below 65,536.
void miscount(QFile& file, int more) {
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    file.seek(4);
    QByteArray count = file.read(4);
    const quint32 records = quint32(quint8(count[0])) | quint32(quint8(count[1])) << 8;
    const quint32 wrong = records + more;
    count[0] = char(wrong & 0xff);
    count[1] = char(wrong >> 8 & 0xff);
    // Reading moved the position to byte 8, so it has to be set back; otherwise the new count
    // would overwrite the bytes behind the old one.
    file.seek(4);
    file.write(count);
    file.close();
}

// Covers a missing file, files cut short, a header that disagrees with its rows, and a damaged
// record of the package's contents. The cases are named by their index, because GoogleTest allows
// only letters, digits and underscores in such names and the descriptions contain blanks.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedPackage,
    testing::Values(Damage{"a missing journal", "HLAKNIF.DBF", [](QFile& file) { ASSERT_TRUE(file.remove()); }},
                    Damage{"a cut journal", "HLAKNIF.DBF", [](QFile& file) { cut_to(file, file.size() - 50); }},
                    Damage{"a miscounted bank", "PLATBY.DBF", [](QFile& file) { miscount(file, 3); }},
                    Damage{"a cut memo of the offsets", "ZAPOCTY.FPT", [](QFile& file) { cut_to(file, 520); }},
                    Damage{"a cut record of what it holds", shared_record_file,
                           [](QFile& file) { cut_to(file, file.size() - 9); }},
                    Damage{"a garbled record of what it holds", shared_record_file,
                           [](QFile& file) {
                               // Opening for reading and writing doesn't empty the file, so only
                               // its first byte is replaced and the length stays right: the
                               // contents must be checked, not just the size.
                               ASSERT_TRUE(file.open(QIODevice::ReadWrite));
                               file.write("X");
                               file.close();
                           }}),
    [](const testing::TestParamInfo<Damage>& info) { return std::to_string(info.index); });

/// An archive that another installation might send, made by an outside tool.
void hostile_archive(const QString& path, const QString& entry, bool link) {
    // Python's zipfile writes entry names and attributes just as they are given, which makes it
    // possible to build an archive that the program itself wouldn't. The arguments are the
    // archive, the name of the entry and whether that entry is a link.
    QProcess python;
    // create_system 3 says that the attributes are those of Unix, and the mode 0120777 in their
    // upper half marks a symbolic link, whose contents are the path it points to. The ordinary
    // DOD.DBF comes after it, so the test also sees whether an extraction began with the harmless
    // entry.
    python.start("python3", {"-c",
                             "import sys, zipfile\n"
                             "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                             "    i = zipfile.ZipInfo(sys.argv[2]); i.create_system = 3\n"
                             "    if sys.argv[3] == '1': i.external_attr = 0o120777 << 16\n"
                             "    z.writestr(i, '/etc/passwd' if sys.argv[3] == '1' else 'x')\n"
                             "    z.writestr('DOD.DBF', 'x')\n",
                             path, entry, link ? "1" : "0"});
    // The waiting has a limit, so a missing or hanging interpreter fails the test with its own
    // message and doesn't block the run.
    ASSERT_TRUE(python.waitForFinished(wait_limit())) << python.errorString().toStdString();
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
}

// One archive has an entry two levels above the folder, the other a link under the name of a real
// table. Both must be refused before the first file is written, so even their harmless DOD.DBF may
// not appear.
TEST_F(TransferTest, AnArchiveWithAnEntryLeadingOutOrALinkIsRefusedWithNothingWritten) {
    for (const auto& [entry, link] : {std::pair{"../../outside.txt", false}, std::pair{"POKLADNA.FPT", true}}) {
        // The description is written by hand, since odeslat isn't used here; without it the
        // archive wouldn't be offered for the download.
        server.root().write("pobocka/vorn_zal.txt", "Soubor: vorn_zal.zip");
        hostile_archive(server.root().path("pobocka/vorn_zal.zip"), entry, link);
        head.prompts.will_answer(Answer::Yes, "Nahrát data z této zálohy ?");
        EXPECT_FALSE(stahnout(head.kh)) << entry;
        EXPECT_TRUE(head.prompts.has_shown("Chyba při obnovení ze zálohy - data nebyla obnovena !")) << entry;
        EXPECT_EQ(unpacked_files(), QStringList()) << entry;
        // From ROZBAL the entry "../../outside.txt" leads two levels up. One level up is checked
        // as well, in case a part of the path was dropped while unpacking.
        EXPECT_FALSE(QFileInfo::exists(unpacked() + "/../outside.txt"));
        EXPECT_FALSE(QFileInfo::exists(unpacked() + "/../../outside.txt"));
        head.prompts.take_texts();
    }
}

TEST_F(TransferTest, AFolderForTheDownloadThatCannotBeMadeIsRefusedWithWhy) {
    // An ordinary file takes the name that the download folder needs, so making the folder fails
    // whatever rights the test runs with.
    write_file(head.path("IMP_ZIP"), "x");
    EXPECT_FALSE(stahnout(head.kh));
    EXPECT_EQ(head.prompts.last_text(),
              "Nepodařilo se vytvožit složku IMP_ZIP.\nSoubor " + head.path("IMP_ZIP") + ": složku nelze vytvořit");
}

TEST_F(TransferTest, RefusesWithoutLeaveOrAFolderAndNeverUnpacksIntoTheFirm) {
    head.kh.save_only_row(DODN::table, head.kh.dodn().set(DODN::FTP_ANO, false));
    EXPECT_FALSE(odeslat(head.kh));
    EXPECT_FALSE(stahnout(head.kh));
    // The transfer is allowed again here, because otherwise the earlier refusal would come first
    // and the check of the folder wouldn't be reached. DATA is the firm's own data folder, where
    // unpacking would overwrite its tables.
    head.kh.save_only_row(DODN::table, head.kh.dodn().set(DODN::FTP_ANO, true).set(DODN::IMP_FLD, "DATA"));
    EXPECT_FALSE(stahnout(head.kh));
    head.kh.save_only_row(DODN::table, head.kh.dodn().set(DODN::IMP_FLD, ""));
    EXPECT_FALSE(stahnout(head.kh));
    // The four texts are compared together and in order, so each of the four calls must show
    // exactly one box.
    EXPECT_EQ(head.prompts.texts(),
              (QStringList{"Není povoleno odesílání dat na FPT.",
                           "Stahování zálohy z internetu není povoleno.\nPovolte je v NASTAVENÍ - Informace o firmě, "
                           "na stránce Cesty volbou \"Odesílat a stahovat zálohu dat přes FTP (pobočka – centrála)\".",
                           "Složka pro rozbalení zálohy nesmí být složkou dat firmy.",
                           "Zadejte složku pro rozbalení zálohy!"}));
}

/// The branch's first pairing of an invoice with a cash document or a bank item, and that invoice.
std::pair<Row, Row> paid_invoice(Kh& kh) {
    // Takes the first pairing whose ZPLATBA is "P" for cash or "B" for the bank and which names an
    // invoice. The results are dereferenced without a check, so the books given must hold such a
    // pairing and its invoice, as the sample firm does. Called again on unchanged books, it gives
    // the same pair.
    const Row pairing = *kh.table(PLAFA::table).first([](const Row& row) {
        return (row[PLAFA::ZPLATBA] == "P" || row[PLAFA::ZPLATBA] == "B") && !row[PLAFA::ZIDFA].trimmed().isEmpty();
    });
    return {pairing, *kh.table(FAKTURY::table).find(FAKTURY::ID, pairing[PLAFA::ZIDFA])};
}

/// An open invoice of the head office's own, under an identity of the branch's choice.
Row own_invoice(Kh& kh, const Row& like, const QString& id) {
    Table& invoices = kh.table(FAKTURY::table);
    // Kind, side and period come from the branch's invoice, so the new one fits the registers; the
    // number 9999 and the amount 777, all of it open, are its own. Tests recognise it by them:
    // garblings search for 9999, and 777 still open proves that no payment of the branch reached
    // it.
    return invoices.append(invoices.blank()
                               .set(FAKTURY::ID, id)
                               .set(FAKTURY::SMEFA, like[FAKTURY::SMEFA])
                               .set(FAKTURY::DRUFA, like[FAKTURY::DRUFA])
                               .set(FAKTURY::OBDFA, like[FAKTURY::OBDFA])
                               .set(FAKTURY::SBOFA, qint64(9999))
                               .set(FAKTURY::ZUCFA, true)
                               .set(FAKTURY::CASFA, Decimal(777))
                               .set(FAKTURY::ZBYFA, Decimal(777))
                               .set(FAKTURY::ZBYFAM, Decimal(777)));
}

TEST_F(TransferTest, ABranchDocumentWhoseIdentityTheHeadOfficeUsesIsTakenUnderANewOne) {
    // Both installations drew identities from the same counter: the head office has its own documents under two of
    // the branch's, an invoice that the branch paid and a cash document.
    const auto [pairing, invoice] = paid_invoice(branch.kh);
    // Chooses a cash document other than the one paying the invoice above, so the two clashes stay
    // independent of each other, and one whose IDH is empty.
    const Row cash = *branch.kh.table(POKLADNA::table).first([&](const Row& row) {
        return row[POKLADNA::ID] != pairing[PLAFA::ZIDPL] && row[POKLADNA::IDH].isEmpty();
    });
    // The numbers of journal lines and pairings are taken before the merge, to be compared with
    // what hangs on the new identities after it.
    const size_t cash_lines = branch.kh.table(HLAKNIF::table).find_all(HLAKNIF::DID, cash[POKLADNA::ID]).size();
    const size_t pairings = branch.kh.table(PLAFA::table).find_all(PLAFA::ZIDFA, invoice[FAKTURY::ID]).size();
    own_invoice(head.kh, invoice, invoice[FAKTURY::ID]);
    Table& desk = head.kh.table(POKLADNA::table);
    // The head office's document has the branch's identity, desk and period but the number 9999,
    // so identity is the only thing that makes the two look like one.
    desk.append(desk.blank()
                    .set(POKLADNA::ID, cash[POKLADNA::ID])
                    .set(POKLADNA::OZNPO, cash[POKLADNA::OZNPO])
                    .set(POKLADNA::OBDPO, cash[POKLADNA::OBDPO])
                    .set(POKLADNA::CVUPO, qint64(9999))
                    .set(POKLADNA::ZRUPO, true));
    // Asserted before the merge, so that a failure afterwards can be laid to the merge and not to
    // the rows prepared here.
    ASSERT_TRUE(books_are_true(head.kh));
    branch.station.database().close_all();
    head.station.database().close_all();

    // The branch's data folder is given directly. zatridit needs only a folder with the tables, so
    // the tests that aren't about the transport skip sending and fetching.
    const auto counts = zatridit(head.kh, branch.path("DATA"), false);
    ASSERT_TRUE(counts) << head.prompts.texts().join("\n").toStdString();
    Kh& kh = head.kh;
    EXPECT_TRUE(books_are_true(kh));
    // The identity must still belong to exactly one invoice, the head office's own with its 777
    // open. Two rows here would mean that the branch's invoice was added under the same identity.
    const std::vector<Row> invoices = kh.table(FAKTURY::table).find_all(FAKTURY::ID, invoice[FAKTURY::ID]);
    ASSERT_EQ(invoices.size(), 1u);
    EXPECT_EQ(invoices.front()[FAKTURY::ZBYFA], Decimal(777)) << "not paid by theirs";
    const std::vector<Row> documents = kh.table(POKLADNA::table).find_all(POKLADNA::ID, cash[POKLADNA::ID]);
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(documents.front()[POKLADNA::CVUPO], 9999);

    // The branch's invoice keeps its number and kind, so it is looked for by those and by having
    // an identity other than the old one.
    const auto theirs = kh.table(FAKTURY::table).first([&](const Row& row) {
        return row[FAKTURY::SBOFA] == invoice[FAKTURY::SBOFA] && row[FAKTURY::DRUFA] == invoice[FAKTURY::DRUFA] &&
               row[FAKTURY::ID] != invoice[FAKTURY::ID];
    });
    ASSERT_TRUE(theirs) << "their invoice is taken under an identity of its own";
    EXPECT_EQ((*theirs)[FAKTURY::ZBYFA], invoice[FAKTURY::ZBYFA]);
    // Pairings and journal lines refer to their document by identity. Equal counts under the new
    // identity show that the references were changed together with the document.
    EXPECT_EQ(kh.table(PLAFA::table).find_all(PLAFA::ZIDFA, (*theirs)[FAKTURY::ID]).size(), pairings);
    const auto their_cash = kh.table(POKLADNA::table).first([&](const Row& row) {
        return row[POKLADNA::CVUPO] == cash[POKLADNA::CVUPO] && row[POKLADNA::OZNPO] == cash[POKLADNA::OZNPO] &&
               row[POKLADNA::ID] != cash[POKLADNA::ID];
    });
    ASSERT_TRUE(their_cash);
    EXPECT_EQ(kh.table(HLAKNIF::table).find_all(HLAKNIF::DID, (*their_cash)[POKLADNA::ID]).size(), cash_lines);
    // Keeps only the boxes that tell of a new identity and then looks in them for the invoice and
    // the cash document as the user knows them, with register and number.
    const QString renamed = head.prompts.texts().filter("pod novým ID").join('\n');
    for (const QString& named : {"faktura " + invoice[FAKTURY::DRUFA] + "-" + QString::number(invoice[FAKTURY::SBOFA]) +
                                     " (" + invoice[FAKTURY::AD1FA].trimmed(),
                                 "pokladní doklad P1-" + QString::number(cash[POKLADNA::CVUPO])})
        EXPECT_TRUE(renamed.contains(named)) << named.toStdString() << "\n" << told();
    EXPECT_FALSE(names_an_identity(renamed)) << renamed.toStdString();

    // The same package again finds the copies and takes nothing.
    const int documents_now = kh.table(POKLADNA::table).count() + kh.table(FAKTURY::table).count();
    kh.session().close_all();
    const auto again = zatridit(kh, branch.path("DATA"), false);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->cash + again->bank + again->received + again->issued, 0);
    EXPECT_EQ(kh.table(POKLADNA::table).count() + kh.table(FAKTURY::table).count(), documents_now);
    EXPECT_TRUE(books_are_true(kh));
}

void set_importable(Kh& kh, const QString& kind, bool importable) {
    // Changes the one row of that invoice kind. The kind must exist, and the caller closes the
    // database before the merge.
    Table& kinds = kh.table(DRUFAKT::table);
    Row row = *kinds.find(DRUFAKT::DRUFA, kind);
    kinds.update(row.set(DRUFAKT::IMP_ANO, importable));
}

/// Allows or forbids the import of every desk, bank account, invoice kind and kind of other documents here.
void allow_import(TestInstallation& at, bool allowed) {
    // Goes through all four registers, so that after allow_import(head, false) no document may
    // come in, and a test can then allow just the kinds it is about.
    for (const TableDeclaration* registers : {&POKL::table, &UCTYB::table, &DRUFAKT::table, &DRUDOKL::table}) {
        Table& table = at.kh.table(*registers);
        for (Row& row : table.rows())
            table.update(row.set_value("IMP_ANO", Value(allowed)));
    }
    at.station.database().close_all();
}

// Goes through three stages with one package: a refusal when invoices are allowed but the bank
// account that paid them isn't, a merge of nothing when no register is allowed, and a complete
// merge once all are. The same package works at each stage because the earlier ones took nothing.
TEST_F(TransferTest, RegistersWhoseImportIsNotAllowedHereAreNamedWithWhereToAllowIt) {
    // The head office takes the branch's invoices, but not the account through which it paid them: the invoices would
    // keep open here what the branch paid.
    allow_import(head, false);
    for (const char* kind : {"OF", "DF"})
        set_importable(head.kh, kind, true);
    head.station.database().close_all();
    const QString folder = fetched_package();
    EXPECT_FALSE(zatridit(head.kh, folder, false));
    const QString refused = head.prompts.last_text();
    // The message has to name the register and also the option and the menu where it is allowed,
    // so that the user can act on it without asking the branch.
    for (const char* part : {"jejichž import zde není povolen: bankovní účet B1.",
                             "volbu \"Povolit import banky z jiné instalace účetnictví\" (FINANCE - Banky - Nastavení "
                             "bankovních účtů)"})
        EXPECT_TRUE(refused.contains(QString::fromUtf8(part))) << part << "\n" << told();
    // The advice to compare with the branch belongs to figures that disagree. Here the branch's
    // books are in order and only a setting of the head office stands in the way.
    EXPECT_FALSE(refused.contains("porovnejte s pobočkou")) << told();
    EXPECT_FALSE(names_an_identity(refused)) << told();
    EXPECT_EQ(head.kh.table(FAKTURY::table).count(), 0);

    // Nothing allowed at all, nothing is taken, and the user is told what to allow and where.
    allow_import(head, false);
    head.prompts.take_texts();
    const auto counts = zatridit(head.kh, folder, false);
    // With nothing allowed there are no open invoices to protect, so this isn't a refusal: counts
    // come back, and the summary says what was left aside.
    ASSERT_TRUE(counts) << told();
    const QString summary = head.prompts.last_text();
    EXPECT_TRUE(summary.startsWith("Byly nahrány nové pohyby.\n\nPokladní doklady: 0")) << told();
    for (const char* part : {"jejichž import zde není povolen: pokladna P1", "druh faktur OF",
                             "(FINANCE - Pokladny - Nastavení pokladen)", "(FAKTURY - Druhy faktur)"})
        EXPECT_TRUE(summary.contains(QString::fromUtf8(part))) << part << "\n" << told();

    // Once allowed, the same package is taken, and its summary says no more.
    allow_import(head, true);
    head.prompts.take_texts();
    ASSERT_TRUE(zatridit(head.kh, folder, false)) << told();
    EXPECT_FALSE(head.prompts.last_text().contains("není povolen")) << told();
    EXPECT_TRUE(books_are_true(head.kh));
}

TEST_F(TransferTest, APackageOfAFirmOfAnotherYearIsRefusedBeforeAnythingIsAsked) {
    // The branch's folder of the next year: its firm's year and its postings lie in 2015.
    branch.kh.save_only_row(DOD::table, branch.kh.dod().set(DOD::DOBDU1, 201501).set(DOD::DOBDU2, 201512));
    Table& lines = branch.kh.table(HLAKNIF::table);
    // Moves each posting by a year: adding 100 to a period written as year and month turns 201401
    // into 201501.
    for (Row& line : lines.rows())
        lines.update(line.set(HLAKNIF::OBDOBI, line[HLAKNIF::OBDOBI] + 100));
    branch.station.database().close_all();
    EXPECT_FALSE(zatridit(head.kh, fetched_package(), false));
    // A single box means that the refusal came before any question or other notice of the merge;
    // fetched_package had cleared those of the download.
    EXPECT_EQ(head.prompts.texts().size(), 1) << told();
    EXPECT_TRUE(head.prompts.last_text().contains("jiném hospodářském roce")) << told();
    EXPECT_TRUE(head.prompts.last_text().contains("(2015/01)")) << told();
    EXPECT_FALSE(names_an_identity(head.prompts.last_text())) << told();
    EXPECT_EQ(head.kh.table(POKLADNA::table).count() + head.kh.table(FAKTURY::table).count(), 0);
}

TEST_F(TransferTest, APaymentOfAnInvoiceNotHereIsLeftOutWithItsPostingsAndComesWithALaterPackage) {
    // The head office does not take the branch's received invoices, and so not the invoice that a bank item pays.
    const Row paid = *branch.kh.table(FAKTURY::table).first([](const Row& row) {
        return row[FAKTURY::SMEFA] == "D" && row[FAKTURY::ZBYFA] == 0;
    });
    const Row pairing = *branch.kh.table(PLAFA::table).find(PLAFA::ZIDFA, paid[FAKTURY::ID]);
    const Row item = *branch.kh.table(PLATBY::table).find(PLATBY::ID, pairing[PLAFA::ZIDPL]);
    set_importable(head.kh, "DF", false);
    head.station.database().close_all();
    const QString folder = fetched_package();

    const auto counts = zatridit(head.kh, folder, false);
    ASSERT_TRUE(counts) << told();
    // The bank item is left out because taking it would post a payment of an invoice that the head
    // office doesn't hold; the other items don't depend on that invoice and are taken.
    EXPECT_EQ(counts->bank, branch.kh.table(PLATBY::table).count() - 1);
    EXPECT_GT(counts->cash + counts->issued, 0) << "the rest of the package is taken";
    EXPECT_EQ(counts->received, 0);
    EXPECT_FALSE(head.kh.table(PLATBY::table).find(PLATBY::ID, item[PLATBY::ID]));
    // The item must be missing with all that belongs to it. Journal lines or pairings without
    // their document would leave the books disagreeing.
    EXPECT_TRUE(head.kh.table(HLAKNIF::table).find_all(HLAKNIF::DID, item[PLATBY::ID]).empty());
    EXPECT_TRUE(head.kh.table(PLAFA::table).find_all(PLAFA::ZIDPL, item[PLATBY::ID]).empty());
    EXPECT_TRUE(books_are_true(head.kh));
    // Builds the number as the merge shows it: the statement is padded to three places with blanks
    // and the item to three with zeros. A CVUPL of 2001 is split into 2 and 1 and gives "  2/001"
    // after the account and the hyphen.
    const QString named = item[PLATBY::BANPL] + "-" + QString::number(item[PLATBY::CVUPL] / 1000).rightJustified(3) +
                          "/" + QString::number(item[PLATBY::CVUPL] % 1000).rightJustified(3, '0');
    const QString invoice = paid[FAKTURY::DRUFA] + "-" + QString::number(paid[FAKTURY::SBOFA]);
    EXPECT_TRUE(head.prompts.has_shown(named)) << named.toStdString() << "\n" << told();
    EXPECT_TRUE(head.prompts.has_shown(invoice)) << invoice.toStdString() << "\n" << told();

    // Once the head office takes those invoices, the same package brings the invoice and its payment.
    set_importable(head.kh, "DF", true);
    head.station.database().close_all();
    const auto later = zatridit(head.kh, folder, false);
    ASSERT_TRUE(later) << told();
    // The one item left out comes now, together with both received invoices. Documents taken the
    // first time are recognised and not counted again.
    EXPECT_EQ(later->bank, 1);
    EXPECT_EQ(later->received, 2);
    for (const TableDeclaration* table : {&POKLADNA::table, &PLATBY::table, &FAKTURY::table})
        EXPECT_EQ(identities(head.kh, *table), identities(branch.kh, *table)) << table->alias;
    EXPECT_EQ(head.kh.table(PLAFA::table).count(), branch.kh.table(PLAFA::table).count());
    EXPECT_EQ(head.kh.table(HLAKNIF::table).count(), branch.kh.table(HLAKNIF::table).count());
    EXPECT_EQ(head.kh.table(FAKTURY::table).find(FAKTURY::ID, paid[FAKTURY::ID])->value(FAKTURY::ZBYFA),
              Value(Decimal()));
    EXPECT_TRUE(books_are_true(head.kh));
}

/// A document of the desk P1 of that day, of what it takes in or, when negative, pays out.
void fill_cash(Pokladna& document, int day, const QString& name, const Decimal& amount) {
    using namespace POKLADNA;
    // Fills in the document but doesn't store it: the caller does that with uloz, or with sparovat
    // when it pays an invoice, and may first change the desk or the period.
    document.prazdna();
    // The sign chooses the column and the amount is stored without it: 100 goes to CASPOP as a
    // receipt, -100 to CASPOV as an expense of 100. The second pair of columns gets the same
    // amount, as the document is in crowns.
    document.set(OZNPO, "P1")
        .set(OBDPO, 201401)
        .set(DATPO, Date(2014, 1, day))
        .set(TYPPO, payment_type::universal)
        .set(NAZPO, name)
        .set(amount < 0 ? CASPOV : CASPOP, amount.abs())
        .set(amount < 0 ? CASPOVM : CASPOPM, amount.abs());
}

/// Pays what is open on the invoice at the desk P1, which gives the document's number.
qint64 pay_in_cash(Kh& kh, const Row& invoice, int day) {
    // The sign follows the side of the invoice: paying a received one ("D") takes money out of the
    // desk, so the amount is made negative, while an issued one brings money in. The whole
    // remainder is paid.
    const Decimal open = invoice[FAKTURY::ZBYFA];
    Pokladna document(kh);
    fill_cash(document, day, invoice[FAKTURY::AD1FA], invoice[FAKTURY::SMEFA] == "D" ? -open : open);
    EXPECT_TRUE(document.sparovat(invoice));
    return document[POKLADNA::CVUPO];
}

TEST_F(TransferTest, ACashPaymentLeftOutTakesTheLaterDocumentsOfItsDeskWithIt) {
    // Finds an unpaid invoice of the given side in crowns; one in a foreign currency is passed
    // over, since fill_cash writes the same amount into both columns.
    const auto unpaid = [&](const QString& side) {
        return *branch.kh.table(FAKTURY::table).first([&](const Row& row) {
            return row[FAKTURY::SMEFA] == side && row[FAKTURY::ZBYFA] != 0 && !row[FAKTURY::CIZMFA];
        });
    };
    const Row supplier = unpaid("D");
    const Row customer = unpaid("O");
    // The supplier's invoice is paid first and the customer's a day later at the same desk. The
    // head office will refuse only the first for want of its invoice, and the question is what
    // becomes of the second.
    const qint64 paying = pay_in_cash(branch.kh, supplier, 21);
    const qint64 later = pay_in_cash(branch.kh, customer, 22);
    const Decimal balance = branch.kh.table(POKL::table).find(POKL::DRUPO, "P1")->value(POKL::ZUSTPO).to_decimal();
    set_importable(head.kh, "DF", false);
    head.station.database().close_all();
    const QString folder = fetched_package();

    const auto counts = zatridit(head.kh, folder, false);
    ASSERT_TRUE(counts) << told();
    // Two documents are missing: the payment whose invoice isn't here and the later receipt,
    // although the receipt's own invoice is. Taken alone, it would stand behind a gap in the desk.
    EXPECT_EQ(counts->cash, branch.kh.table(POKLADNA::table).count() - 2);
    EXPECT_TRUE(books_are_true(head.kh));
    EXPECT_EQ(head.kh.table(FAKTURY::table).find(FAKTURY::ID, customer[FAKTURY::ID])->value(FAKTURY::ZBYFA),
              Value(customer[FAKTURY::ZBYFA]))
        << "what the later document paid stays open";
    // The desk must stand as if neither document had happened, so the expense is added back and
    // the receipt taken off. If the branch ended at 1,000 after paying out 300 and taking in 500,
    // the head office has 1,000 + 300 - 500 = 800.
    EXPECT_EQ(head.kh.table(POKL::table).find(POKL::DRUPO, "P1")->value(POKL::ZUSTPO),
              Value(balance - supplier[FAKTURY::ZBYFA] * -1 - customer[FAKTURY::ZBYFA]));
    for (const QString& named : {"P1-" + QString::number(paying), "P1-" + QString::number(later),
                                 supplier[FAKTURY::DRUFA] + "-" + QString::number(supplier[FAKTURY::SBOFA])})
        EXPECT_TRUE(head.prompts.has_shown(named)) << named.toStdString() << "\n" << told();

    set_importable(head.kh, "DF", true);
    head.station.database().close_all();
    // With the received invoices allowed, the same package fills the gap: the left-out documents
    // come in, and the desk reaches the branch's balance.
    ASSERT_TRUE(zatridit(head.kh, folder, false)) << told();
    for (const TableDeclaration* table : {&POKLADNA::table, &PLATBY::table, &FAKTURY::table})
        EXPECT_EQ(identities(head.kh, *table), identities(branch.kh, *table)) << table->alias;
    EXPECT_EQ(head.kh.table(HLAKNIF::table).count(), branch.kh.table(HLAKNIF::table).count());
    EXPECT_EQ(head.kh.table(POKL::table).find(POKL::DRUPO, "P1")->value(POKL::ZUSTPO), Value(balance));
    EXPECT_TRUE(books_are_true(head.kh));
}

// Tries three archives beside a good description: one cut in half, one with changed bytes, and the
// whole one of an earlier sending. Each must be refused with its own reason and with the advice to
// have the branch send again.
TEST_F(TransferTest, AnArchiveCutOnTheWayOrOlderThanItsDescriptionIsRefusedAskingTheBranchToSendAgain) {
    ASSERT_TRUE(odeslat(branch.kh));
    const QByteArray earlier = server.root().read("pobocka/vorn_zal.zip");
    // An hour passes between the two sendings, so the earlier archive no longer belongs to the
    // description that the second one left on the server.
    branch.clock.advance(3600);
    branch.station.database().close_all();
    ASSERT_TRUE(odeslat(branch.kh));
    const QByteArray whole = server.root().read("pobocka/vorn_zal.zip");
    // Bytes changed on the way in the packed tables, whose sizes stay as the archive declares them.
    QByteArray flipped = whole;
    // Changes 16 bytes from a third of the archive on. XOR with a value other than zero changes
    // each of them, and the length stays, so the size can't give the damage away.
    for (qsizetype at = flipped.size() / 3; at < flipped.size() / 3 + 16; ++at)
        flipped[at] = char(flipped[at] ^ 0x5a);
    const struct {
        const char* what;
        QByteArray archive;
        const char* told;
    } cases[] = {
        {"cut", whole.left(whole.size() / 2), "je neúplný nebo poškozený"},
        {"flipped", flipped, "je poškozena"},
        {"older", earlier, "není ten, o kterém mluví jeho popis"},
    };
    for (const auto& [what, archive, told] : cases) {
        server.root().write("pobocka/vorn_zal.zip", archive);
        head.prompts.will_answer(Answer::Yes, "Nahrát data z této zálohy ?");
        EXPECT_FALSE(stahnout(head.kh)) << what;
        const QString shown = head.prompts.last_text();
        EXPECT_TRUE(shown.contains(told)) << what << "\n" << shown.toStdString();
        EXPECT_TRUE(shown.contains("Požádejte pobočku, ať data odešle znovu.")) << what << "\n" << shown.toStdString();
        // Nothing may be left in the folder, as a half unpacked package could otherwise be merged
        // later by a user who finds it there.
        EXPECT_EQ(unpacked_files(), QStringList()) << what;
        head.prompts.take_texts();
    }
}

TEST_F(TransferTest, ADamagedTableOfTheHeadOfficeIsNamedWithWhyAndWhatMendsIt) {
    const QString folder = fetched_package();
    QFile journal(head.path("DATA/HLAKNIF.DBF"));
    ASSERT_TRUE(journal.exists());
    // Damages the head office's own journal after the package has arrived whole. The message must
    // then speak of this firm's table and of mending or restoring it, not of asking the branch to
    // send again.
    cut_to(journal, journal.size() - 50);

    EXPECT_FALSE(zatridit(head.kh, folder, false));
    const QString shown = head.prompts.last_text();
    for (const char* part :
         {"tabulku HLAKNIF této firmy nelze přečíst", "je poškozen", "opravit", "obnovit data firmy ze zálohy"})
        EXPECT_TRUE(shown.contains(part)) << part << "\n" << told();
    EXPECT_FALSE(head.prompts.has_shown("Zkuste to za chvíli")) << told();
}

/// A package whose records were garbled on the way.
struct Garbling {
    const char* what;
    // Gets both installations, because one garbling needs an identity that the head office holds.
    // It changes the branch's tables, which the test then merges directly from the branch's
    // folder.
    std::function<void(Kh& branch, Kh& head)> garble;
};

void PrintTo(const Garbling& garbling, std::ostream* out) {
    *out << garbling.what;
}

class GarbledPackage : public TransferTest, public testing::WithParamInterface<Garbling> {};

TEST_P(GarbledPackage, LeavesTheHeadOfficesBooksHoldingAndSaysSo) {
    // The head office's own invoice has to exist before the garbling runs, because one of the
    // cases looks it up by its number 9999 and makes the branch's pairing point to it.
    const Row own = own_invoice(head.kh, paid_invoice(branch.kh).second, head.kh.new_id(IdKind::ReceivedInvoice));
    GetParam().garble(branch.kh, head.kh);
    branch.station.database().close_all();
    ASSERT_TRUE(books_are_true(head.kh));
    head.station.database().close_all();

    // The garbled rows can be read without trouble, so the merge can notice them only by comparing
    // the books. It must then undo whatever it had begun, which the count of zero below shows.
    const auto counts = zatridit(head.kh, branch.path("DATA"), false);
    EXPECT_FALSE(counts);
    EXPECT_TRUE(head.prompts.has_shown("Pohyby nebyly nahrány")) << head.prompts.texts().join("\n").toStdString();
    EXPECT_FALSE(names_an_identity(head.prompts.last_text())) << head.prompts.last_text().toStdString();
    EXPECT_FALSE(writes_a_raw_amount(head.prompts.last_text())) << head.prompts.last_text().toStdString();
    EXPECT_TRUE(head.prompts.last_text().contains("Pak ať pobočka data odešle znovu."));
    EXPECT_TRUE(books_are_true(head.kh));
    // In the case that points the branch's pairing at this invoice, a smaller remainder here would
    // mean that a stranger's payment was credited to it.
    EXPECT_EQ(head.kh.table(FAKTURY::table).find(FAKTURY::ID, own[FAKTURY::ID])->value(FAKTURY::ZBYFA),
              Value(Decimal(777)));
    EXPECT_EQ(head.kh.table(POKLADNA::table).count(), 0) << "nothing of the package is taken";
}

// Changes the pairing that paid_invoice finds and writes it back. A caller that needs that pairing
// or its invoice for itself can take it from paid_invoice before the change.
void garble_first_pairing(Kh& kh, const std::function<void(Row&)>& change) {
    Table& pairings = kh.table(PLAFA::table);
    Row pairing = paid_invoice(kh).first;
    change(pairing);
    pairings.update(pairing);
}

INSTANTIATE_TEST_SUITE_P(
    Garblings, GarbledPackage,
    testing::Values(Garbling{"an amount",
                             [](Kh& branch, Kh&) {
                                 garble_first_pairing(branch, [](Row& pairing) {
                                     // The pairing now claims ten times what the payment brought,
                                     // for example 1,000 from a payment of 100, while the payment,
                                     // the invoice and the journal stay as they were.
                                     pairing.set(PLAFA::ZCASFA, pairing[PLAFA::ZCASFA] * 10);
                                 });
                             }},
                    Garbling{"the invoice paid, one of the head office's",
                             [](Kh& branch, Kh& head) {
                                 // The head office's invoice made by the test is found by its
                                 // number, as its identity was drawn only when the test began.
                                 const QString own =
                                     head.table(FAKTURY::table)
                                         .first([](const Row& row) { return row[FAKTURY::SBOFA] == 9999; })
                                         ->value(FAKTURY::ID)
                                         .to_text();
                                 garble_first_pairing(branch, [&](Row& pairing) { pairing.set(PLAFA::ZIDFA, own); });
                             }},
                    Garbling{"the operations",
                             [](Kh& branch, Kh&) {
                                 Table& operations = branch.table(OPERACE::table);
                                 // Replaces the first character of each operation's identity with
                                 // "X". The journal lines still name the old identities and so
                                 // refer to operations that the package doesn't hold.
                                 for (Row& row : operations.rows())
                                     operations.update(row.set(OPERACE::ID, "X" + row[OPERACE::ID].mid(1)));
                             }}),
    [](const testing::TestParamInfo<Garbling>& info) { return std::to_string(info.index); });

QString invoice_number(const Row& invoice) {
    // The form in which the messages name an invoice: kind, hyphen and number, with no padding.
    return invoice[FAKTURY::DRUFA] + "-" + QString::number(invoice[FAKTURY::SBOFA]);
}

QString item_named(const Row& item) {
    // The same form as the messages use for a bank item: account, hyphen, statement padded with
    // blanks, slash and item padded with zeros, so that 2001 on B1 reads "B1-  2/001".
    return item[PLATBY::BANPL] + "-" + QString::number(item[PLATBY::CVUPL] / 1000).rightJustified(3) + "/" +
           QString::number(item[PLATBY::CVUPL] % 1000).rightJustified(3, '0');
}

/// A package whose figures disagree although each of its operations balances.
struct Disagreement {
    const char* what;
    /// Garbles the branch's books and gives the document that the refusal must name.
    std::function<QString(Kh& branch, Kh& head)> garble;
};

void PrintTo(const Disagreement& disagreement, std::ostream* out) {
    *out << disagreement.what;
}

class DisagreeingPackage : public TransferTest, public testing::WithParamInterface<Disagreement> {};

TEST_P(DisagreeingPackage, IsRefusedNamingTheDocument) {
    const QString named = GetParam().garble(branch.kh, head.kh);
    ASSERT_TRUE(books_are_true(head.kh));
    // Documents and pairings are counted before the merge and not taken as zero, because in one
    // case the head office already holds an invoice of the branch.
    const int documents = head.kh.table(POKLADNA::table).count() + head.kh.table(FAKTURY::table).count();
    const int pairings = head.kh.table(PLAFA::table).count();
    head.station.database().close_all();

    EXPECT_FALSE(zatridit(head.kh, fetched_package(), false));
    EXPECT_TRUE(head.prompts.last_text().startsWith("Pohyby nebyly nahrány")) << told();
    EXPECT_TRUE(head.prompts.last_text().contains(named)) << named.toStdString() << "\n" << told();
    EXPECT_FALSE(names_an_identity(head.prompts.last_text())) << told();
    EXPECT_FALSE(writes_a_raw_amount(head.prompts.last_text())) << told();
    EXPECT_EQ(head.kh.table(POKLADNA::table).count() + head.kh.table(FAKTURY::table).count(), documents);
    EXPECT_EQ(head.kh.table(PLAFA::table).count(), pairings);
    EXPECT_TRUE(books_are_true(head.kh));
    // A second station opens the journal to prove that the refused merge gave up its hold on it;
    // the merging station could open the table even if it hadn't.
    EXPECT_NO_THROW(head.second_station()->kh.table(HLAKNIF::table).count()) << "the refused merge let go of it";
}

/// An issued invoice of the branch in crowns that is still open.
Row open_issued(Kh& kh) {
    // Gives the first match, so two calls without a payment between them mean the same invoice.
    // The books must hold one: the result is dereferenced without a check.
    return *kh.table(FAKTURY::table).first([](const Row& row) {
        return row[FAKTURY::SMEFA] == "O" && row[FAKTURY::ZBYFA] != 0 && !row[FAKTURY::CIZMFA];
    });
}

/// The head office holds the branch's invoice with its postings, as an earlier package brought it before it was paid.
void holds_unpaid(Kh& head, Kh& branch, Row invoice) {
    // Takes the invoice by value and sets its remainder back to the full amount, so the branch's
    // row isn't touched. The payment of it is left out on purpose: it is what the package is to
    // bring.
    Table& invoices = head.table(FAKTURY::table);
    invoices.append(invoices.blank().copy_from(invoice.set(FAKTURY::ZBYFA, invoice[FAKTURY::CASFA])
                                                   .set(FAKTURY::ZBYFAM, invoice[FAKTURY::CASMFA])
                                                   .set(FAKTURY::ZRUFA, false)));
    Table& lines = head.table(HLAKNIF::table);
    Table& operations = head.table(OPERACE::table);
    // The lines are added in one transaction, so the journal isn't left with one side of an
    // operation, and the commit below is needed for them to stay.
    Transaction copying(head.session());
    for (const Row& line : branch.table(HLAKNIF::table).find_all(HLAKNIF::DID, invoice[FAKTURY::ID])) {
        lines.append(lines.blank().copy_from(line));
        // Several lines share one operation, so it is copied with the first of them and found for
        // the rest.
        if (!operations.find(OPERACE::ID, line[HLAKNIF::ID_OPERACE]))
            operations.append(operations.blank().copy_from(
                *branch.table(OPERACE::table).find(OPERACE::ID, line[HLAKNIF::ID_OPERACE])));
    }
    copying.commit();
}

INSTANTIATE_TEST_SUITE_P(
    Disagreements, DisagreeingPackage,
    testing::Values(
        Disagreement{
            "an invoice posted at twice its amount",
            [](Kh& branch, Kh&) {
                const Row invoice = open_issued(branch);
                Table& lines = branch.table(HLAKNIF::table);
                // Both sides of each line are doubled in one transaction, so an operation of 100
                // against 100 becomes 200 against 200 and still balances. Only the comparison with
                // the invoice's own amount shows that something is wrong.
                Transaction doubling(branch.session());
                for (Row& line : lines.find_all(HLAKNIF::DID, invoice[FAKTURY::ID]))
                    lines.update(
                        line.set(HLAKNIF::MD, line[HLAKNIF::MD] * 2).set(HLAKNIF::DAL, line[HLAKNIF::DAL] * 2));
                doubling.commit();
                return invoice_number(invoice);
            }},
        Disagreement{"an operation whose sides differ",
                     [](Kh& branch, Kh&) {
                         const Row invoice = open_issued(branch);
                         // As a program that keeps no rule of ours left it.
                         Database other_program(branch.paths());
                         // The table is opened by its path in a separate session and not through
                         // the branch's own, which wouldn't let such a line through.
                         DataSession session(other_program);
                         Table& lines = session.open("HLAKNIF", branch.station().path_of(HLAKNIF::table));
                         Row line = lines.find_all(HLAKNIF::DID, invoice[FAKTURY::ID]).front();
                         // One side grows by 1 and the other by 2, so an operation that balanced
                         // is now out by 1.
                         lines.update(
                             line.set(HLAKNIF::MD, line[HLAKNIF::MD] + 1).set(HLAKNIF::DAL, line[HLAKNIF::DAL] + 2));
                         return invoice_number(invoice);
                     }},
        Disagreement{"a line with an amount and no account, as an older version left it",
                     [](Kh& branch, Kh&) {
                         // Needs a cash document that has journal lines, because one of them is to
                         // be changed; a document without postings would leave nothing to change.
                         const Row cash = *branch.table(POKLADNA::table).first([&](const Row& row) {
                             return row[POKLADNA::IDH].isEmpty() &&
                                    !branch.table(HLAKNIF::table).find_all(HLAKNIF::DID, row[POKLADNA::ID]).empty();
                         });
                         Database other_program(branch.paths());
                         DataSession session(other_program);
                         Table& lines = session.open("HLAKNIF", branch.station().path_of(HLAKNIF::table));
                         Row line = lines.find_all(HLAKNIF::DID, cash[POKLADNA::ID]).front();
                         // The amount stays and the account becomes 0, so the sums of both sides
                         // still agree, yet part of the amount belongs to no account.
                         lines.update(line.set(HLAKNIF::UCET, 0));
                         return "pokladní doklad " + cash[POKLADNA::OZNPO] + "-" +
                                QString::number(cash[POKLADNA::CVUPO]);
                     }},
        Disagreement{"an invoice of 100 more than its postings",
                     [](Kh& branch, Kh&) {
                         using namespace FAKTURY;
                         Row invoice = open_issued(branch);
                         // Total and remainder grow by the same 100, in both pairs of columns, so
                         // the invoice agrees with itself and with its payments: 1,000 with 400
                         // open becomes 1,100 with 500 open. Only its postings still say 1,000.
                         branch.table(FAKTURY::table)
                             .update(invoice.set(CASFA, invoice[CASFA] + 100)
                                         .set(CASMFA, invoice[CASMFA] + 100)
                                         .set(ZBYFA, invoice[ZBYFA] + 100)
                                         .set(ZBYFAM, invoice[ZBYFAM] + 100));
                         return invoice_number(invoice);
                     }},
        Disagreement{
            "a pairing of ten times its payment, of an invoice that the head office holds",
            [](Kh& branch, Kh& head) {
                // The pairing is read before it is garbled. garble_first_pairing then finds the
                // same one, as it searches in the same way, and the bank item that the refusal
                // must name is looked up from the copy kept here.
                const auto [pairing, invoice] = paid_invoice(branch);
                holds_unpaid(head, branch, invoice);
                garble_first_pairing(branch, [](Row& row) {
                    row.set(PLAFA::ZCASFA, row[PLAFA::ZCASFA] * 10).set(PLAFA::ZCASFAM, row[PLAFA::ZCASFAM] * 10);
                });
                return item_named(*branch.table(PLATBY::table).find(PLATBY::ID, pairing[PLAFA::ZIDPL]));
            }}),
    [](const testing::TestParamInfo<Disagreement>& info) { return std::to_string(info.index); });

TEST_F(TransferTest, ReceiptsThatTheHeadOfficeRecordedInABranchsDeskBeyondItsNumberDoNotMakeAPackageOlder) {
    // An earlier package is taken; then the branch records a receipt, and the head office in the branch's desk a
    // receipt and an expense of its own, which leave the desk's balance as it was, numbered from where that package
    // left the desk.
    branch.station.database().close_all();
    // The branch's data folder is copied file by file as it is now; merged later, the copy plays
    // the earlier package that arrives again.
    TempFolder earlier;
    for (const QString& file : QDir(branch.path("DATA")).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(branch.path("DATA/" + file), earlier.path(file)));
    ASSERT_TRUE(zatridit(head.kh, earlier.path(), false)) << told();
    // The branch's receipt gets the next number of the desk P1 there. The head office's two
    // documents below start from the same number, since that is where the package left the desk.
    const qint64 receipt = pay_in_cash(branch.kh, open_issued(branch.kh), 23);
    branch.station.database().close_all();
    head.clock.advance(86'400); // the head office's identities are drawn later than the branch's
    // The receipt of 100 and the expense of 100 cancel each other, so the balance gives no hint
    // that the desk was used here; only the numbers have moved on.
    for (const auto& [day, amount] : {std::pair{24, 100}, std::pair{25, -100}}) {
        Pokladna own(head.kh);
        fill_cash(own, day, "Ústředí", amount);
        ASSERT_TRUE(own.uloz()) << told();
    }
    head.station.database().close_all();
    head.prompts.take_texts();

    const auto counts = zatridit(head.kh, branch.path("DATA"), false);
    ASSERT_TRUE(counts) << told();
    // Just the branch's receipt is new. A merge that judged the package by the desk's highest
    // number would find the head office two documents further and refuse it as older.
    EXPECT_EQ(counts->cash, 1);
    EXPECT_TRUE(books_are_true(head.kh));

    // The earlier package is still older than what was taken since.
    head.station.database().close_all();
    head.prompts.take_texts();
    // The copy lacks the receipt that has been taken since, and this is what makes it older. The
    // refusal names that receipt.
    EXPECT_FALSE(zatridit(head.kh, earlier.path(), false));
    const QString shown = head.prompts.last_text();
    EXPECT_TRUE(shown.contains("záloha z pobočky je starší")) << told();
    EXPECT_TRUE(shown.contains("pokladní doklad P1-" + QString::number(receipt))) << told();
}

TEST_F(TransferTest, AnOffsetAnOperationOrAnOtherDocumentUnderAnIdentityOfTheHeadOfficesIsTakenUnderANewOne) {
    // The branch's offset, the operation of one of its cash documents, and an other document with a line of its book.
    const Row offset = *branch.kh.table(ZAPOCTY::table).first();
    // The document's journal lines lead to the operation whose identity the head office will use
    // as well, and it must have some for the comparison below.
    const Row cash =
        *branch.kh.table(POKLADNA::table).first([](const Row& row) { return row[POKLADNA::IDH].isEmpty(); });
    const std::vector<Row> cash_lines = branch.kh.table(HLAKNIF::table).find_all(HLAKNIF::DID, cash[POKLADNA::ID]);
    ASSERT_FALSE(cash_lines.empty());
    const QString operation = cash_lines.front()[HLAKNIF::ID_OPERACE];
    const QString document = branch.kh.new_id(IdKind::OtherDocument);
    Table& their_documents = branch.kh.table(IDOKLADY::table);
    their_documents.append(their_documents.blank()
                               .set(IDOKLADY::ID, document)
                               .set(IDOKLADY::DRUH, "MZ")
                               .set(IDOKLADY::DOKLAD, qint64(1))
                               .set(IDOKLADY::OBDOBI, 201401)
                               .set(IDOKLADY::POZN, "Mzdy za leden"));
    Table& their_book = branch.kh.table(KNIHA::table);
    // The line in the other documents' book refers to the document by its identity, so it must
    // follow when the document is renamed.
    their_book.append(their_book.blank().set(KNIHA::DID, document).set(KNIHA::DOKLAD, qint64(1)));

    // The head office has its own under the same identities.
    Kh& kh = head.kh;
    // The head office's offset needs an invoice of its own to list. It is given an identity that
    // neither counter has drawn, so this invoice takes no part in the clash.
    Row own = own_invoice(kh, paid_invoice(branch.kh).second, "D_ZZZZZZZZ1");
    Table& offsets = kh.table(ZAPOCTY::table);
    offsets.append(offsets.blank()
                       .set(ZAPOCTY::ID, offset[ZAPOCTY::ID])
                       .set(ZAPOCTY::ZCISLO, qint64(7))
                       .set(ZAPOCTY::ZCFM1, qint64(99))
                       .set(ZAPOCTY::ZTEXT, "Náš zápočet"));
    // The offset's line and the fields set on the invoice point at each other. If the merge took
    // the branch's offset for this one, either link would lead to the wrong document.
    Table& offset_lines = kh.table(ZAPOC_FA::table);
    offset_lines.append(offset_lines.blank()
                            .set(ZAPOC_FA::ID_ZAPOC, offset[ZAPOCTY::ID])
                            .set(ZAPOC_FA::ID_FAKT, own[FAKTURY::ID])
                            .set(ZAPOC_FA::ZAPOCFA, Decimal(100)));
    kh.table(FAKTURY::table)
        .update(own.set(FAKTURY::ID_ZAPOC, offset[ZAPOCTY::ID])
                    .set(FAKTURY::ZAPOCET, qint64(7))
                    .set(FAKTURY::Z_CASTKA, Decimal(100)));
    Table& operations = kh.table(OPERACE::table);
    operations.append(operations.blank().set(OPERACE::ID, operation).set(OPERACE::POPIS, "Naše operace"));
    Table& journal = kh.table(HLAKNIF::table);
    // The two lines form one balanced operation, 100 against 100, so they are written in one
    // transaction; between them the operation has only one side.
    Transaction posting(kh.session());
    for (const auto& [account, md, dal] : {std::tuple{50100, 100, 0}, std::tuple{21100, 0, 100}})
        journal.append(journal.blank()
                           .set(HLAKNIF::ID_OPERACE, operation)
                           .set(HLAKNIF::OBDOBI, 201401)
                           .set(HLAKNIF::UCET, account)
                           .set(HLAKNIF::MD, Decimal(md))
                           .set(HLAKNIF::DAL, Decimal(dal)));
    posting.commit();
    Table& documents = kh.table(IDOKLADY::table);
    documents.append(documents.blank()
                         .set(IDOKLADY::ID, document)
                         .set(IDOKLADY::DRUH, "MZ")
                         .set(IDOKLADY::DOKLAD, qint64(5))
                         .set(IDOKLADY::OBDOBI, 201401)
                         .set(IDOKLADY::POZN, "Naše mzdy"));
    ASSERT_TRUE(books_are_true(kh));
    head.station.database().close_all();
    const QString folder = fetched_package();

    ASSERT_TRUE(zatridit(kh, folder, false)) << told();
    EXPECT_TRUE(books_are_true(kh));
    // The head office's own rows are checked first: the number, the memo, the single line and the
    // invoice's link must be what was written above.
    const Row ours = *kh.table(ZAPOCTY::table).find(ZAPOCTY::ID, offset[ZAPOCTY::ID]);
    EXPECT_EQ(ours[ZAPOCTY::ZCISLO], 7);
    EXPECT_EQ(ours.value(ZAPOCTY::ZTEXT).to_text(), "Náš zápočet");
    EXPECT_EQ(kh.table(ZAPOC_FA::table).find_all(ZAPOC_FA::ID_ZAPOC, offset[ZAPOCTY::ID]).size(), 1u);
    EXPECT_EQ(kh.table(FAKTURY::table).find(FAKTURY::ID, own[FAKTURY::ID])->value(FAKTURY::ID_ZAPOC),
              Value(offset[ZAPOCTY::ID]));
    // The branch's offset is found by its number 1, since its identity is no longer known; the
    // head office's own has the number 7.
    const auto theirs = kh.table(ZAPOCTY::table).first([](const Row& row) { return row[ZAPOCTY::ZCISLO] == 1; });
    ASSERT_TRUE(theirs);
    EXPECT_NE((*theirs)[ZAPOCTY::ID], offset[ZAPOCTY::ID]);
    EXPECT_EQ(theirs->value(ZAPOCTY::ZTEXT).to_text(), "Vzájemný zápočet pohledávek");

    // Two lines and one operation with the old text mean that none of the branch's lines were hung
    // on the head office's operation.
    EXPECT_EQ(kh.table(HLAKNIF::table).find_all(HLAKNIF::ID_OPERACE, operation).size(), 2u);
    const std::vector<Row> ours_operation = kh.table(OPERACE::table).find_all(OPERACE::ID, operation);
    ASSERT_EQ(ours_operation.size(), 1u);
    EXPECT_EQ(ours_operation.front()[OPERACE::POPIS], "Naše operace");
    const std::vector<Row> taken = kh.table(HLAKNIF::table).find_all(HLAKNIF::DID, cash[POKLADNA::ID]);
    // The cash document itself kept its identity, because only its operation clashed, so its lines
    // are found by the old document and lead to a new operation.
    ASSERT_EQ(taken.size(), cash_lines.size());
    EXPECT_NE(taken.front()[HLAKNIF::ID_OPERACE], operation);

    EXPECT_EQ(kh.table(IDOKLADY::table).find(IDOKLADY::ID, document)->value(IDOKLADY::POZN), Value("Naše mzdy"));
    const auto their_document =
        kh.table(IDOKLADY::table).first([](const Row& row) { return row[IDOKLADY::DOKLAD] == 1; });
    ASSERT_TRUE(their_document);
    EXPECT_NE((*their_document)[IDOKLADY::ID], document);
    // The book line was written at the branch with the old identity and is found here under the
    // new one.
    EXPECT_EQ(kh.table(KNIHA::table).find_all(KNIHA::DID, (*their_document)[IDOKLADY::ID]).size(), 1u);
    const QString renamed = head.prompts.texts().filter("pod novým ID").join('\n');
    // An operation has no number of its own that a user would know, so the message adds the
    // document it belongs to.
    for (const QString& named :
         {QString("zápočet 1"),
          "operace " + branch.kh.table(OPERACE::table).find(OPERACE::ID, operation)->value(OPERACE::POPIS).to_text() +
              " (pokladní doklad P1-" + QString::number(cash[POKLADNA::CVUPO]) + ")",
          QString("doklad MZ-1 (Mzdy za leden)")})
        EXPECT_TRUE(renamed.contains(named)) << named.toStdString() << "\n" << told();
    EXPECT_FALSE(names_an_identity(renamed)) << renamed.toStdString();

    // The same package again finds the copies and takes nothing.
    const int rows = kh.table(ZAPOCTY::table).count() + kh.table(IDOKLADY::table).count() +
                     kh.table(HLAKNIF::table).count() + kh.table(OPERACE::table).count();
    kh.session().close_all();
    head.prompts.take_texts();
    ASSERT_TRUE(zatridit(kh, folder, false)) << told();
    EXPECT_EQ(kh.table(ZAPOCTY::table).count() + kh.table(IDOKLADY::table).count() + kh.table(HLAKNIF::table).count() +
                  kh.table(OPERACE::table).count(),
              rows);
    EXPECT_FALSE(head.prompts.has_shown("pod novým ID")) << told();
    EXPECT_TRUE(books_are_true(kh));
}

/// The branch's offset 1 between its first and second partner, of these amounts of the invoices of both, and of a
/// date when one is given.
void offset_between(Kh& kh, qint64 first, qint64 second, const Decimal& amount, const Date& date = {}) {
    // Loads the branch's only offset, so this can be called again to change what an earlier call
    // stored. A failed ASSERT leaves just this helper.
    OffsetEditor editor(kh);
    ASSERT_TRUE(editor.nacti(kh.table(ZAPOCTY::table).first()->value(ZAPOCTY::ID).to_text()));
    // Without a date the offset keeps the one it has.
    if (!date.is_empty())
        editor.zapocet.set(ZAPOCTY::ZDATUM, date);
    // Each partner is set and then accepted, as in the window. Accepting fills the list of that
    // partner's open invoices, from which the lines below are chosen.
    editor.zapocet.set(ZAPOCTY::ZCFM1, first);
    editor.partner1_accepted();
    editor.zapocet.set(ZAPOCTY::ZCFM2, second);
    editor.partner2_accepted();
    // Every invoice offered is ticked with the same amount, so both sides of the offset come out
    // equal. The partners used have one open invoice each, which the check for two rows confirms.
    for (Row item : editor.zapocet.pomzap.rows())
        editor.zapocet.pomzap.update(item.set(POMZAP::VYBERFA, true).set(POMZAP::ZAPOCFA, amount));
    ASSERT_EQ(editor.zapocet.pomzap.record_count(), 2);
    ASSERT_TRUE(editor.uloz());
}

TEST_F(TransferTest, AnOffsetWhosePartnerTheBranchChangedStaysOneOffsetAtTheHeadOffice) {
    // Offset 1 of the receivable of partner 23 against the payable of partner 24, sent; then the branch makes 24 its
    // first partner, lowers the amounts and sends again.
    const auto remainder = [&](qint64 symbol) {
        // Looks an invoice up by its payment symbol, which stays the same in both installations,
        // and reads the remainder afresh on every call.
        return head.kh.table(FAKTURY::table).find(FAKTURY::CISFA, symbol)->value(FAKTURY::ZBYFA).to_decimal();
    };
    offset_between(branch.kh, 23, 24, 9'680);
    ASSERT_TRUE(zatridit(head.kh, fetched_package(), false)) << told();
    // The partners change places and the amount falls from 9,680 to 5,000, so neither the first
    // partner nor the sum tells that it is still the same offset; its identity does.
    offset_between(branch.kh, 24, 23, 5'000);
    ASSERT_TRUE(zatridit(head.kh, fetched_package(), false)) << told();
    EXPECT_FALSE(head.prompts.has_shown("pod novým ID")) << told();

    Kh& kh = head.kh;
    const std::vector<Row> offsets = kh.table(ZAPOCTY::table).find_all(ZAPOCTY::ZCISLO, qint64(1));
    // Two offsets numbered 1 would mean that the changed one was added beside the old one, and
    // booking both would then settle the invoices twice.
    EXPECT_EQ(offsets.size(), 1u);
    EXPECT_EQ(offsets.front()[ZAPOCTY::ZCFM1], 24);
    EXPECT_EQ(kh.table(ZAPOC_FA::table).find_all(ZAPOC_FA::ID_ZAPOC, offsets.front()[ZAPOCTY::ID]).size(), 2u);
    // Every offset numbered 1 here is booked, as the user would book what the list shows.
    for (const Row& offset : offsets) {
        // A booking goes through three steps: prepare what would be posted, have it confirmed, and
        // post it with that confirmation.
        auto booking = prepare_booking(kh, offset[ZAPOCTY::ID]);
        ASSERT_TRUE(booking) << told();
        ASSERT_TRUE(zauctovat_zapocet(kh, confirm_booking(kh, *booking), *booking)) << told();
    }
    // Of the receivable 18,150 - 5,000 = 13,150 stays open and of the payable 9,680 - 5,000 =
    // 4,680. Had the first version also been booked, another 9,680 would be missing.
    EXPECT_EQ(remainder(2014002), 18'150 - 5'000);
    EXPECT_EQ(remainder(55107), 9'680 - 5'000);
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(TransferTest, AnOffsetTakenUnderANewIdentityStaysThatOffsetWhateverTheBranchChangesInIt) {
    // The head office has an offset of its own under the identity of the branch's offset 1, which it takes under a new
    // one. Then it records an offset 1 of its own, of the partner, the date and the amounts that the branch then gives
    // to its offset 1.
    Kh& kh = head.kh;
    const QString theirs = branch.kh.table(ZAPOCTY::table).first()->value(ZAPOCTY::ID).to_text();
    // The head office's offset 7 takes the identity that the branch's offset 1 has, so the first
    // merge below must give the branch's a new one.
    kh.table(ZAPOCTY::table)
        .append(kh.table(ZAPOCTY::table)
                    .blank()
                    .set(ZAPOCTY::ID, theirs)
                    .set(ZAPOCTY::ZCISLO, qint64(7))
                    .set(ZAPOCTY::ZCFM1, qint64(99))
                    .set(ZAPOCTY::ZTEXT, "Náš zápočet"));
    head.station.database().close_all();
    offset_between(branch.kh, 23, 24, 9'680, Date(2014, 1, 20));
    ASSERT_TRUE(zatridit(kh, fetched_package(), false)) << told();
    EXPECT_TRUE(head.prompts.has_shown("pod novým ID")) << told();
    const QString own = "Z_ZZZZZZZZ1"; // drawn by neither
    // A decoy: the number, date and partners are those that the branch's offset will have after
    // its change. A merge that looked for the copy by such figures would overwrite this one.
    kh.table(ZAPOCTY::table)
        .append(kh.table(ZAPOCTY::table)
                    .blank()
                    .set(ZAPOCTY::ID, own)
                    .set(ZAPOCTY::ZCISLO, qint64(1))
                    .set(ZAPOCTY::ZDATUM, Date(2014, 1, 31))
                    .set(ZAPOCTY::ZCFM1, qint64(24))
                    .set(ZAPOCTY::ZCFM2, qint64(23))
                    .set(ZAPOCTY::ZTEXT, "Náš zápočet 1"));
    head.station.database().close_all();
    head.prompts.take_texts();

    // From now on the branch's offset resembles the decoy more than its own copy. Only the
    // remembered pair of identities leads to the right row.
    offset_between(branch.kh, 24, 23, 5'000, Date(2014, 1, 31));
    ASSERT_TRUE(zatridit(kh, fetched_package(), false)) << told();
    EXPECT_FALSE(head.prompts.has_shown("pod novým ID")) << told();
    EXPECT_EQ(kh.table(ZAPOCTY::table).find(ZAPOCTY::ID, theirs)->value(ZAPOCTY::ZTEXT).to_text(), "Náš zápočet");
    const Row ours = *kh.table(ZAPOCTY::table).find(ZAPOCTY::ID, own);
    EXPECT_EQ(ours.value(ZAPOCTY::ZTEXT).to_text(), "Náš zápočet 1");
    // The decoy was written without lines, so any line under its identity would have come from the
    // branch's offset.
    EXPECT_TRUE(kh.table(ZAPOC_FA::table).find_all(ZAPOC_FA::ID_ZAPOC, own).empty());
    // All offsets with the number 1 except the decoy: exactly one must be left, the copy made by
    // the first merge, now with the changed partner and date.
    const std::vector<Row> copies = kh.table(ZAPOCTY::table).rows([&](const Row& row) {
        return row[ZAPOCTY::ZCISLO] == 1 && row[ZAPOCTY::ID] != own;
    });
    ASSERT_EQ(copies.size(), 1u) << told();
    const Row& copy = copies.front();
    EXPECT_EQ(copy[ZAPOCTY::ZCFM1], 24);
    EXPECT_EQ(copy[ZAPOCTY::ZDATUM], Date(2014, 1, 31));
    const std::vector<Row> listed = kh.table(ZAPOC_FA::table).find_all(ZAPOC_FA::ID_ZAPOC, copy[ZAPOCTY::ID]);
    ASSERT_EQ(listed.size(), 2u);
    for (const Row& line : listed)
        EXPECT_EQ(line[ZAPOC_FA::ZAPOCFA], 5'000);
    auto booking = prepare_booking(kh, copy[ZAPOCTY::ID]);
    ASSERT_TRUE(booking) << told();
    ASSERT_TRUE(zauctovat_zapocet(kh, confirm_booking(kh, *booking), *booking)) << told();
    // The copy can be booked and leaves 18,150 - 5,000 = 13,150 open, so its lines point at the
    // invoices that the head office holds.
    EXPECT_EQ(kh.table(FAKTURY::table).find(FAKTURY::CISFA, qint64(2014002))->value(FAKTURY::ZBYFA),
              Value(Decimal(18'150 - 5'000)));
    EXPECT_TRUE(books_are_true(kh));
}

TEST_F(TransferTest, AnOffsetOfAnInvoiceNotHereIsTakenNamingThatInvoice) {
    // The offset lists one receivable and one payable, and the head office will take only the
    // first. Unlike a payment, an offset that isn't booked has no postings to leave out, so it is
    // taken and the missing invoice is named.
    offset_between(branch.kh, 23, 24, 9'680);
    const Row payable = *branch.kh.table(FAKTURY::table).find(FAKTURY::CISFA, qint64(55107));
    set_importable(head.kh, "DF", false);
    head.station.database().close_all();
    ASSERT_TRUE(zatridit(head.kh, fetched_package(), false)) << told();
    const QString named = "uvádí faktury, které zde nejsou: faktura DF-" + QString::number(payable[FAKTURY::SBOFA]);
    EXPECT_TRUE(head.prompts.has_shown(named)) << told();
    EXPECT_TRUE(books_are_true(head.kh));
}

TEST_F(TransferTest, ACashDocumentThatStandsForAnotherOneHereIsNamedWhenThePackageIsRefused) {
    // The head office has a document of its own under the identity of the branch's, and in its place an unrelated
    // one, which the merge takes for the copy of an earlier package.
    const Row cash =
        *branch.kh.table(POKLADNA::table).first([](const Row& row) { return row[POKLADNA::IDH].isEmpty(); });
    Table& desk = head.kh.table(POKLADNA::table);
    // This document has the branch's identity but the number 9999, so it is clearly another one
    // and the branch's will need a new identity.
    desk.append(desk.blank()
                    .set(POKLADNA::ID, cash[POKLADNA::ID])
                    .set(POKLADNA::OZNPO, cash[POKLADNA::OZNPO])
                    .set(POKLADNA::OBDPO, cash[POKLADNA::OBDPO])
                    .set(POKLADNA::CVUPO, qint64(9999))
                    .set(POKLADNA::ZRUPO, true));
    const QString unrelated = "P_ZZZZZZZZ1"; // drawn by neither
    // Desk, period and number are the branch's, the name is not. The merge therefore meets a
    // document in the very place where the branch's belongs.
    desk.append(desk.blank()
                    .set(POKLADNA::ID, unrelated)
                    .set(POKLADNA::OZNPO, cash[POKLADNA::OZNPO])
                    .set(POKLADNA::OBDPO, cash[POKLADNA::OBDPO])
                    .set(POKLADNA::CVUPO, cash[POKLADNA::CVUPO])
                    .set(POKLADNA::NAZPO, "Jiný doklad")
                    .set(POKLADNA::ZRUPO, true));
    ASSERT_TRUE(books_are_true(head.kh));
    head.station.database().close_all();

    EXPECT_FALSE(zatridit(head.kh, fetched_package(), false));
    const QString shown = head.prompts.last_text();
    EXPECT_TRUE(shown.startsWith("Pohyby nebyly nahrány")) << told();
    // The message must show the number and both names, the one here and the branch's, as the user
    // can only tell by them which of the two is meant.
    for (const QString& named : {cash[POKLADNA::OZNPO] + "-" + QString::number(cash[POKLADNA::CVUPO]),
                                 QString("Jiný doklad"), cash[POKLADNA::NAZPO].trimmed()})
        EXPECT_TRUE(shown.contains(named)) << named.toStdString() << "\n" << told();
    EXPECT_FALSE(names_an_identity(shown)) << told();
    EXPECT_FALSE(QFileInfo::exists(head.path("DATA/IMP_ID.DBF"))) << "a refused merge leaves no memory behind";
    // Still the two documents prepared above, so nothing of the branch was added before the
    // refusal.
    EXPECT_EQ(head.kh.table(POKLADNA::table).count(), 2);
    EXPECT_TRUE(books_are_true(head.kh));
}

TEST_F(TransferTest, TheHeadOfficesOwnOffsetOfTheIdentityAndNumberOfTheBranchsStaysItsOwn) {
    const QString id = branch.kh.table(ZAPOCTY::table).first()->value(ZAPOCTY::ID).to_text();
    Kh& kh = head.kh;
    // Here even the number agrees, so identity and number together don't prove that it is the same
    // offset; the partner 99 and the memo tell them apart.
    kh.table(ZAPOCTY::table)
        .append(kh.table(ZAPOCTY::table)
                    .blank()
                    .set(ZAPOCTY::ID, id)
                    .set(ZAPOCTY::ZCISLO, qint64(1))
                    .set(ZAPOCTY::ZCFM1, qint64(99))
                    .set(ZAPOCTY::ZTEXT, "Náš zápočet"));
    head.station.database().close_all();
    offset_between(branch.kh, 23, 24, 9'680);
    const QString folder = fetched_package();

    // The second round merges the same folder. The branch's offset must then be recognised by what
    // the first round remembered, without another copy and without a second notice of a new
    // identity.
    for (const bool again : {false, true}) {
        ASSERT_TRUE(zatridit(kh, folder, false)) << told();
        EXPECT_EQ(head.prompts.has_shown("pod novým ID"), !again) << told();
        const Row ours = *kh.table(ZAPOCTY::table).find(ZAPOCTY::ID, id);
        EXPECT_EQ(ours[ZAPOCTY::ZCFM1], 99) << again;
        EXPECT_EQ(ours.value(ZAPOCTY::ZTEXT).to_text(), "Náš zápočet") << again;
        EXPECT_TRUE(kh.table(ZAPOC_FA::table).find_all(ZAPOC_FA::ID_ZAPOC, id).empty()) << again;
        // The branch's offset is recognised by having the number 1 under an identity other than
        // the head office's own; one such row must exist in both rounds.
        const std::vector<Row> theirs = kh.table(ZAPOCTY::table).rows([&](const Row& row) {
            return row[ZAPOCTY::ZCISLO] == 1 && row[ZAPOCTY::ID] != id;
        });
        ASSERT_EQ(theirs.size(), 1u) << again;
        EXPECT_EQ(theirs.front()[ZAPOCTY::ZCFM1], 23) << again;
        EXPECT_EQ(kh.table(ZAPOC_FA::table).find_all(ZAPOC_FA::ID_ZAPOC, theirs.front()[ZAPOCTY::ID]).size(), 2u);
        EXPECT_TRUE(books_are_true(kh));
        kh.session().close_all();
        head.prompts.take_texts();
    }
}

/// The installation draws its identities from the space of that one: as two installations drew them from the clock
/// alone, or as the documents of one backup that both were made from bear them.
void draws_as(TestInstallation& at, TestInstallation& of) {
    const QString space = of.station.unique_names().space();
    // Called for its effect and not its result: the installation draws a space of its own, which
    // leaves the counter file to be rewritten below.
    at.station.unique_names().space();
    const QString counter = at.kh.paths().resolve(at.kh.folders().ccfnas, "UNIQUE.SEQ");
    // Keeps the first 16 characters of the counter file and replaces what follows with the other's
    // space. The check after it confirms that the installation reads the file again and doesn't go
    // on with the value drawn before.
    write_file(counter, read_file(counter).left(16) + ' ' + space.toLatin1());
    ASSERT_EQ(at.station.unique_names().space(), space);
}

/// A second branch made from the same backup as the first: its documents bear the identities and numbers of the first
/// branch's, and so do those that it records later, kept in its own desk P2 and bank account B2.
void second_branch(TestInstallation& other, TestInstallation& first, Kh& head, const char* desk = "P2",
                   const char* account = "B2") {
    // Must come before the firm is filled, since the identities are drawn while filling;
    // afterwards the documents would already have others than the first branch's.
    draws_as(other, first);
    fill_sample_firm(other);
    Kh& kh = other.kh;
    for (const auto& [registers, code, movements, unit, from, to] :
         {std::tuple{&POKL::table, "DRUPO", &POKLADNA::table, "OZNPO", "P1", desk},
          std::tuple{&UCTYB::table, "DRUUC", &PLATBY::table, "BANPL", "B1", account}}) {
        // Renames the desk or account both in the register and in the documents that belong to it.
        // They name it in different columns, DRUPO and OZNPO for a desk, so the column is chosen
        // by the table at hand.
        for (Table* table : {&kh.table(*registers), &kh.table(*movements)})
            for (Row& row : table->rows())
                if (const char* field = table == &kh.table(*registers) ? code : unit;
                    row.value(field).to_text().trimmed() == from)
                    table->update(row.set_value(field, Value(QString(to))));
        Table& here = head.table(*registers);
        // The head office gets the new register as a copy of its own P1 or B1 with import allowed;
        // without it the documents kept there would have nowhere to go.
        Row copied = *here.first([&](const Row& row) { return row.value(code).to_text().trimmed() == from; });
        here.append(copied.set_value(code, Value(QString(to))).set_value("IMP_ANO", Value(true)));
    }
}

/// Whether the second branch's invoice names another customer than the first branch's of its identity and number.
class TwoBranches : public TransferTest, public testing::WithParamInterface<bool> {};

TEST_P(TwoBranches, KeepBothInvoicesOfOneIdentityAndNumberEachPaidByItsOwnPayments) {
    ASSERT_TRUE(zatridit(head.kh, fetched_package(), false)) << told();
    TestInstallation other;
    second_branch(other, branch, head.kh);
    use_ftp(other, server, {});
    Row invoice = open_issued(other.kh);
    // The first branch's invoice has already been taken under this identity. Its remainder here is
    // what must not change when the second branch's payment arrives.
    const Row of_a = *head.kh.table(FAKTURY::table).find(FAKTURY::ID, invoice[FAKTURY::ID]);
    ASSERT_EQ(of_a[FAKTURY::SBOFA], invoice[FAKTURY::SBOFA]) << "both branches drew one identity and number";
    // In one run the two invoices name different customers, in the other nothing but the sender
    // tells them apart, so the merge can't rely on the customer.
    if (GetParam())
        other.kh.table(FAKTURY::table)
            .update(invoice.set(FAKTURY::CFMFA, qint64(777))
                        .set(FAKTURY::ICOFA, qint64(0))
                        .set(FAKTURY::AD1FA, "Odběratel pobočky B"));
    Pokladna receipt(other.kh);
    fill_cash(receipt, 21, invoice[FAKTURY::AD1FA], invoice[FAKTURY::ZBYFA]);
    // fill_cash puts the document into P1, which this branch doesn't have; the desk has to be set
    // before the document is paired and stored.
    receipt.set(POKLADNA::OZNPO, "P2");
    ASSERT_TRUE(receipt.sparovat(invoice)) << other.prompts.texts().join("\n").toStdString();
    other.station.database().close_all();
    head.station.database().close_all();
    head.prompts.take_texts();

    Kh& kh = head.kh;
    const QString folder = fetched_package(other);
    // The first round brings the second branch's documents, the second repeats the package and
    // must find what it brought before.
    for (const bool again : {false, true}) {
        // What B holds from before it was made from A's backup is the same as A's; the user says it is B's own.
        if (!again)
            head.prompts.will_answer(Answer::No, "jsou stejné");
        ASSERT_TRUE(zatridit(kh, folder, false)) << told();
        EXPECT_EQ(kh.table(FAKTURY::table).find(FAKTURY::ID, of_a[FAKTURY::ID])->value(FAKTURY::ZBYFA),
                  Value(of_a[FAKTURY::ZBYFA]))
            << "the first branch's invoice is not paid by the second's payment\n"
            << told();
        // The second branch's invoice is looked for by kind and number under another identity. One
        // row means that it was neither merged into the first branch's nor taken twice.
        const std::vector<Row> of_b = kh.table(FAKTURY::table).rows([&](const Row& row) {
            return row[FAKTURY::SBOFA] == invoice[FAKTURY::SBOFA] && row[FAKTURY::DRUFA] == invoice[FAKTURY::DRUFA] &&
                   row[FAKTURY::ID] != invoice[FAKTURY::ID];
        });
        ASSERT_EQ(of_b.size(), 1u) << told();
        EXPECT_EQ(of_b.front()[FAKTURY::AD1FA], invoice[FAKTURY::AD1FA]);
        EXPECT_EQ(of_b.front()[FAKTURY::ZBYFA], 0) << "paid by its own branch's receipt";
        EXPECT_FALSE(kh.table(HLAKNIF::table).find_all(HLAKNIF::DID, of_b.front()[FAKTURY::ID]).empty())
            << "with its posting";
        EXPECT_EQ(head.prompts.has_shown("pod novým ID"), !again) << told();
        if (!again)
            EXPECT_TRUE(head.prompts.has_shown("faktura " + invoice[FAKTURY::DRUFA] + "-" +
                                               QString::number(invoice[FAKTURY::SBOFA])))
                << told();
        // The two branches' invoices differ, at least in what is open. That must not be reported
        // as a change of one invoice, as they are two.
        EXPECT_FALSE(head.prompts.has_shown("Některé faktury byly změněny")) << told();
        EXPECT_TRUE(books_are_true(kh));
        kh.session().close_all();
        head.prompts.take_texts();
    }
}

INSTANTIATE_TEST_SUITE_P(Partners, TwoBranches, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             // Names made by the lambda may hold only letters, digits and
                             // underscores, and the two must differ.
                             return info.param ? "AnotherPartner" : "ThePartner";
                         });

TEST_F(TransferTest, AnOffsetDeletedAtTheBranchLetsGoOfItsInvoicesHereAndIsToldSo) {
    offset_between(branch.kh, 23, 24, 9'680);
    const QString id = branch.kh.table(ZAPOCTY::table).first()->value(ZAPOCTY::ID).to_text();
    ASSERT_TRUE(zatridit(head.kh, fetched_package(), false)) << told();
    // Both invoices of the offset, one of each partner, carry its identity after the first merge.
    // These are the links that the second has to clear.
    ASSERT_EQ(head.kh.table(FAKTURY::table).find_all(FAKTURY::ID_ZAPOC, id).size(), 2u);
    head.station.database().close_all();
    branch.prompts.will_answer(Answer::Yes, "Vymazat zápočet");
    // The question about the deletion is asked of the branch's user, so its answer is queued at
    // the branch and not at the head office.
    ASSERT_TRUE(smazat_zapocet(branch.kh, id));

    ASSERT_TRUE(zatridit(head.kh, fetched_package(), false)) << told();
    // An invoice that still named the deleted offset would stay reserved for it and couldn't be
    // offered for another.
    EXPECT_TRUE(head.kh.table(FAKTURY::table).find_all(FAKTURY::ID_ZAPOC, id).empty()) << told();
    EXPECT_TRUE(head.prompts.has_shown("Zápočet 1")) << told();
    EXPECT_TRUE(head.prompts.has_shown("byl na pobočce smazán")) << told();
    EXPECT_TRUE(head.prompts.has_shown("OF-")) << "names the invoices let go\n" << told();
    EXPECT_FALSE(head.prompts.has_shown("nový zaúčtovaný zápočet")) << told();
    EXPECT_TRUE(books_are_true(head.kh));
}

TEST_F(TransferTest, MovementsOfAPeriodClosedHereComeLockedAndNamedAndThoseOfAnotherYearAreRefused) {
    // The document must have journal lines, since the test moves their period and later looks at
    // their lock.
    const Row cash = *branch.kh.table(POKLADNA::table).first([&](const Row& row) {
        return row[POKLADNA::IDH].isEmpty() &&
               !branch.kh.table(HLAKNIF::table).find_all(HLAKNIF::DID, row[POKLADNA::ID]).empty();
    });
    const QString named = "pokladní doklad " + cash[POKLADNA::OZNPO] + "-" + QString::number(cash[POKLADNA::CVUPO]);
    // Closes the cash desks up to December 2014 at the head office, so every cash posting of the
    // sample's year falls into a closed period.
    head.kh.save_only_row(DOD::table, head.kh.dod().set(DOD::DOBDZP, 201412));
    head.station.database().close_all();
    {
        // Another year first: nothing is taken.
        Database other_program(branch.kh.paths());
        // Written through a separate session, past the branch's own checks, because the period of
        // a posting is set apart from the period of its document.
        DataSession session(other_program);
        Table& lines = session.open("HLAKNIF", branch.kh.station().path_of(HLAKNIF::table));
        for (Row& line : lines.find_all(HLAKNIF::DID, cash[POKLADNA::ID]))
            lines.update(line.set(HLAKNIF::OBDOBI, 201501));
    }
    EXPECT_FALSE(zatridit(head.kh, fetched_package(), false));
    const QString shown = head.prompts.last_text();
    for (const QString& part : {QString("jiném hospodářském roce"), named + " (2015/01)"})
        EXPECT_TRUE(shown.contains(part)) << part.toStdString() << "\n" << told();
    EXPECT_FALSE(names_an_identity(shown)) << told();
    EXPECT_EQ(head.kh.table(POKLADNA::table).count(), 0);

    {
        Database other_program(branch.kh.paths());
        DataSession session(other_program);
        Table& lines = session.open("HLAKNIF", branch.kh.station().path_of(HLAKNIF::table));
        // Puts the lines back into the document's own period, which undoes the change above, so
        // the next package is refused for nothing and meets only the closed period.
        for (Row& line : lines.find_all(HLAKNIF::DID, cash[POKLADNA::ID]))
            lines.update(line.set(HLAKNIF::OBDOBI, cash[POKLADNA::OBDPO]));
    }
    head.prompts.take_texts();
    ASSERT_TRUE(zatridit(head.kh, fetched_package(), false)) << told();
    const std::vector<Row> lines = head.kh.table(HLAKNIF::table).find_all(HLAKNIF::DID, cash[POKLADNA::ID]);
    ASSERT_FALSE(lines.empty());
    // The lines come in although their period is closed, and are locked like the others in it.
    // Refusing them would keep the branch's documents out for good.
    for (const Row& line : lines)
        EXPECT_TRUE(line[HLAKNIF::ZAMK]) << "the closed period stays locked";
    // A bank line serves as the counterpart: only the cash desks were closed, so it must come
    // unlocked.
    const auto bank_line =
        head.kh.table(HLAKNIF::table).first([](const Row& line) { return line[HLAKNIF::DTYP] == "BA"; });
    ASSERT_TRUE(bank_line);
    EXPECT_FALSE((*bank_line)[HLAKNIF::ZAMK]) << "the bank's periods are open";
    EXPECT_TRUE(head.prompts.has_shown("uzavřeno")) << told();
    // The picture "9999/99" writes the period 201401 as 2014/01.
    EXPECT_TRUE(head.prompts.has_shown(named + " (" + format(cash[POKLADNA::OBDPO], "9999/99") + ")")) << told();
    // The merge works in a closed period without moving the date to which it is closed.
    EXPECT_EQ(head.kh.dod()[DOD::DOBDZP], 201412);
    EXPECT_TRUE(books_are_true(head.kh));
}

/// A desk of the head office's own, which takes nothing from the branch.
void own_desk(Kh& kh) {
    Table& desks = kh.table(POKL::table);
    // Copies P1, so the new desk has all its settings, then gives it the code P9, no import and
    // zero balances. P1 must exist, and the caller closes the database where the next step needs
    // it.
    Row desk = *desks.find(POKL::DRUPO, "P1");
    desks.append(desk.set(POKL::DRUPO, "P9").set(POKL::IMP_ANO, false).set(POKL::ZUSTPO, 0).set(POKL::ZUSTMPO, 0));
}

/// What the head office paid of an invoice meanwhile, and how the branch, which could not know, paid it.
struct PaidMeanwhile {
    const char* what;
    Decimal paid_here;
    /// The branch's offset of this amount, or else a cash receipt of all that the invoice has open there.
    Decimal offset;
    // A part of the message that the head office's user must see: either what was still open or
    // that nothing was.
    const char* told;
    /// Whether the head office has closed the cash desks' January before the branch's payment arrives.
    bool closed = false;
};

void PrintTo(const PaidMeanwhile& paid, std::ostream* out) {
    *out << paid.what;
}

class InvoicePaidMeanwhile : public TransferTest, public testing::WithParamInterface<PaidMeanwhile> {};

TEST_P(InvoicePaidMeanwhile, IsPaidOnlyWhatItHasOpenAndTheRestStaysOnThePayment) {
    const PaidMeanwhile& paid = GetParam();
    ASSERT_TRUE(zatridit(head.kh, fetched_package(), false)) << told();
    // Reads the invoice from the table each time, so the checks before and after the merge don't
    // compare with an old copy.
    const auto invoice_here = [&] { return *head.kh.table(FAKTURY::table).find(FAKTURY::CISFA, qint64(2014002)); };
    ASSERT_EQ(invoice_here()[FAKTURY::ZBYFA], 18'150);

    auto dialogs = std::make_shared<ScriptedPostingDialogs>();
    // Decides in advance what a user would be asked when a payment and an invoice differ: the rest
    // stays open on the invoice. Without it the partial payments below would have no answer.
    dialogs->decide_difference = [](PlaFa& pairing) { pairing.choose(PlaFa::Volba::LeaveOnInvoice); };
    head.station.plug<PostingDialogs>(dialogs);
    own_desk(head.kh);
    Pokladna own(head.kh);
    fill_cash(own, 20, "Odběratel", paid.paid_here);
    // The head office pays at its own desk P9, so the number of its receipt can't collide with the
    // branch's documents in P1.
    own.set(POKLADNA::OZNPO, "P9");
    ASSERT_TRUE(own.sparovat(invoice_here())) << told();
    // With 5,445 paid here, 18,150 - 5,445 = 12,705 is left for the branch's payment.
    const Decimal open = 18'150 - paid.paid_here;
    ASSERT_EQ(invoice_here()[FAKTURY::ZBYFA], open);
    head.station.database().close_all();

    const Row invoice = *branch.kh.table(FAKTURY::table).find(FAKTURY::CISFA, qint64(2014002));
    Decimal branch_paid = paid.offset;
    // An offset of zero stands for the cash cases, in which the branch pays its whole remainder,
    // as it knows nothing of the payment made at the head office.
    if (paid.offset.is_zero()) {
        branch_paid = invoice[FAKTURY::ZBYFA];
        pay_in_cash(branch.kh, invoice, 21);
    } else {
        offset_between(branch.kh, 23, 24, paid.offset);
        // The offset has to be booked at the branch, since only a booked one pays its invoices; a
        // mere agreement would leave the remainder as it is.
        auto booking =
            prepare_booking(branch.kh, branch.kh.table(ZAPOCTY::table).first()->value(ZAPOCTY::ID).to_text());
        ASSERT_TRUE(booking);
        ASSERT_TRUE(zauctovat_zapocet(branch.kh, confirm_booking(branch.kh, *booking), *booking));
    }
    if (paid.closed) {
        // Closes January for the cash desks just before the package is merged, so the rest left on
        // the receipt lies in a period where the user can't pair it at once.
        head.kh.save_only_row(DOD::table, head.kh.dod().set(DOD::DOBDZP, 201401));
        head.station.database().close_all();
    }
    head.prompts.take_texts();
    ASSERT_TRUE(zatridit(head.kh, fetched_package(), false)) << told();

    // The invoice is paid up to what is open and no further. With 12,705 open and 18,150 from the
    // branch, 12,705 is used and 5,445 stays over; with 2,000 open and an offset of 5,000, it is
    // 2,000 and 3,000.
    const Decimal taken = std::min(open, branch_paid);
    EXPECT_EQ(invoice_here()[FAKTURY::ZBYFA], open - taken) << told();
    EXPECT_TRUE(head.prompts.has_shown(paid.told)) << told();
    EXPECT_TRUE(head.prompts.has_shown("Faktura OF-" + QString::number(invoice[FAKTURY::SBOFA]))) << told();
    EXPECT_TRUE(head.prompts.has_shown(format(branch_paid - taken, "999 999 999.99").trimmed() + " Kč")) << told();
    if (paid.offset.is_zero()) {
        // The receipt is found by its desk and day, because the branch gave it its number and the
        // test didn't keep it.
        const Row receipt = *head.kh.table(POKLADNA::table).first([](const Row& row) {
            return row[POKLADNA::OZNPO] == "P1" && row[POKLADNA::DATPO] == Date(2014, 1, 21);
        });
        EXPECT_EQ(receipt[POKLADNA::ZBYPO], branch_paid - taken) << "the rest stays on the payment, unpaired";
        // The payment as the user finds it in its desk.
        EXPECT_TRUE(head.prompts.has_shown("pokladní doklad P1-" + QString::number(receipt[POKLADNA::CVUPO]) + " (" +
                                           invoice[FAKTURY::AD1FA].trimmed() + ", 21.01.2014)"))
            << told();
    } else {
        EXPECT_TRUE(head.prompts.has_shown("zápočet 1 (")) << told();
    }
    // The advice to unlock the cash journal must appear exactly when the period is closed; in an
    // open one it would send the user on a needless errand.
    EXPECT_EQ(head.prompts.has_shown("Odemčení / uzamčení položek odemknete deník Pokladny od období 2014/01"),
              paid.closed)
        << told();
    EXPECT_TRUE(books_are_true(head.kh));

    // Sent again, the payment taken here for a part is no change of it.
    head.prompts.take_texts();
    // The copy here differs from the branch's document, as less of it is paired. The merge must
    // remember that it did this itself and not report it as the branch's change.
    ASSERT_TRUE(zatridit(head.kh, fetched_package(), false)) << told();
    EXPECT_FALSE(head.prompts.has_shown("byly změněny")) << told();
}

// 5,445 is 30 % of 18,150 and leaves 12,705; 18,150 leaves nothing; 16,150 leaves 2,000, less than
// the offset of 5,000. The last case repeats the first in a closed period.
INSTANTIATE_TEST_SUITE_P(
    Payments, InvoicePaidMeanwhile,
    testing::Values(
        PaidMeanwhile{"a cash receipt after 30 % here", 5'445, 0, "měla k úhradě už jen 12 705,00 Kč"},
        PaidMeanwhile{"a cash receipt after all of it here", 18'150, 0, "už nemá nic k úhradě"},
        PaidMeanwhile{"an offset after all of it here", 18'150, 5'000, "už nemá nic k úhradě"},
        PaidMeanwhile{"an offset of more than is open here", 16'150, 5'000, "měla k úhradě už jen 2 000,00 Kč"},
        PaidMeanwhile{"a cash receipt of a period closed here", 5'445, 0, "měla k úhradě už jen 12 705,00 Kč", true}),
    [](const testing::TestParamInfo<PaidMeanwhile>& info) { return std::to_string(info.index); });

TEST_F(TransferTest, APackageNamesItsInstallationAndUnitAndOneThatNamesNoneReadablyIsRefused) {
    const auto sender_in = [this](const QString& folder) { return package_sender(head.kh, folder); };
    // Each call of fetched_package unpacks into the same folder, so what the first package says is
    // kept here as a value before the second one replaces it.
    const auto first = sender_in(fetched_package());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->unit, "DATA");
    EXPECT_EQ(first->unit_identity.size(), 32);
    const QString folder = fetched_package();
    const auto second = sender_in(folder);
    ASSERT_TRUE(second);
    // The key is what the head office remembers a sender by. If it changed between two packages,
    // the second would look like that of another branch.
    EXPECT_EQ(second->key(), first->key()) << "an installation and its unit keep their identities";

    // A package of an earlier version names the unit by its folder alone; what the head office took from it is that
    // unit's, and is known by the unit's identity once the unit sends again.
    write_file(folder + "/" + transfer_sender,
               "Instalace: " + first->installation.toLatin1() + "\r\nJednotka: DATA\r\n");
    ASSERT_TRUE(QFile::remove(folder + "/" + unit_identity_file));
    // Without the file with the unit's identity, the key can only be made from the installation
    // and the folder, as folder_key does.
    EXPECT_EQ(sender_in(folder)->key(), first->folder_key());
    ASSERT_TRUE(zatridit(head.kh, folder, false)) << told();
    const int documents = head.kh.table(POKLADNA::table).count();
    head.station.database().close_all();
    head.prompts.take_texts();
    const auto again = zatridit(head.kh, fetched_package(), false);
    ASSERT_TRUE(again) << told();
    // The package names its unit by identity again, while the memory knows it by folder. All zeros
    // show that the two were recognised as one sender.
    EXPECT_EQ(again->cash + again->bank + again->received + again->issued + again->other, 0) << told();
    const std::vector<Row> memory = head.kh.table(IMP_ID::table).rows();
    ASSERT_FALSE(memory.empty());
    // The merge that took nothing still rewrote the memory: every row now bears the new key, so
    // the unit could move its folder afterwards without being lost.
    EXPECT_TRUE(std::ranges::all_of(memory, [&](const Row& row) { return row[IMP_ID::ODESILATEL] == first->key(); }));
    head.station.database().close_all();

    TestInstallation other;
    use_ftp(other, server, {});
    const QString others = fetched_package(other);
    const auto another = sender_in(others);
    ASSERT_TRUE(another);
    // A fresh installation must name itself differently, as otherwise the packages of the two
    // couldn't be told apart.
    EXPECT_NE(another->installation, first->installation);
    // The text after "Instalace:" isn't an installation's identity, so the sender can't be made
    // out. The package is refused, because documents taken without a sender couldn't be recognised
    // later.
    write_file(others + "/" + transfer_sender, "Instalace: pobočka Tábor\r\n");
    EXPECT_FALSE(zatridit(head.kh, others, false));
    EXPECT_TRUE(head.prompts.last_text().contains("neuvádí, z které instalace a jednotky záloha je")) << told();
    EXPECT_EQ(head.kh.table(POKLADNA::table).count(), documents);
}

/// An other document of the kind MZ, of this identity, number, day and note.
void internal_document(Kh& kh, const QString& id, qint64 number, int day, const QString& note) {
    Table& documents = kh.table(IDOKLADY::table);
    // Written straight into the table, without a book line and without moving the counter of the
    // kind; next_other_document does the latter. The session is closed at the end, so the caller
    // has no table left open.
    documents.append(documents.blank()
                         .set(IDOKLADY::ID, id)
                         .set(IDOKLADY::DRUH, "MZ")
                         .set(IDOKLADY::DOKLAD, number)
                         .set(IDOKLADY::OBDOBI, 201401)
                         .set(IDOKLADY::DAT, Date(2014, 1, day))
                         .set(IDOKLADY::POZN, note));
    kh.session().close_all();
}

TEST_F(TransferTest, TheHeadOfficesOwnOtherDocumentOfABranchDocumentsIdentityKeepsItsNote) {
    // The head office's MZ-900 bears the identity of the branch's MZ-900, and then of another of its documents, whose
    // number is also that of another own document here; the first before anything was taken, the second after.
    for (const qint64 theirs : {900, 3}) {
        // A new identity is drawn at the branch for each round and used on both sides, so the head
        // office's document and the branch's clash by identity every time.
        const QString id = branch.kh.new_id(IdKind::OtherDocument);
        internal_document(head.kh, id, 900, 31, "Mzdy ústředí " + QString::number(theirs));
        // In the second round the number 3 is taken as well, by a document under yet another
        // identity, so the branch's can be confused with one document by identity and with another
        // by number.
        if (theirs != 900)
            internal_document(head.kh, "I_ZZZZZZZZ1", theirs, 20, "Odpisy ústředí");
        internal_document(branch.kh, id, theirs, 15, "Mzdy pobočky");
        const QString folder = fetched_package();
        // Merged twice, because the first merge has to keep the notes here and the second has to
        // find the copy again without touching them.
        for (const bool again : {false, true}) {
            ASSERT_TRUE(zatridit(head.kh, folder, false)) << told();
            EXPECT_EQ(head.kh.table(IDOKLADY::table).find(IDOKLADY::ID, id)->value(IDOKLADY::POZN),
                      Value("Mzdy ústředí " + QString::number(theirs)))
                << theirs << again << "\n"
                << told();
            if (theirs != 900)
                EXPECT_EQ(head.kh.table(IDOKLADY::table).find(IDOKLADY::ID, "I_ZZZZZZZZ1")->value(IDOKLADY::POZN),
                          Value("Odpisy ústředí"))
                    << again << "\n"
                    << told();
            // The copy is sought by note and number, since its identity is new. More than one
            // would mean that the repeated merge took the document again.
            const std::vector<Row> copies = head.kh.table(IDOKLADY::table).rows([&](const Row& row) {
                return row[IDOKLADY::POZN].trimmed() == "Mzdy pobočky" && row[IDOKLADY::DOKLAD] == theirs;
            });
            EXPECT_EQ(copies.size(), 1u) << theirs << again << "\n" << told();
            EXPECT_TRUE(books_are_true(head.kh));
            head.station.database().close_all();
            head.prompts.take_texts();
        }
    }
}

/// The installations that send to the head office in a sequence: the branch A of the fixture, a branch B made from the
/// same backup that keeps its desk P2 and account B2, and a branch C that keeps only invoices.
enum class Who { A, B, C };

class BranchSequence;

/// What happens at a branch, or at the head office, before the branch's package is merged. A step whose package is
/// refused names a part of the refusal and what the head office then does, before the same package is merged again.
struct Step {
    // Chooses the installation whose package the step sends; BranchSequence::at makes B and C when
    // they are first needed.
    Who who;
    std::function<void(BranchSequence&)> act = {};
    // Null when the package is expected to be taken. Otherwise mend must be given too, as it is
    // called without a check.
    const char* refused = nullptr;
    std::function<void(BranchSequence&)> mend = {};
};

struct Sequence {
    const char* what;
    std::vector<Step> steps;
};

void PrintTo(const Sequence& sequence, std::ostream* out) {
    *out << sequence.what;
}

/// Each document as the user tells it apart, with what it has open; those of the identities left out aside.
std::multiset<QString> signatures(Kh& kh, const std::set<QString>& left_out = {}) {
    // Builds one text per document from its table and trimmed fields, leaving out the identity, so
    // a document taken under a new one still compares equal. A multiset keeps the number of equal
    // documents, so one taken twice shows as an extra entry.
    std::multiset<QString> found;
    const auto add = [&](const TableDeclaration& table, std::initializer_list<const char*> fields) {
        kh.table(table).scan([&](const Row& row) {
            // Leaves a document out by its identity in the installation at hand, which lets a
            // caller set aside what both offices had from the start.
            if (left_out.contains(row.value("ID").to_text()))
                return;
            QString text = table.alias;
            for (const char* field : fields)
                text += '|' + row.value(field).to_text().trimmed();
            found.insert(text);
        });
    };
    // The remainders of cash documents and invoices are among the fields, so a payment that
    // reached the wrong invoice shows up even when all documents are there. Bank items are
    // compared by number, date and amount.
    add(POKLADNA::table, {"OZNPO", "CVUPO", "DATPO", "NAZPO", "CASPOP", "CASPOV", "CASPOPM", "ZBYPO"});
    add(PLATBY::table, {"BANPL", "CVUPL", "DATPL", "CASPL"});
    add(FAKTURY::table, {"SMEFA", "DRUFA", "SBOFA", "AD1FA", "CASFA", "ZBYFA"});
    return found;
}

class BranchSequence : public TransferTest, public testing::WithParamInterface<Sequence> {
public:
    BranchSequence() {
        // The same dialogs serve every installation, as the pointer is shared; the decision set
        // below therefore holds for those plugged in before it and for B and C, which come later.
        for (TestInstallation* installation : {&branch, &head})
            installation->station.plug<PostingDialogs>(dialogs);
        dialogs->decide_difference = [](PlaFa& pairing) { pairing.choose(PlaFa::Volba::LeaveOnInvoice); };
    }

    // A already exists, the others are made on first use and kept for the rest of the sequence, so
    // a branch that a sequence doesn't mention costs nothing.
    TestInstallation& at(Who who) {
        if (who == Who::A)
            return branch;
        std::unique_ptr<TestInstallation>& made = who == Who::B ? b : c;
        if (!made) {
            made = std::make_unique<TestInstallation>();
            // Only B gets the sample firm with A's identities. C begins as an empty installation,
            // which invoices_only fills.
            if (who == Who::B)
                second_branch(*made, branch, head.kh);
            made->station.plug<PostingDialogs>(dialogs);
            use_ftp(*made, server, {});
            made->station.database().close_all();
            // second_branch wrote new registers at the head office, so its database is closed as
            // well.
            head.station.database().close_all();
        }
        return *made;
    }

    /// The head office's desk or account of that code, made like P1 or B1, and the branch's too unless it has it.
    void new_register(TestInstallation& at_branch, const TableDeclaration& registers, const char* code,
                      const std::function<void(Row&)>& change = {}) {
        // The table is recognised by the address of its declaration, and this decides the column
        // of the code and the row to copy.
        const bool desk = &registers == &POKL::table;
        const char* field = desk ? "DRUPO" : "DRUUC";
        // The register is needed on both sides: the branch keeps documents in it, and the head
        // office must know it to take them. Import is allowed only on the head office's side.
        for (TestInstallation* installation : {&at_branch, &head}) {
            Table& table = installation->kh.table(registers);
            Row row = *table.first(
                [&](const Row& row) { return row.value(field).to_text().trimmed() == (desk ? "P1" : "B1"); });
            row.set_value(field, Value(QString(code))).set_value("IMP_ANO", Value(installation == &head));
            // The copied row carries the balances of P1 or B1, and for an account also CISUC. A
            // new register has to begin without them, or its balance wouldn't agree with its empty
            // list of documents.
            for (const char* cleared : desk ? std::vector<const char*>{"ZUSTPO", "ZUSTMPO"}
                                            : std::vector<const char*>{"ZUSTUC", "ZUSTMUC", "CISUC"})
                row.set_value(cleared, {});
            if (change)
                change(row);
            table.append(row);
        }
        head.station.database().close_all();
    }

    /// Pays this much of the branch's issued invoice OF-2014002 in cash at the desk, or by bank at the account.
    void pay(TestInstallation& at_branch, const QString& code, const Decimal& amount, int day) {
        // The invoice is read afresh for each payment, so a second one starts from what the first
        // left open.
        Kh& kh = at_branch.kh;
        const Row invoice = *kh.table(FAKTURY::table).find(FAKTURY::CISFA, qint64(2014002));
        // The first letter of the code decides between cash and bank, so codes of desks must begin
        // with "P", like P1, P3 and PE.
        if (code.startsWith('P')) {
            Pokladna document(kh);
            fill_cash(document, day, invoice[FAKTURY::AD1FA], amount);
            document.set(POKLADNA::OZNPO, code);
            ASSERT_TRUE(document.sparovat(invoice)) << at_branch.prompts.texts().join("\n").toStdString();
        } else {
            Banka item(kh);
            // Puts the item on the statement 2 of its account.
            item.cvupl3 = 2;
            item.set(PLATBY::BANPL, code)
                .set(PLATBY::DATPL, Date(2014, 1, day))
                .set(PLATBY::ADRPL, invoice[FAKTURY::AD1FA])
                .set(PLATBY::CASPL, amount);
            ASSERT_TRUE(item.sparovat(invoice)) << at_branch.prompts.texts().join("\n").toStdString();
        }
        at_branch.station.database().close_all();
    }

    /// Whether the head office holds each document of every branch merged so far once, with what it has open there.
    void holds_every_branch(const QString& step) {
        std::multiset<QString> expected;
        // The expected state is the sum of what the merged branches hold at this moment, read from
        // their own books. It is right because a step changes only the branch whose package
        // follows.
        for (TestInstallation* sent : sent_) {
            const std::multiset<QString> theirs = signatures(sent->kh);
            expected.insert(theirs.begin(), theirs.end());
            sent->station.database().close_all();
        }
        const std::multiset<QString> here = signatures(head.kh);
        std::vector<QString> missing;
        std::vector<QString> more;
        // Both directions are computed, so a failure shows what is missing and what is too much.
        // The algorithm needs sorted input, which a multiset gives.
        std::ranges::set_difference(expected, here, std::back_inserter(missing));
        std::ranges::set_difference(here, expected, std::back_inserter(more));
        EXPECT_TRUE(missing.empty() && more.empty())
            << step.toStdString()
            << "\nnot here: " << QStringList(missing.begin(), missing.end()).join("\n").toStdString()
            << "\nonly here: " << QStringList(more.begin(), more.end()).join("\n").toStdString() << "\n"
            << told();
        EXPECT_TRUE(books_are_true(head.kh)) << step.toStdString();
        head.station.database().close_all();
    }

    std::unique_ptr<TestInstallation> b;
    std::unique_ptr<TestInstallation> c;
    std::shared_ptr<ScriptedPostingDialogs> dialogs = std::make_shared<ScriptedPostingDialogs>();
    // The branches whose packages were merged, each once and in the order of their first package.
    // A branch not in it yet is asked about, and its documents aren't expected.
    std::vector<TestInstallation*> sent_;
};

TEST_P(BranchSequence, TakesEachPackageWholeAndOnce) {
    int number = 0;
    for (const Step& step : GetParam().steps) {
        const QString named = "step " + QString::number(++number);
        // Comes before the action, because making B or C also prepares the head office's registers
        // for it.
        TestInstallation& from = at(step.who);
        if (step.act)
            step.act(*this);
        const QString folder = fetched_package(from);
        // B is made from A's backup: what it holds from before is the same as A's, and the user says it is B's own.
        if (&from == b.get() && std::ranges::find(sent_, &from) == sent_.end())
            head.prompts.will_answer(Answer::No, "jsou stejné");
        auto counts = zatridit(head.kh, folder, false);
        // A refused package is merged again from the same folder after the mending, so the test
        // also shows that the refusal left both the package and the head office fit for another
        // try.
        if (step.refused) {
            ASSERT_FALSE(counts) << named.toStdString() << "\n" << told();
            EXPECT_TRUE(head.prompts.last_text().contains(QString::fromUtf8(step.refused)))
                << named.toStdString() << "\n"
                << told();
            head.station.database().close_all();
            step.mend(*this);
            head.prompts.take_texts();
            counts = zatridit(head.kh, folder, false);
        }
        ASSERT_TRUE(counts) << named.toStdString() << "\n" << told();
        // Added only after a merge that succeeded, so holds_every_branch expects the documents of
        // this branch from now on.
        if (std::ranges::find(sent_, &from) == sent_.end())
            sent_.push_back(&from);
        holds_every_branch(named);
        head.prompts.take_texts();
    }
}

/// The firm of `other` named as the head office's is.
void same_firm(TestInstallation& other, Kh& head) {
    // The merge refuses a package whose firm has another name or number, so the name, DICO and
    // DDIC are copied from the head office before the branch makes its documents.
    const Row firm = head.dod();
    other.change_firm(
        other.kh.dod().set(DOD::DNA1, firm[DOD::DNA1]).set(DOD::DICO, firm[DOD::DICO]).set(DOD::DDIC, firm[DOD::DDIC]));
    head.session().close_all();
    other.station.database().close_all();
}

/// Only invoices, one of them under the identity and number of A's OF-2014002, and the desk P1 and account B1 of a new
/// installation left unused.
void invoices_only(BranchSequence& test) {
    Kh& kh = test.at(Who::C).kh;
    same_firm(test.at(Who::C), test.head.kh);
    sample_firm_code_lists(test.at(Who::C));
    const Row of_a = *test.branch.kh.table(FAKTURY::table).find(FAKTURY::CISFA, qint64(2014002));
    test.branch.station.database().close_all();
    QStringList made;
    for (const auto& [name, amount] :
         {std::pair{"Kovárna Malý", 1'000}, std::pair{"Pila Horák", 3'000}, std::pair{"Truhlářství Bílý", 2'000}}) {
        // Three invoices are made and posted as a user would do it, for 1,000, 3,000 and 2,000,
        // and their identities are kept in that order, so made[1] is the one to be changed.
        Faktura invoice(kh);
        invoice.nova("O");
        invoice.set(FAKTURY::DRUFA, "OF")
            .set(FAKTURY::AD1FA, name)
            .set(FAKTURY::CASFA, Decimal(amount))
            .set(FAKTURY::CASFA0, Decimal(amount))
            .set(FAKTURY::DATFA, Date(2014, 1, 20));
        ASSERT_TRUE(invoice.uctovat() && invoice.book(zamkni_hkf(kh, {Book::Invoices})));
        made << invoice.id();
    }
    // The second one bears A's identity and number.
    Table& invoices = kh.table(FAKTURY::table);
    Row second = *invoices.find(FAKTURY::ID, made[1]);
    // Invoice and journal are changed separately, so between this line and the end of the loop the
    // postings still name the old identity; the check of the books afterwards confirms that no
    // reference was missed.
    invoices.update(second.set(FAKTURY::ID, of_a[FAKTURY::ID]).set(FAKTURY::SBOFA, of_a[FAKTURY::SBOFA]));
    Table& lines = kh.table(HLAKNIF::table);
    for (Row& line : lines.rows())
        for (const auto& field : {HLAKNIF::DID, HLAKNIF::SID})
            if (line[field] == made[1])
                lines.update(line.set(field, of_a[FAKTURY::ID]));
    ASSERT_TRUE(books_are_true(kh));
    kh.session().close_all();
}

/// What the head office's user does as the refusal says: the desk P1 and the account B1 take nothing from C.
void switch_off_p1_b1(BranchSequence& test, bool importable) {
    Kh& kh = test.head.kh;
    for (const auto& [registers, field, code] :
         {std::tuple{&POKL::table, "DRUPO", "P1"}, std::tuple{&UCTYB::table, "DRUUC", "B1"}}) {
        // Works both ways: a sequence switches the two registers off to let C's package in and on
        // again before A sends cash. They are set through the column's name, as the two tables
        // share no declaration.
        Table& table = kh.table(*registers);
        Row row = *table.first([&](const Row& row) { return row.value(field).to_text().trimmed() == code; });
        table.update(row.set_value("IMP_ANO", Value(importable)));
    }
    kh.session().close_all();
}

/// The head office's memory as a merge of before the senders were remembered left it.
void older_memory(BranchSequence& test) {
    Kh& kh = test.head.kh;
    kh.session().close_all();
    Database other_program(kh.paths());
    DataSession session(other_program);
    // Changing the columns needs the table to itself, so the session is closed first and the table
    // opened exclusively.
    Table& memory = session.open("IMP_ID", kh.station().path_of(IMP_ID::table), {.exclusive = true});
    const AnyField older[] = {IMP_ID::TABULKA, IMP_ID::ID_POB, IMP_ID::ID};
    // Keeps three columns and drops the one that names the sender. The rows stay, so the next
    // merge meets memories that don't say whose they are.
    memory.restructure(Schema::make(older));
    // The memory must hold something, or its conversion wouldn't be tested; and the column must
    // really be gone.
    ASSERT_GT(memory.count(), 0);
    ASSERT_FALSE(memory.blank().has_field(IMP_ID::ODESILATEL));
}

void pay(BranchSequence& test, Who who, const char* code, int amount, int day) {
    test.pay(test.at(who), code, Decimal(amount), day);
}

// In each sequence the first step brings A's books, and every later one adds a little and is
// merged at once. Cash and bank alternate, so a package may bring a new document in one register
// and none in another, and the head office may not take the quiet register for a sign of an older
// package.
INSTANTIATE_TEST_SUITE_P(
    Packages, BranchSequence,
    testing::Values(Sequence{"cash only, then bank only",
                             {{Who::A},
                              {Who::A, [](BranchSequence& t) { pay(t, Who::A, "P1", 1'000, 21); }},
                              {Who::A, [](BranchSequence& t) { pay(t, Who::A, "B1", 2'000, 22); }}}},
                    Sequence{"a new desk",
                             {{Who::A},
                              {Who::A,
                               [](BranchSequence& t) {
                                   // The register is made on both sides before it is used, and the
                                   // next step goes back to P1, so the desks must be followed each
                                   // by itself.
                                   t.new_register(t.branch, POKL::table, "P3");
                                   pay(t, Who::A, "P3", 500, 21);
                               }},
                              {Who::A, [](BranchSequence& t) { pay(t, Who::A, "P1", 300, 22); }}}},
                    Sequence{"a new account",
                             {{Who::A},
                              {Who::A,
                               [](BranchSequence& t) {
                                   t.new_register(t.branch, UCTYB::table, "B3");
                                   pay(t, Who::A, "B3", 700, 21);
                               }},
                              {Who::A, [](BranchSequence& t) { pay(t, Who::A, "B1", 400, 22); }}}},
                    Sequence{"the euro desk first",
                             {{Who::A},
                              {Who::A,
                               [](BranchSequence& t) {
                                   // A desk in euros keeps its amounts in two currencies, so the
                                   // row copied from the crown desk is changed before it is
                                   // stored.
                                   t.new_register(t.branch, POKL::table, "PE", [](Row& desk) {
                                       desk.set(POKL::CIZMPO, true).set(POKL::MENAPO, "EUR");
                                   });
                                   Pokladna receipt(t.branch.kh);
                                   // 100 EUR at the rate of 27.425 are 2,742.50 Kč. fill_cash
                                   // writes the crowns into both columns, so the foreign one is
                                   // set to 100 afterwards.
                                   fill_cash(receipt, 21, "Eisenwaren Huber GmbH", Decimal(2'742.5_d));
                                   receipt.set(POKLADNA::OZNPO, "PE")
                                       .set(POKLADNA::CIZMPO, true)
                                       .set(POKLADNA::MENAPO, "EUR")
                                       .set(POKLADNA::KURSPO, 27.425_d)
                                       .set(POKLADNA::CASPOPM, Decimal(100));
                                   ASSERT_TRUE(receipt.uloz()) << t.branch.prompts.texts().join("\n").toStdString();
                                   t.branch.station.database().close_all();
                               }},
                              {Who::A, [](BranchSequence& t) { pay(t, Who::A, "P1", 300, 22); }}}},
                    Sequence{"a branch of only invoices, one under A's identity and number",
                             {{Who::A},
                              {Who::C, invoices_only, "pokladna P1, bankovní účet B1",
                               [](BranchSequence& t) { switch_off_p1_b1(t, false); }},
                              {Who::A,
                               [](BranchSequence& t) {
                                   // A sends cash in this step, so the registers have to be
                                   // allowed again first.
                                   switch_off_p1_b1(t, true);
                                   pay(t, Who::A, "P1", 300, 22);
                               }}}},
                    Sequence{"a memory of the older layout",
                             {{Who::A},
                              {Who::A,
                               [](BranchSequence& t) {
                                   // After the memory has lost its senders, A must still be
                                   // recognised, and B, whose documents bear the same identities,
                                   // must not be taken for A.
                                   older_memory(t);
                                   pay(t, Who::A, "P1", 1'000, 21);
                               }},
                              {Who::B, [](BranchSequence& t) { pay(t, Who::B, "P2", 1'500, 21); }},
                              {Who::A, [](BranchSequence& t) { pay(t, Who::A, "B1", 2'000, 22); }}}},
                    Sequence{"two branches alternating",
                             {{Who::A},
                              {Who::B},
                              {Who::A, [](BranchSequence& t) { pay(t, Who::A, "P1", 1'000, 21); }},
                              {Who::B, [](BranchSequence& t) { pay(t, Who::B, "P2", 1'500, 21); }},
                              {Who::A, [](BranchSequence& t) { pay(t, Who::A, "B1", 2'000, 22); }},
                              {Who::B, [](BranchSequence& t) { pay(t, Who::B, "B2", 700, 22); }}}}),
    [](const testing::TestParamInfo<Sequence>& info) { return std::to_string(info.index); });

/// Every document as the user tells it apart: cash, bank and invoices with what they have open, other documents with
/// their notes, and offsets with their partners.
std::multiset<QString> documents_of(Kh& kh, const std::set<QString>& left_out = {}) {
    // Starts from signatures and adds the other documents and offsets in the same form. The
    // session is closed at the end, so a call between two merges leaves no table open.
    std::multiset<QString> found = signatures(kh, left_out);
    const auto add = [&](const TableDeclaration& table, std::initializer_list<const char*> fields) {
        kh.table(table).scan([&](const Row& row) {
            if (left_out.contains(row.value("ID").to_text()))
                return;
            QString text = table.alias;
            for (const char* field : fields)
                text += '|' + row.value(field).to_text().trimmed();
            found.insert(text);
        });
    };
    add(IDOKLADY::table, {"DRUH", "DOKLAD", "DAT", "OBRAT", "POZN"});
    // Offsets are told apart by number, date and the first partner's number and name; an offset
    // has no remainder of its own.
    add(ZAPOCTY::table, {"ZCISLO", "ZDATUM", "ZCFM1", "ZFNA1"});
    kh.session().close_all();
    return found;
}

std::multiset<QString> operator+(std::multiset<QString> one, const std::multiset<QString>& other) {
    // Adds the numbers of equal entries and doesn't merge them: a document that both sets hold is
    // expected twice.
    one.insert(other.begin(), other.end());
    return one;
}

/// What the two sets do not share, for a failure to show.
std::string difference(const std::multiset<QString>& expected, const std::multiset<QString>& here) {
    std::vector<QString> missing;
    std::vector<QString> more;
    // An entry held twice on one side and once on the other is listed once, as the algorithm
    // counts equal entries.
    std::ranges::set_difference(expected, here, std::back_inserter(missing));
    std::ranges::set_difference(here, expected, std::back_inserter(more));
    return "not here: " + QStringList(missing.begin(), missing.end()).join("; ").toStdString() +
           "\nonly here: " + QStringList(more.begin(), more.end()).join("; ").toStdString();
}

/// A posted issued invoice of the kind OF, as a user makes it.
QString issue_invoice(TestInstallation& at, const QString& name, int amount, int day) {
    Kh& kh = at.kh;
    // Posts the invoice by uctovat and then books it under the lock that zamkni_hkf takes; both
    // must succeed for the invoice to get its place in the journal. The identity is read before
    // the database is closed.
    Faktura invoice(kh);
    invoice.nova("O");
    invoice.set(FAKTURY::DRUFA, "OF")
        .set(FAKTURY::AD1FA, name)
        .set(FAKTURY::CASFA, Decimal(amount))
        .set(FAKTURY::CASFA0, Decimal(amount))
        .set(FAKTURY::DATFA, Date(2014, 1, day));
    EXPECT_TRUE(invoice.uctovat() && invoice.book(zamkni_hkf(kh, {Book::Invoices})))
        << at.prompts.texts().join("|").toStdString();
    const QString id = invoice.id();
    at.station.database().close_all();
    return id;
}

/// A cash receipt at the desk, or a payment of the invoice at the desk or bank account when one is named.
QString pay_at(TestInstallation& at, const QString& code, int amount, int day, const QString& name,
               const QString& invoice_id = {}) {
    Kh& kh = at.kh;
    QString id;
    // With no identity given the payment is stored by itself. An identity that isn't found gives
    // the same, so a caller must pass one that this installation holds.
    const std::optional<Row> invoice =
        invoice_id.isEmpty() ? std::nullopt : kh.table(FAKTURY::table).find(FAKTURY::ID, invoice_id);
    if (code.startsWith('P')) {
        Pokladna document(kh);
        fill_cash(document, day, name, Decimal(amount));
        document.set(POKLADNA::OZNPO, code);
        // sparovat pairs the payment with the invoice and stores it, uloz only stores it; either
        // way the identity can be read from the document afterwards.
        EXPECT_TRUE(invoice ? document.sparovat(*invoice) : document.uloz())
            << at.prompts.texts().join("|").toStdString();
        id = document[POKLADNA::ID];
    } else {
        Banka item(kh);
        item.cvupl3 = 2;
        item.set(PLATBY::BANPL, code)
            .set(PLATBY::DATPL, Date(2014, 1, day))
            .set(PLATBY::ADRPL, name)
            .set(PLATBY::CASPL, Decimal(amount));
        EXPECT_TRUE(invoice ? item.sparovat(*invoice) : item.uloz()) << at.prompts.texts().join("|").toStdString();
        id = item[PLATBY::ID];
    }
    at.station.database().close_all();
    return id;
}

/// The document of that identity bears another one, wherever the installation names it.
void give_identity(Kh& kh, const QString& from, const QString& to) {
    for (const TableDeclaration* table :
         {&POKLADNA::table, &PLATBY::table, &FAKTURY::table, &ZAPOCTY::table, &IDOKLADY::table, &HLAKNIF::table,
          &PLAFA::table, &KNIHA::table, &DANE_ID::table, &ZAPOC_FA::table})
        for (Row& row : kh.table(*table).rows()) {
            bool changed = false;
            // The tables have different columns out of this list, so each is asked for before it
            // is read. A row may name the document in several of them, which is why it is written
            // back once, after all were looked at.
            for (const char* field : {"ID", "IDH", "DID", "SID", "ZIDPL", "ZIDFA", "ID_IDOKL", "ID_FAKT", "ID_ZAPOC"})
                if (row.has_field(field) && row.value(field).to_text() == from) {
                    row.set_value(field, Value(to));
                    changed = true;
                }
            if (changed)
                kh.table(*table).update(row);
        }
    kh.session().close_all();
}

/// The identity under which the head office holds the branch's document.
QString held_as(Kh& head, const QString& theirs) {
    // The memory pairs the branch's identity with the one used here. An empty text means that
    // nothing was taken under it; with several branches the first match is given, so it suits
    // tests with one sender.
    const auto row = head.table(IMP_ID::table).first([&](const Row& row) { return row[IMP_ID::ID_POB] == theirs; });
    head.session().close_all();
    return row ? row->value(IMP_ID::ID).to_text() : QString();
}

/// The unit's data folder moves within its installation, and the unit is opened there.
void move_unit(TestInstallation& at, const QString& folder) {
    // The folder is renamed while no table in it is open. The station is then pointed at the new
    // place, and open_firm reads the firm from there.
    at.station.database().close_all();
    ASSERT_TRUE(QDir(at.path()).rename("DATA", folder));
    at.station.use_data_folder(folder + "\\");
    open_firm(at.station);
    at.station.database().close_all();
}

/// An installation of its own whose unit holds a copy of that one's data, as a restore of its backup leaves it; with
/// the installation's identity too when it was copied whole.
std::unique_ptr<TestInstallation> copy_of(TestInstallation& from, const FtpServer& server, bool whole) {
    auto made = std::make_unique<TestInstallation>();
    from.station.database().close_all();
    // Both databases must be closed, as files are copied out of one data folder and replaced in
    // the other.
    made->station.database().close_all();
    for (const QString& file : QDir(from.path("DATA")).entryList(QDir::Files)) {
        // QFile::copy doesn't overwrite, so a file of the new installation has to be removed
        // before the one of the same name takes its place.
        QFile::remove(made->path("DATA/" + file));
        EXPECT_TRUE(QFile::copy(from.path("DATA/" + file), made->path("DATA/" + file))) << file.toStdString();
    }
    if (whole)
        EXPECT_TRUE(QFile::copy(from.path(QString("DATA_NAST/") + installation_identity_file),
                                made->path(QString("DATA_NAST/") + installation_identity_file)));
    open_firm(made->station);
    // The settings came with the copied data and hold a password protected by the other
    // installation, so they are written anew.
    use_ftp(*made, server, {});
    made->station.database().close_all();
    made->clock.advance(86'400); // it draws its identities after the other's
    return made;
}

/// An offset not yet agreed, without invoices.
void own_offset(Kh& kh, const QString& id, qint64 number, const QString& partner) {
    Table& offsets = kh.table(ZAPOCTY::table);
    // Has neither lines nor a booking, so it doesn't touch any invoice or the journal, and the
    // books agree with it as they did before.
    offsets.append(offsets.blank()
                       .set(ZAPOCTY::ID, id)
                       .set(ZAPOCTY::ZCISLO, number)
                       .set(ZAPOCTY::ZDATUM, Date(2014, 1, 20))
                       .set(ZAPOCTY::ZCFM1, qint64(1))
                       .set(ZAPOCTY::ZFNA1, partner));
    kh.session().close_all();
}

/// The installation's next other document of the kind MZ, numbered as a user's would be.
QString next_other_document(TestInstallation& at, int day, const QString& note) {
    Kh& kh = at.kh;
    const QString id = kh.new_id(IdKind::OtherDocument);
    // The next free number is read, the document is written with it, and only then is the counter
    // moved on, so that the following document gets another one.
    const int number = nasl_idoklad(kh, "MZ");
    internal_document(kh, id, number, day, note);
    advance_counter(kh, "MZ", number);
    at.station.database().close_all();
    return id;
}

/// The installation deletes its other document, which gives its number back, and its reindexing packs the deleted row
/// out of its tables.
void delete_and_pack_out(TestInstallation& at, const QString& id) {
    Kh& kh = at.kh;
    // The number is read before the deletion, to be compared with the one offered afterwards: a
    // deleted last document gives its number back, and the next one of the kind will bear it.
    const qint64 number = (*kh.table(IDOKLADY::table).find(IDOKLADY::ID, id))[IDOKLADY::DOKLAD];
    delete_document(kh, id);
    EXPECT_EQ(nasl_idoklad(kh, "MZ"), number);
    at.station.database().close_all();
    // Reindexing asks first, so the answer must be waiting. Until it runs, the deleted row is
    // still in the table and could be found.
    at.prompts.will_answer(Answer::Yes, "reindexaci");
    opravai(kh);
    // Deleted rows are included in the search, so finding nothing means that the row is really
    // gone and not just marked.
    EXPECT_FALSE(kh.table(IDOKLADY::table).find(IDOKLADY::ID, id, Deleted::Shown));
    at.station.database().close_all();
}

/// The head office's firm is replaced by a copy of that installation's, as a restore of a backup of an earlier version
/// leaves it, which records nothing of what it holds, and keeps its own settings of the transfer; it draws its
/// identities after the other's.
void head_made_from(TransferTest& t, TestInstallation& from) {
    from.station.database().close_all();
    t.head.station.database().close_all();
    for (const QString& file : QDir(from.path("DATA")).entryList(QDir::Files)) {
        // Leaves out the memory of merges and the two files that record what a package holds,
        // since an earlier version didn't have them. The head office then has the branch's
        // documents without any note of where they came from.
        if (file.toUpper().startsWith("IMP_ID") || file == shared_record_file || file == packed_out_file)
            continue;
        QFile::remove(t.head.path("DATA/" + file));
        EXPECT_TRUE(QFile::copy(from.path("DATA/" + file), t.head.path("DATA/" + file))) << file.toStdString();
    }
    open_firm(t.head.station);
    // The registers came with the branch's data, where import needn't be allowed, so it is
    // switched on again for all of them.
    for (const TableDeclaration* registers : {&POKL::table, &UCTYB::table, &DRUFAKT::table, &DRUDOKL::table}) {
        Table& table = t.head.kh.table(*registers);
        for (Row& row : table.rows())
            table.update(row.set_value("IMP_ANO", Value(true)));
    }
    use_ftp(t.head, t.server, t.unpacked_folder);
    t.head.station.database().close_all();
    t.head.clock.advance(86'400);
}

/// The firm of `to` becomes what a backup of `from` holds, made and restored as the user does (the memory of what `to`
/// took stays, as it lies beside the tables the backup brings), and `to` keeps its own settings of the transfer. Its
/// clock then stands `offset` seconds from that of `from`.
void restore_backup(TransferTest& t, TestInstallation& from, TestInstallation& to, qint64 offset) {
    from.station.database().close_all();
    to.station.database().close_all();
    const TempFolder folder;
    // Uses the program's own backup and restore and not a copy of files, so whatever those record
    // about the shared documents is recorded here too.
    ASSERT_EQ(back_up_firm(from.kh, folder.path(), "PRENOS"), BackupOutcome::Done)
        << from.prompts.last_text().toStdString();
    from.prompts.take_texts();
    // Queued at the installation that is being replaced, because its user is the one who is asked.
    to.prompts.will_answer(Answer::Yes, "Obnovit data z této zálohy?");
    ASSERT_EQ(restore_firm(to.kh, folder.path(), {"PRENOS.ZIP", {}}), BackupOutcome::Done)
        << to.prompts.texts().join("|").toStdString();
    to.prompts.take_texts();
    for (const TableDeclaration* registers : {&POKL::table, &UCTYB::table, &DRUFAKT::table, &DRUDOKL::table}) {
        Table& table = to.kh.table(*registers);
        for (Row& row : table.rows())
            table.update(row.set_value("IMP_ANO", Value(true)));
    }
    // The restored settings are the other installation's, so they are written again. Only the head
    // office gets a folder to unpack into.
    use_ftp(to, t.server, &to == &t.head ? QString(TransferTest::unpacked_folder) : QString());
    to.station.database().close_all();
    // Set from the other's present time and not advanced from its own, so the distance between the
    // two clocks is exact: an offset of -3,600 leaves this one an hour behind.
    to.clock.set(from.clock.now().add_seconds(offset));
}

/// The identities of the documents that the installation holds.
std::set<QString> documents_held(Kh& kh) {
    std::set<QString> found;
    for (const TableDeclaration* table :
         {&POKLADNA::table, &PLATBY::table, &FAKTURY::table, &ZAPOCTY::table, &IDOKLADY::table})
        found.merge(identities(kh, *table));
    kh.session().close_all();
    return found;
}

/// A document taken before that the branch then corrected, where the merge does not take the correction.
struct Correction {
    const char* what;
    /// Corrects the branch's document of the identity, the head office having done what it does meanwhile, and tells
    /// its line in the list of changes.
    std::function<void(TestInstallation& branch, TestInstallation& head, const QString& id)> correct;
    const char* listed;
};

/// The branch's user corrects the document's posting in "Oprava zaúčtování": the line on that account goes to another.
void repost(TestInstallation& at, const QString& id, int from, int to) {
    // Selects the postings of the document, loads the first of them into memory, changes one line
    // there and stores the whole, as the window does. Only the first line found on the account is
    // changed.
    PostingCorrection correction(at.kh, id, JournalView::Own);
    ASSERT_TRUE(correction.vyber_pohyby()) << at.prompts.texts().join("|").toStdString();
    correction.nacti_doklad(1);
    MemoryRows& lines = correction.doklad.lines;
    const auto line = lines.first([&](const Row& row) { return row[DOKLAD::UCET] == from; });
    ASSERT_TRUE(line) << from;
    lines.update(Row(*line).set(DOKLAD::UCET, qint64(to)));
    ASSERT_TRUE(correction.uloz()) << at.prompts.texts().join("|").toStdString();
    at.station.database().close_all();
}

/// The accounts on which the document's lines post, as a set of books holds them.
std::multiset<QString> posted_accounts(Kh& kh, const TableDeclaration& book, const QString& id) {
    // One text per line with account, debit and credit, so both a change of account and one of
    // amount alter the result. It is a multiset, because a document may have two equal lines.
    std::multiset<QString> found;
    kh.table(book).scan([&](const Row& line) {
        if (line.value("DID").to_text() == id)
            found.insert(line.value("UCET").to_text() + " " + line.value("MD").to_text() + "/" +
                         line.value("DAL").to_text());
    });
    kh.session().close_all();
    return found;
}

class CorrectedDocument : public TransferTest, public testing::WithParamInterface<Correction> {};

TEST_P(CorrectedDocument, IsListedAndLeftAsItWas) {
    const Correction& c = GetParam();
    auto dialogs = std::make_shared<ScriptedPostingDialogs>();
    dialogs->decide_difference = [](PlaFa& pairing) { pairing.choose(PlaFa::Volba::LeaveOnInvoice); };
    branch.station.plug<PostingDialogs>(dialogs);
    head.station.plug<PostingDialogs>(dialogs);
    // Of the invoice of 1,210 the receipt pays 300 and the bank item 500, so 410 stays open. The
    // unpaired receipt made for one of the cases is of just that amount.
    const QString invoice = issue_invoice(branch, "Odběratel pobočky", 1'210, 21);
    const QString receipt = pay_at(branch, "P1", 300, 21, "Tržba pobočky", invoice);
    const QString item = pay_at(branch, "B1", 500, 22, "Úhrada pobočky", invoice);
    const QString other = next_other_document(branch, 21, "Mzdy pobočky");
    Table& book = branch.kh.table(KNIHA::table);
    // An other document has its lines in a book of its own, so they are added here, 800 on each
    // side; one of the cases then moves the debit line to another account.
    for (const auto& [account, debit, credit] : {std::tuple{52100, 800, 0}, std::tuple{33100, 0, 800}})
        book.append(book.blank()
                        .set(KNIHA::DDRUH, "MZ")
                        .set(KNIHA::DID, other)
                        .set(KNIHA::DOKLAD,
                             qint64((*branch.kh.table(IDOKLADY::table).find(IDOKLADY::ID, other))[IDOKLADY::DOKLAD]))
                        .set(KNIHA::OBDOBI, 201401)
                        .set(KNIHA::UCET, qint64(account))
                        .set(KNIHA::MD, Decimal(debit))
                        .set(KNIHA::DAL, Decimal(credit)));
    // The first word of the description chooses the document, so "invoice reposted ..." means the
    // invoice. It also names the test, so the first words must differ among the cases.
    const QString kind = QString::fromUtf8(c.what).section(' ', 0, 0);
    QString offset;
    const QString unpaired = kind == "unpaired" ? pay_at(branch, "P1", 410, 23, "Záloha pobočky") : QString();
    // The offset is prepared and booked only for its own case, as its payments would change the
    // invoices of the sample for the others.
    if (kind == "offset") {
        offset_between(branch.kh, 23, 24, 5'000);
        offset = branch.kh.table(ZAPOCTY::table).first()->value(ZAPOCTY::ID).to_text();
        auto booking = prepare_booking(branch.kh, offset);
        ASSERT_TRUE(booking);
        ASSERT_TRUE(zauctovat_zapocet(branch.kh, confirm_booking(branch.kh, *booking), *booking));
    }
    branch.station.database().close_all();
    // Merged twice before the correction, to be sure that a later notice comes from the correction
    // and not from the way in which the merge compares.
    ASSERT_TRUE(zatridit(head.kh, fetched_package(), false)) << told();
    // Sent again unchanged, nothing is listed.
    ASSERT_TRUE(zatridit(head.kh, fetched_package(), false)) << told();
    EXPECT_FALSE(QString::fromStdString(told()).contains("byly změněny")) << told();

    const std::map<QString, QString> ids = {{"invoice", invoice}, {"receipt", receipt}, {"item", item},
                                            {"other", other},     {"offset", offset},   {"unpaired", unpaired}};
    const QString id = ids.at(kind);
    // The lines of an other document are in its own book, those of all the rest in the journal.
    const TableDeclaration& posted_in = id == other ? KNIHA::table : HLAKNIF::table;
    const std::multiset<QString> before = posted_accounts(head.kh, posted_in, id);
    c.correct(branch, head, id);
    // Guards the test: if the correction had changed nothing at the branch, the unchanged lines at
    // the head office would prove nothing.
    ASSERT_NE(posted_accounts(branch.kh, posted_in, id), before) << c.what;
    head.prompts.take_texts();
    const auto counts = zatridit(head.kh, fetched_package(), false);
    ASSERT_TRUE(counts) << told();
    // A correction isn't a new document, so nothing is counted; the head office's lines stay as
    // they were, and the user is told what to mend by hand.
    EXPECT_EQ(counts->cash + counts->bank + counts->issued + counts->received + counts->other, 0) << told();
    EXPECT_TRUE(head.prompts.has_shown(QString::fromUtf8(c.listed) + "\nOvěřte změny a opravte si ručně tyto doklady."))
        << c.what << "\n"
        << told();
    EXPECT_EQ(posted_accounts(head.kh, posted_in, id), before) << c.what;
    EXPECT_TRUE(books_are_true(head.kh)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Corrections, CorrectedDocument,
    testing::Values(
        Correction{"invoice reposted from 60200 to 60400",
                   [](TestInstallation& at, TestInstallation&, const QString& id) { repost(at, id, 60200, 60400); },
                   "Některé faktury byly změněny:\nOF-4 Odběratel pobočky (změněno zaúčtování)"},
        Correction{"receipt reposted",
                   [](TestInstallation& at, TestInstallation&, const QString& id) { repost(at, id, 31100, 31500); },
                   "Některé pokladní doklady byly změněny:\nP1-3 Tržba pobočky (změněno zaúčtování)"},
        Correction{"item reposted",
                   [](TestInstallation& at, TestInstallation&, const QString& id) { repost(at, id, 31100, 31500); },
                   "Některé doklady v bance byly změněny:\nB1-2/001 Úhrada pobočky (změněno zaúčtování)"},
        Correction{"other document whose line goes to another account",
                   [](TestInstallation& at, TestInstallation&, const QString& id) {
                       Table& book = at.kh.table(KNIHA::table);
                       for (Row& line : book.rows())
                           if (line[KNIHA::DID] == id && line[KNIHA::UCET] == 52100)
                               book.update(line.set(KNIHA::UCET, qint64(52400)));
                       at.station.database().close_all();
                   },
                   "Některé ostatní doklady byly změněny:\nMZ-1 Mzdy pobočky (změněno zaúčtování)"},
        Correction{"offset whose line goes to another account",
                   [](TestInstallation& at, TestInstallation&, const QString& id) {
                       Table& journal = at.kh.table(HLAKNIF::table);
                       for (Row& line : journal.rows())
                           if (line[HLAKNIF::DID] == id && line[HLAKNIF::UCET] == 32100)
                               journal.update(line.set(HLAKNIF::UCET, qint64(32500)));
                       at.station.database().close_all();
                   },
                   "Některé zápočty byly změněny:\n1 Zámečnictví Kříž (změněno zaúčtování)"},
        Correction{"unpaired receipt paired later with an invoice paid off here meanwhile",
                   [](TestInstallation& at, TestInstallation& head, const QString& id) {
                       // Finds the customer's invoice in either installation by his name, as the
                       // head office and the branch each pay their own copy.
                       const auto invoice = [](Kh& kh) {
                           return *kh.table(FAKTURY::table).find(FAKTURY::AD1FA, "Odběratel pobočky");
                       };
                       own_desk(head.kh);
                       Pokladna own(head.kh);
                       // The 410 still open are paid at the head office's desk P9, so the invoice
                       // there is settled when the branch pairs its receipt of 410 with its own
                       // copy.
                       fill_cash(own, 24, "Odběratel pobočky", 410);
                       own.set(POKLADNA::OZNPO, "P9");
                       ASSERT_TRUE(own.sparovat(invoice(head.kh)));
                       ASSERT_EQ(invoice(head.kh)[FAKTURY::ZBYFA], 0);
                       head.station.database().close_all();
                       Pokladna receipt(at.kh);
                       ASSERT_TRUE(receipt.nacti(id));
                       // The receipt was taken earlier without an invoice. Pairing it changes its
                       // postings at the branch, and here there is nothing left to pay, so it can
                       // only be listed.
                       ASSERT_TRUE(receipt.sparovat(invoice(at.kh)));
                       at.station.database().close_all();
                   },
                   "Některé pokladní doklady byly změněny:\nP1-4 Záloha pobočky (změněno zaúčtování)"}),
    [](const auto& info) { return QString::fromUtf8(info.param.what).section(' ', 0, 0).toStdString(); });

/// A newcomer's two months at a branch and its head office: the branch keeps January and February of invoices, cash and
/// bank, corrects documents before and after the head office took them and sends a package at the end of each month.
/// The head office's user mends by hand what its merge lists; then both sets of books hold the same.
class TwoMonths : public TransferTest {
public:
    TwoMonths() {
        auto dialogs = std::make_shared<ScriptedPostingDialogs>();
        dialogs->decide_difference = [](PlaFa& pairing) { pairing.choose(PlaFa::Volba::LeaveOnInvoice); };
        branch.station.plug<PostingDialogs>(dialogs);
        head.station.plug<PostingDialogs>(dialogs);
    }

    /// A posted issued invoice of the kind OF, of a base at the basic rate of VAT.
    QString issue(const QString& name, int base, int month, int day) {
        Faktura invoice(branch.kh);
        invoice.nova("O");
        // Whole numbers are used for the tax: 10,000 at 21 % gives 2,100. The bases in this test
        // are multiples of 100, so the division leaves no remainder.
        const Decimal vat(base * 21 / 100);
        // The total, the base and the tax are filled in together with the periods of the posting
        // and of the tax return, because books_of later sums the tax by period.
        invoice.set(FAKTURY::DRUFA, "OF")
            .set(FAKTURY::AD1FA, name)
            .set(FAKTURY::CASFA, Decimal(base) + vat)
            .set(FAKTURY::CASFA2, Decimal(base))
            .set(FAKTURY::DANFA2, vat)
            .set(FAKTURY::DATFA, Date(2014, month, day))
            .set(FAKTURY::DUZPFA, Date(2014, month, day))
            .set(FAKTURY::OBDFA, 201400 + month)
            .set(FAKTURY::DDOBDFA, 201400 + month);
        EXPECT_TRUE(invoice.uctovat() && invoice.book(zamkni_hkf(branch.kh, {Book::Invoices})))
            << branch.prompts.texts().join("|").toStdString();
        const QString id = invoice.id();
        branch.station.database().close_all();
        return id;
    }

    /// A receipt at the desk P1 that pays the invoice.
    QString receive(const QString& invoice_id, int amount, int month, int day) {
        const Row invoice = *branch.kh.table(FAKTURY::table).find(FAKTURY::ID, invoice_id);
        Pokladna document(branch.kh);
        fill_cash(document, day, invoice[FAKTURY::AD1FA], Decimal(amount));
        // fill_cash writes a date and period in January, so both are replaced here for the month
        // wanted.
        document.set(POKLADNA::OBDPO, 201400 + month).set(POKLADNA::DATPO, Date(2014, month, day));
        EXPECT_TRUE(document.sparovat(invoice)) << branch.prompts.texts().join("|").toStdString();
        const QString id = document[POKLADNA::ID];
        branch.station.database().close_all();
        return id;
    }

    /// An item of a statement of the account B1 that pays the invoice.
    QString paid_to_bank(const QString& invoice_id, int amount, int month, int day) {
        const Row invoice = *branch.kh.table(FAKTURY::table).find(FAKTURY::ID, invoice_id);
        Banka item(branch.kh);
        // The statement's number follows the month: 2 in January and 3 in February.
        item.cvupl3 = month + 1;
        item.set(PLATBY::BANPL, "B1")
            .set(PLATBY::DATPL, Date(2014, month, day))
            .set(PLATBY::OBDPL, 201400 + month)
            .set(PLATBY::ADRPL, invoice[FAKTURY::AD1FA])
            .set(PLATBY::CASPL, Decimal(amount));
        EXPECT_TRUE(item.sparovat(invoice)) << branch.prompts.texts().join("|").toStdString();
        const QString id = item[PLATBY::ID];
        branch.station.database().close_all();
        return id;
    }

    /// The month's package, merged as the head office's user does; what the merge told, one box a line.
    QString send() {
        // Clears the boxes first and the head office's database afterwards, so the text returned
        // is that of this merge. A refused package fails the test but still returns its text for
        // the message.
        head.prompts.take_texts();
        const auto counts = zatridit(head.kh, fetched_package(), false);
        EXPECT_TRUE(counts) << told();
        head.station.database().close_all();
        return head.prompts.texts().join("\n");
    }

    /// A row's field as it is changed at both offices: at the branch by its user, at the head office by hand after the
    /// merge listed it.
    static void change(TestInstallation& at, const TableDeclaration& table, const QString& id, const char* field,
                       const Value& value) {
        Table& rows = at.kh.table(table);
        // Looks the document up by the name of its identity column, which works for each table
        // used here. It must exist at this installation, so at the head office only after the
        // merge brought it.
        Row row = *rows.find("ID", id);
        rows.update(row.set_value(field, value));
        at.station.database().close_all();
    }
};

/// The trial balance, the open items and the figures of the VAT return of a set of books, one line each.
std::map<QString, QString> books_of(Kh& kh) {
    std::map<QString, std::pair<Decimal, Decimal>> accounts;
    for (const TableDeclaration* book : {&HLAKNIF::table, &KNIHA::table})
        kh.table(*book).scan([&](const Row& line) {
            // The account's entry is made with zeros on first use, and the references add to it
            // directly. Journal and the other documents' book go into the same sums, as a trial
            // balance covers both.
            auto& [debit, credit] = accounts["obratová předvaha " + line.value("UCET").to_text()];
            debit += line.value("MD").to_decimal();
            credit += line.value("DAL").to_decimal();
        });
    std::map<QString, QString> found;
    for (const auto& [account, sides] : accounts)
        found[account] = sides.first.to_text() + " / " + sides.second.to_text();
    kh.table(FAKTURY::table).scan([&](const Row& invoice) {
        // Keyed by kind and number, which both offices share, and not by identity.
        found["saldokonto " + invoice[FAKTURY::DRUFA] + "-" + QString::number(invoice[FAKTURY::SBOFA])] =
            invoice[FAKTURY::ZBYFA].to_text();
    });
    std::map<QString, Decimal> vat;
    const auto add = [&](const Row& row, const char* period, std::initializer_list<const char*> fields) {
        // The key holds the period and the column, so a document posted to the right period with
        // its tax in the wrong column is noticed.
        for (const char* field : fields)
            vat["DPH " + row.value(period).to_text() + " " + field] += row.value(field).to_decimal();
    };
    kh.table(FAKTURY::table).scan([&](const Row& row) {
        add(row, "DDOBDFA", {"CASFA1", "CASFA2", "DANFA1", "DANFA2"});
    });
    kh.table(POKLADNA::table).scan([&](const Row& row) {
        add(row, "OBDPO", {"CASPO1", "CASPO2", "DANPO1", "DANPO2"});
    });
    kh.table(PLATBY::table).scan([&](const Row& row) { add(row, "OBDPL", {"CASPL1", "CASPL2", "DANPL1", "DANPL2"}); });
    for (const auto& [what, amount] : vat)
        found[what] = amount.to_text();
    kh.session().close_all();
    return found;
}

TEST_F(TwoMonths, BothSetsOfBooksComeOutTheSameWithEveryCorrectionTakenOrListed) {
    // January: invoices, their payments in cash and by the bank, and a posting corrected before the package.
    const QString january = issue("Odběratel leden", 10'000, 1, 10);
    const QString second = issue("Odběratel leden II", 2'000, 1, 12);
    // Corrected before the first package, so the head office takes the invoice as already posted
    // to 60400 and has nothing to list.
    repost(branch, second, 60200, 60400);
    // The cash receipt of 5,000 and the bank item of 7,100 together pay the 12,100 of the January
    // invoice.
    const QString receipt = receive(january, 5'000, 1, 20);
    paid_to_bank(january, 7'100, 1, 28);
    const QString told_january = send();
    EXPECT_FALSE(told_january.contains("byly změněny")) << told_january.toStdString();

    // February: the branch corrects what the head office took, and keeps its books.
    repost(branch, second, 60400, 60200);
    change(branch, FAKTURY::table, january, "AD2FA", Value(QString("Nová adresa 12")));
    change(branch, POKLADNA::table, receipt, "NAZ2PO", Value(QString("Oprava textu")));
    const QString february = issue("Odběratel únor", 4'000, 2, 5);
    receive(second, 2'420, 2, 9);
    paid_to_bank(february, 4'840, 2, 26);
    const QString told_february = send();
    // The invoice whose posting changed is marked so in the list, the others stand there with
    // number and name only. The bank item wasn't corrected, so no list of bank documents is
    // expected.
    for (const char* listed : {"Některé faktury byly změněny:\nOF-4 Odběratel leden\nOF-5 Odběratel leden II (změněno "
                               "zaúčtování)\nOvěřte změny",
                               "Některé pokladní doklady byly změněny:\nP1-3 Odběratel leden\nOvěřte změny"})
        EXPECT_TRUE(told_february.contains(QString::fromUtf8(listed))) << listed << "\n" << told_february.toStdString();

    // The head office's user mends by hand what was listed.
    repost(head, second, 60400, 60200);
    change(head, FAKTURY::table, january, "AD2FA", Value(QString("Nová adresa 12")));
    change(head, POKLADNA::table, receipt, "NAZ2PO", Value(QString("Oprava textu")));
    // Sent again, nothing is listed any more.
    const QString again = send();
    EXPECT_FALSE(again.contains("byly změněny")) << again.toStdString();

    const std::map<QString, QString> here = books_of(head.kh);
    const std::map<QString, QString> there = books_of(branch.kh);
    // Equal maps mean equal turnovers on every account, equal remainders of every invoice and
    // equal tax figures in every period at both offices.
    EXPECT_EQ(here, there);
    EXPECT_TRUE(books_are_true(head.kh)) << told();
}

class BranchCase;

/// What happens before the package of the installation `from` is merged, after what the head office remembers of the
/// branch was made.
struct IdentityCase {
    const char* what;
    // Runs once, before the merge that is tested. It may point `from` to another installation,
    // which is then the one whose package is merged.
    std::function<void(BranchCase&)> act;
    /// A part of the refusal, when the package is refused and the head office stays as it was.
    const char* refused = nullptr;
    /// A part of the question that the head office's user answers, where the head office took anything before.
    const char* asked = nullptr;
    Answer answer = Answer::Yes;
    /// Parts of what the first merge tells the user.
    std::vector<const char*> told = {};
};

/// What the head office remembers of the branch before the case: the branch's first package; nothing, the case coming
/// before any merge; or that first package and an other document, which the branch then deleted and packed out of its
/// tables by the reindexing.
enum class Memory { FirstPackage, Nothing, DeletedAndPacked };

void PrintTo(const Memory& memory, std::ostream* out) {
    *out << (memory == Memory::FirstPackage ? "after the first package"
             : memory == Memory::Nothing    ? "before any merge"
                                            : "after a document taken was deleted and packed out at the branch");
}

void PrintTo(const IdentityCase& c, std::ostream* out) {
    *out << c.what;
}

class BranchCase : public TransferTest, public testing::WithParamInterface<std::tuple<IdentityCase, Memory>> {
public:
    const IdentityCase& which() const { return std::get<0>(GetParam()); }
    Memory memory() const { return std::get<1>(GetParam()); }

    /// Merges the package of `from` as the head office's user does.
    std::optional<MergeCounts> merge(const char* asked = nullptr, Answer answer = Answer::Yes) {
        // Uses whatever installation `from` points to. The question, when one is expected, is
        // queued only after the package was fetched, so it can't be used up by the download.
        const QString folder = fetched_package(*from);
        // A package of an earlier version records nothing of what it holds.
        if (earlier_version)
            for (const char* file : {shared_record_file, packed_out_file})
                QFile::remove(folder + "/" + file);
        if (asked)
            head.prompts.will_answer(answer, asked);
        const auto counts = zatridit(head.kh, folder, false);
        head.station.database().close_all();
        return counts;
    }

    /// The head office's own documents, as `make` records them.
    void own(const std::function<void()>& make) {
        // Compares the head office before and after, so a case needn't tell what it recorded
        // there; the new documents are added to those expected to stay.
        const std::multiset<QString> before = documents_of(head.kh);
        make();
        const std::multiset<QString> after = documents_of(head.kh);
        std::ranges::set_difference(after, before, std::inserter(own_documents, own_documents.end()));
    }

    /// What the head office must hold: its own documents, and each of the branch's once; the documents that both held
    /// as the head office has them.
    void holds(const std::string& when) {
        // The head office's documents and the sender's are added up as multisets, so a document of
        // each that looks the same is expected twice. The shared ones are left out of the
        // sender's, as they are already among the head office's own.
        const std::multiset<QString> expected = own_documents + documents_of(from->kh, shared);
        const std::multiset<QString> here = documents_of(head.kh);
        EXPECT_TRUE(here == expected) << which().what << ", " << when << "\n"
                                      << difference(expected, here) << "\n"
                                      << told();
        EXPECT_TRUE(books_are_true(head.kh)) << which().what << ", " << when << "\n" << told();
        head.station.database().close_all();
    }

    /// The branch's next other document is taken; then the branch deletes it and packs it out of its tables. The head
    /// office keeps it.
    void delete_and_pack() {
        // The document is taken before the branch deletes it, so it exists at the head office
        // alone from then on and is moved to its own documents; otherwise it would count as one
        // too many.
        const QString id = next_other_document(branch, 21, "Mzdy pobočky smazané");
        ASSERT_TRUE(merge()) << told();
        head.prompts.take_texts();
        const std::multiset<QString> before = documents_of(branch.kh);
        delete_and_pack_out(branch, id);
        // What the branch had before and has no longer is the deleted document, found without
        // naming it.
        std::ranges::set_difference(before, documents_of(branch.kh), std::inserter(own_documents, own_documents.end()));
    }

    // The branch of the fixture unless a case replaces it. It doesn't own what it points to;
    // `other` keeps an installation made by a case alive.
    TestInstallation* from = &branch;
    std::unique_ptr<TestInstallation> other;
    std::multiset<QString> own_documents;
    /// The documents that both held when one was made from the other's backup, counted among the head office's own.
    std::set<QString> shared;
    bool earlier_version = false;
};

/// One office is made from the other's backup by a new installation, whose clock stands `offset` seconds from the
/// other's and, with `going_back`, is set back so much afterwards: the head office from the branch's, or the branch
/// anew from the head office's after the head office was made from the branch's. Both then correct a document that
/// they share, each records a receipt of its own, the branch deletes a shared other document and packs it out, and at
/// one moment both issue an invoice of the same number.
IdentityCase made_from_backup(const char* what, bool head_made, qint64 offset, qint64 going_back = 0) {
    // Captures the arguments by value, since the action is stored in the case and runs long after
    // this function has returned.
    const auto act = [=](BranchCase& t) {
        const QString invoice = issue_invoice(t.branch, "Odběratel společný", 2'000, 18);
        const QString receipt = pay_at(t.branch, "P1", 300, 18, "Tržba společná");
        const QString other = next_other_document(t.branch, 18, "Mzdy společné");
        // A new installation has drawn nothing yet.
        const auto anew = [](TestInstallation& at) {
            // Without its counter file an installation draws a new space for its identities, as
            // one just installed would.
            QFile::remove(at.kh.paths().resolve(at.kh.folders().ccfnas, "UNIQUE.SEQ"));
        };
        if (head_made) {
            anew(t.head);
            restore_backup(t, t.branch, t.head, offset);
            own_desk(t.head.kh);
        } else {
            // In the other direction the head office is first made from the branch, does some
            // work, and then the branch is made anew from its backup. The branch therefore also
            // holds the head office's receipt of 60.
            restore_backup(t, t.branch, t.head, 0);
            own_desk(t.head.kh);
            pay_at(t.head, "P9", 60, 19, "Tržba ústředí před zálohou");
            anew(t.branch);
            restore_backup(t, t.head, t.branch, offset);
        }
        t.head.station.database().close_all();
        TestInstallation& made = head_made ? t.head : t.branch;
        // Taken at the moment when both hold the same documents. What either records later isn't
        // among them.
        t.shared = documents_held(t.branch.kh);

        Table& invoices = t.branch.kh.table(FAKTURY::table);
        // Each office corrects another of the shared documents, the branch an invoice and the head
        // office a receipt, so the merge has differences to list in both directions and must leave
        // its own copy alone.
        invoices.update(invoices.find(FAKTURY::ID, invoice)->set(FAKTURY::AD1FA, "Odběratel společný s.r.o."));
        t.branch.station.database().close_all();
        Table& documents = t.head.kh.table(POKLADNA::table);
        documents.update(documents.find(POKLADNA::ID, receipt)->set(POKLADNA::NAZPO, "Tržba společná opravená"));
        t.head.station.database().close_all();
        // Sets back only the clock of the office that was made from the backup, after the restore,
        // so its later documents may seem older than the backup.
        made.clock.advance(-going_back);
        pay_at(t.branch, "P1", 300, 19, "Tržba pobočky");
        pay_at(t.head, "P9", 50, 19, "Tržba ústředí");
        delete_and_pack_out(t.branch, other);

        // Both clocks are set to one moment, a minute after the later of them, so the two invoices
        // below are drawn at the same time.
        const DateTime moment = std::max(t.branch.clock.now(), t.head.clock.now()).add_seconds(60);
        t.branch.clock.set(moment);
        t.head.clock.set(moment);
        const QString theirs = issue_invoice(t.branch, "Odběratel pobočky", 1'210, 21);
        const QString mine = issue_invoice(t.head, "Odběratel ústředí", 990, 21);
        EXPECT_NE(mine, theirs) << "drawn at one moment at both";
        // One identity for both, as an earlier version drew them, is still two documents.
        give_identity(t.head.kh, mine, theirs);
        // All that the head office holds now, the shared documents included, must still be there
        // after the merge; only what the branch alone holds is added.
        t.own_documents = documents_of(t.head.kh);
    };
    // Neither a refusal nor a question is expected. The summary must list the invoice that the
    // branch corrected and the receipt corrected here.
    return {what,
            act,
            nullptr,
            nullptr,
            Answer::Yes,
            {"Některé faktury byly změněny:\nOF-", "Odběratel společný s.r.o.",
             "Některé pokladní doklady byly změněny:\nP1-"}};
}

TEST_P(BranchCase, TakesWhatThePackagesHoldOnce) {
    // Two of the three memories begin with a first package; the third goes on to delete a document
    // that was taken. With Memory::Nothing the case itself comes before any merge.
    if (memory() != Memory::Nothing)
        ASSERT_TRUE(merge()) << told();
    head.prompts.take_texts();
    if (memory() == Memory::DeletedAndPacked)
        delete_and_pack();
    which().act(*this);
    head.prompts.take_texts();
    const std::multiset<QString> before = documents_of(head.kh);
    // The question whether two senders are the same can come only when something was taken before,
    // so with no memory no answer is queued.
    const auto counts = merge(memory() == Memory::Nothing ? nullptr : which().asked, which().answer);
    if (which().refused) {
        EXPECT_FALSE(counts);
        EXPECT_TRUE(head.prompts.last_text().contains(QString::fromUtf8(which().refused))) << told();
        // A refusal must leave the documents just as they were before the merge, including those
        // that a case had prepared.
        EXPECT_TRUE(documents_of(head.kh) == before) << difference(before, documents_of(head.kh));
        return;
    }
    ASSERT_TRUE(counts) << told();
    for (const char* part : which().told)
        EXPECT_TRUE(head.prompts.has_shown(QString::fromUtf8(part))) << part << "\n" << told();
    // After the first merge, after its repetition and after one more document the same rule is
    // checked, so a memory written wrongly by the first merge shows in the later ones.
    holds("the package");
    head.prompts.take_texts();

    // Sent again it takes nothing, and the branch's next document comes once.
    const auto again = merge();
    ASSERT_TRUE(again) << told();
    EXPECT_EQ(again->cash + again->bank + again->received + again->issued + again->other, 0) << told();
    holds("the package again");
    head.prompts.take_texts();
    // The last invoice is made at the installation that really sends, which may be a copy or
    // another branch.
    issue_invoice(*from, "Odběratel příští zálohy", 4'321, 28);
    ASSERT_TRUE(merge()) << told();
    holds("the next package");
}

// Every case runs with each of the three memories. The name of a test holds the index and the
// memory, so a failure tells which combination it was.
INSTANTIATE_TEST_SUITE_P(
    Senders, BranchCase,
    testing::Combine(
        testing::Values(
            IdentityCase{"the same firm and unit",
                         [](BranchCase& t) {
                             issue_invoice(t.branch, "Odběratel pobočky", 1'210, 21);
                             pay_at(t.branch, "P1", 300, 21, "Tržba pobočky");
                         }},
            IdentityCase{"another firm",
                         [](BranchCase& t) {
                             // The name and both numbers of the firm change, and the message must
                             // state them for the package and for the firm here.
                             t.branch.change_firm(t.branch.kh.dod()
                                                      .set(DOD::DNA1, "Jiná firma s.r.o.")
                                                      .set(DOD::DICO, qint64(87654321))
                                                      .set(DOD::DDIC, "CZ87654321"));
                             t.branch.station.database().close_all();
                             issue_invoice(t.branch, "Odběratel jiné firmy", 1'210, 21);
                         },
                         "záloha je z jiné firmy (Jiná firma s.r.o., IČO 87654321, DIČ CZ87654321) než tato firma "
                         "(Železářství Šťastný s.r.o., IČO 12345679, DIČ CZ12345679)"},
            IdentityCase{"the unit moved to another folder",
                         [](BranchCase& t) {
                             // The folder's name is part of what a package says of its unit, but
                             // the unit's identity lies in the folder and moves with it, so the
                             // sender stays the same.
                             move_unit(t.branch, "DATA02");
                             issue_invoice(t.branch, "Odběratel pobočky", 1'210, 21);
                             pay_at(t.branch, "B1", 700, 21, "Platba pobočky");
                         }},
            IdentityCase{"the unit moved after the head office knew it by its folder",
                         [](BranchCase& t) {
                             // As an earlier version remembered the unit, by its folder; its next package is of that
                             // folder.
                             if (t.memory() != Memory::Nothing) {
                                 Table& memory = t.head.kh.table(IMP_ID::table);
                                 // The installation's identity is read from its file in the
                                 // branch's settings folder and joined with ":DATA" to form the
                                 // key by folder.
                                 const QString installation =
                                     QString::fromLatin1(
                                         read_file(t.branch.path(QString("DATA_NAST/") + installation_identity_file)))
                                         .trimmed();
                                 for (Row& row : memory.rows())
                                     memory.update(row.set(IMP_ID::ODESILATEL, installation + ":DATA"));
                                 t.head.kh.session().close_all();
                             }
                             issue_invoice(t.branch, "Odběratel pobočky", 1'210, 21);
                             // This merge still comes from DATA, so the unit's identity can be
                             // learned for the key by folder. Only then does the unit move.
                             ASSERT_TRUE(t.merge()) << t.told();
                             move_unit(t.branch, "DATA02");
                             pay_at(t.branch, "P1", 300, 22, "Tržba pobočky");
                         }},
            IdentityCase{"the branch installed anew from its backup",
                         [](BranchCase& t) {
                             // A copy of the data without the installation's identity: the same
                             // documents come from a sender not yet known. The user's Yes says
                             // that it is the old branch continuing.
                             t.other = copy_of(t.branch, t.server, false);
                             t.from = t.other.get();
                             issue_invoice(*t.from, "Odběratel nové instalace", 1'210, 21);
                             pay_at(*t.from, "P1", 300, 21, "Tržba nové instalace");
                         },
                         nullptr, "jsou stejné"},
            IdentityCase{"another branch made from the same backup",
                         [](BranchCase& t) {
                             // What the head office holds of the first branch stays as it is.
                             t.own_documents = documents_of(t.head.kh);
                             t.other = std::make_unique<TestInstallation>();
                             second_branch(*t.other, t.branch, t.head.kh);
                             use_ftp(*t.other, t.server, {});
                             t.other->station.database().close_all();
                             t.head.station.database().close_all();
                             t.from = t.other.get();
                             issue_invoice(*t.from, "Odběratel druhé pobočky", 1'210, 21);
                             pay_at(*t.from, "P2", 300, 21, "Tržba druhé pobočky");
                         },
                         nullptr, "jsou stejné", Answer::No},
            IdentityCase{"a clash of identities, the one drawn here reused later by the branch",
                         [](BranchCase& t) {
                             const QString invoice = issue_invoice(t.branch, "Odběratel pobočky", 1'210, 21);
                             const QString receipt = pay_at(t.branch, "P1", 300, 21, "Tržba pobočky");
                             t.own([&] {
                                 const QString mine = issue_invoice(t.head, "Odběratel ústředí", 990, 21);
                                 // The head office's invoice and receipt get the identities of the
                                 // branch's two, so both of those must be taken under new ones.
                                 give_identity(t.head.kh, mine, invoice);
                                 own_desk(t.head.kh);
                                 const QString cash = pay_at(t.head, "P9", 50, 21, "Tržba ústředí");
                                 give_identity(t.head.kh, cash, receipt);
                             });
                             ASSERT_TRUE(t.merge()) << t.told();
                             EXPECT_TRUE(t.head.prompts.has_shown("pod novým ID")) << t.told();
                             // The identities given by the head office are read from its memory.
                             // The test needs them to let the branch use the very same ones next.
                             const QString invoice_here = held_as(t.head.kh, invoice);
                             const QString receipt_here = held_as(t.head.kh, receipt);
                             ASSERT_NE(invoice_here, invoice);
                             ASSERT_NE(receipt_here, receipt);
                             t.head.prompts.take_texts();
                             // The branch's new documents bear the identities that the head office gave to its earlier
                             // ones.
                             give_identity(t.branch.kh, issue_invoice(t.branch, "Další odběratel", 2'420, 22),
                                           invoice_here);
                             give_identity(t.branch.kh, pay_at(t.branch, "P1", 400, 22, "Další tržba"), receipt_here);
                         }},
            IdentityCase{"identities drawn from one clock at both offices",
                         [](BranchCase& t) {
                             own_desk(t.head.kh);
                             // For three days both offices record an invoice and a receipt a day;
                             // the amounts contain the day, so no two of them look alike.
                             for (int day = 20; day < 23; ++day) {
                                 issue_invoice(t.branch, "Odběratel pobočky " + QString::number(day), 1'000 + day, day);
                                 pay_at(t.branch, "P1", 100 + day, day, "Tržba pobočky");
                                 t.own([&] {
                                     issue_invoice(t.head, "Odběratel ústředí " + QString::number(day), 2'000 + day,
                                                   day);
                                     pay_at(t.head, "P9", 200 + day, day, "Tržba ústředí");
                                 });
                                 // The documents of the last day stay unmerged, so they are what
                                 // the test's own merge brings.
                                 if (day < 22)
                                     ASSERT_TRUE(t.merge()) << t.told();
                             }
                         }},
            IdentityCase{"the head office's own other document of the identity, number, date and turnover",
                         [](BranchCase& t) {
                             const QString id = t.branch.kh.new_id(IdKind::OtherDocument);
                             // Identity, kind, number, day and the missing turnover all agree, and
                             // only the note differs. The two are still different documents and
                             // both must be held.
                             internal_document(t.branch.kh, id, 7, 20, "Mzdy pobočky");
                             t.own([&] { internal_document(t.head.kh, id, 7, 20, "Mzdy ústředí"); });
                         }},
            IdentityCase{"the head office's own offset of the identity, number and date",
                         [](BranchCase& t) {
                             const QString id = t.branch.kh.new_id(IdKind::Offset);
                             // The offsets agree in identity, number and date and differ in the
                             // partner's name alone.
                             own_offset(t.branch.kh, id, 5, "Partner pobočky");
                             t.own([&] { own_offset(t.head.kh, id, 5, "Partner ústředí"); });
                         }},
            IdentityCase{"the branch's next other document, of the number that a deleted one gave back",
                         [](BranchCase& t) { next_other_document(t.branch, 22, "Odpisy pobočky"); }},
            IdentityCase{"the head office's own invoice of the identity and number, paid at the branch",
                         [](BranchCase& t) {
                             auto dialogs = std::make_shared<ScriptedPostingDialogs>();
                             dialogs->decide_difference = [](PlaFa& pairing) {
                                 pairing.choose(PlaFa::Volba::LeaveOnInvoice);
                             };
                             t.branch.station.plug<PostingDialogs>(dialogs);
                             const QString id = issue_invoice(t.branch, "Odběratel pobočky", 1'210, 21);
                             // The branch pays 300 of its 1,210, so 910 is open there. The payment
                             // must follow the branch's invoice and not the head office's of 990
                             // that shares its identity.
                             pay_at(t.branch, "P1", 300, 21, "Odběratel pobočky", id);
                             const Row theirs = *t.branch.kh.table(FAKTURY::table).find(FAKTURY::ID, id);
                             t.branch.station.database().close_all();
                             t.own([&] {
                                 const QString mine = issue_invoice(t.head, "Odběratel ústředí", 990, 21);
                                 give_identity(t.head.kh, mine, id);
                                 Table& invoices = t.head.kh.table(FAKTURY::table);
                                 Row own = *invoices.find(FAKTURY::ID, id);
                                 // Number and payment symbol are made the same as well, so the
                                 // name and the amounts are all that is left to tell the invoices
                                 // apart.
                                 invoices.update(own.set(FAKTURY::SBOFA, theirs[FAKTURY::SBOFA])
                                                     .set(FAKTURY::CISFA, theirs[FAKTURY::CISFA]));
                                 t.head.kh.session().close_all();
                             });
                         }},
            IdentityCase{"the head office made from the branch's backup, backup and packages of an earlier version",
                         [](BranchCase& t) {
                             head_made_from(t, t.branch);
                             t.earlier_version = true;
                             // The head office's firm was replaced by the branch's, so the
                             // documents counted as its own before exist there no longer or are
                             // the branch's.
                             t.own_documents.clear();
                             issue_invoice(t.branch, "Odběratel pobočky", 1'210, 21);
                             pay_at(t.branch, "P1", 300, 21, "Tržba pobočky");
                             t.own([&] {
                                 own_desk(t.head.kh);
                                 issue_invoice(t.head, "Odběratel ústředí", 990, 21);
                                 pay_at(t.head, "P9", 50, 21, "Tržba ústředí");
                             });
                         }}),
        testing::Values(Memory::FirstPackage, Memory::Nothing, Memory::DeletedAndPacked)),
    [](const testing::TestParamInfo<std::tuple<IdentityCase, Memory>>& info) {
        const Memory memory = std::get<1>(info.param);
        return std::to_string(info.index) + (memory == Memory::FirstPackage ? "_Remembered"
                                             : memory == Memory::Nothing    ? "_FirstMerge"
                                                                            : "_DeletedAndPacked");
    });

// Seconds, as the clocks take them; the year has 365 days.
constexpr qint64 hour = 3'600;
constexpr qint64 day = 24 * hour;
constexpr qint64 year = 365 * day;

// What both offices share is what the backup recorded, whatever their clocks say.
INSTANTIATE_TEST_SUITE_P(
    Clocks, BranchCase,
    testing::Combine(
        testing::Values(
            made_from_backup("the head office made from the branch's backup, the clocks the same", true, 0),
            made_from_backup("the head office made from the branch's backup, an hour behind", true, -hour),
            made_from_backup("the head office made from the branch's backup, a day behind", true, -day),
            made_from_backup("the head office made from the branch's backup, a year behind", true, -year),
            made_from_backup("the head office made from the branch's backup, an hour ahead", true, hour),
            made_from_backup("the head office made from the branch's backup, a day ahead", true, day),
            made_from_backup("the head office made from the branch's backup, a year ahead", true, year),
            made_from_backup("the head office made from the branch's backup, its clock going back", true, 0, day),
            made_from_backup("the branch made anew from the head office's backup, a day behind", false, -day),
            made_from_backup("the branch made anew from the head office's backup, ten days ahead", false, 10 * day),
            made_from_backup("the branch made anew from the head office's backup, its clock going back", false, 0,
                             hour)),
        testing::Values(Memory::Nothing, Memory::DeletedAndPacked)),
    [](const testing::TestParamInfo<std::tuple<IdentityCase, Memory>>& info) {
        return std::to_string(info.index) +
               (std::get<1>(info.param) == Memory::Nothing ? "_FirstMerge" : "_DeletedAndPacked");
    });

/// What the branch records after an earlier package, and how the refusal of that package names it.
struct Newer {
    const char* what;
    // Returns the name under which the refusal must mention the new document, as the number is
    // known only once it has been recorded.
    std::function<QString(TransferTest&)> record;
};

class OlderPackage : public TransferTest, public testing::WithParamInterface<Newer> {};

// Copies the branch's folder between two merges and then presents the copy as a package that
// arrives late. The head office would lose nothing by it but would go back in what it knows of the
// branch, so it is refused.
TEST_P(OlderPackage, IsRefusedAsOlderWhateverTheNewerOnesBrought) {
    // The branch's data as an earlier package brought them, and then a document more, which a later package brings.
    branch.station.database().close_all();
    ASSERT_TRUE(zatridit(head.kh, branch.path("DATA"), false)) << told();
    head.station.database().close_all();
    TempFolder earlier;
    // The copy is made after the first merge and before the new document, so it differs from what
    // the head office took last by that document alone.
    for (const QString& file : QDir(branch.path("DATA")).entryList(QDir::Files))
        ASSERT_TRUE(QFile::copy(branch.path("DATA/" + file), earlier.path(file)));
    const QString named = GetParam().record(*this);
    branch.station.database().close_all();
    ASSERT_TRUE(zatridit(head.kh, branch.path("DATA"), false)) << told();
    // Documents and invoice kinds are noted after the newer package, so the check after the
    // refusal covers code lists too.
    const std::multiset<QString> documents = documents_of(head.kh);
    const int kinds = head.kh.table(DRUFAKT::table).count();
    head.station.database().close_all();
    head.prompts.take_texts();

    EXPECT_FALSE(zatridit(head.kh, earlier.path(), false));
    const QString shown = head.prompts.last_text();
    EXPECT_TRUE(shown.contains("záloha z pobočky je starší než data z pobočky, která zde už jsou")) << told();
    EXPECT_TRUE(shown.contains(named)) << told();
    EXPECT_TRUE(documents_of(head.kh) == documents);
    EXPECT_EQ(head.kh.table(DRUFAKT::table).count(), kinds);
    EXPECT_TRUE(books_are_true(head.kh));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, OlderPackage,
    testing::Values(Newer{"a cash receipt",
                          [](TransferTest& t) {
                              return "pokladní doklad P1-" +
                                     QString::number(pay_in_cash(t.branch.kh, open_issued(t.branch.kh), 23));
                          }},
                    Newer{"an invoice",
                          [](TransferTest& t) {
                              const QString id = issue_invoice(t.branch, "Odběratel pobočky", 1'210, 23);
                              const Row invoice = *t.branch.kh.table(FAKTURY::table).find(FAKTURY::ID, id);
                              return "faktura OF-" + QString::number(invoice[FAKTURY::SBOFA]);
                          }},
                    Newer{"an other document",
                          [](TransferTest& t) {
                              // The number 900 is far above those in use, so this document can't
                              // be mistaken for another in the message.
                              internal_document(t.branch.kh, t.branch.kh.new_id(IdKind::OtherDocument), 900, 23,
                                                "Mzdy pobočky");
                              return QString("doklad MZ-900");
                          }},
                    Newer{"an other document of the number of one that the branch deleted and packed out",
                          [](TransferTest& t) {
                              const QString deleted = next_other_document(t.branch, 22, "Mzdy pobočky smazané");
                              // The document must be known to the head office before the branch
                              // deletes it, hence a merge of its own within the case.
                              EXPECT_TRUE(zatridit(t.head.kh, t.branch.path("DATA"), false)) << t.told();
                              t.head.station.database().close_all();
                              delete_and_pack_out(t.branch, deleted);
                              // Bears the number of the deleted document. Older or newer can't be
                              // told from the number then, as both states of the branch have the
                              // same highest one.
                              const QString id = next_other_document(t.branch, 23, "Odpisy pobočky");
                              const Row document = *t.branch.kh.table(IDOKLADY::table).find(IDOKLADY::ID, id);
                              return "doklad MZ-" + QString::number(document[IDOKLADY::DOKLAD]);
                          }}),
    [](const testing::TestParamInfo<Newer>& info) { return std::to_string(info.index); });

/// Whether the copy records a document of the number that the first one took, or only one of another register.
/// And whether the first one then deletes an other document taken and packs it out of its tables.
class OneIdentity : public TransferTest, public testing::WithParamInterface<std::tuple<bool, bool>> {};

TEST_P(OneIdentity, TwoInstallationsUnderItAreToldSo) {
    const bool same_number = std::get<0>(GetParam());
    ASSERT_TRUE(zatridit(head.kh, fetched_package(), false)) << told();
    // A copy of the whole installation, settings folder and all, goes on beside the first.
    const auto copy = copy_of(branch, server, true);
    if (std::get<1>(GetParam())) {
        const QString deleted = next_other_document(branch, 20, "Mzdy pobočky smazané");
        ASSERT_TRUE(zatridit(head.kh, fetched_package(), false)) << told();
        delete_and_pack_out(branch, deleted);
    }
    // The original sends first, so the head office knows its receipt when the copy's package,
    // which lacks it, arrives.
    pay_at(branch, "P1", 300, 21, "Tržba pobočky");
    ASSERT_TRUE(zatridit(head.kh, fetched_package(), false)) << told();
    // With the same number the two receipts in P1 contradict each other directly. With an invoice
    // there is no such pair: the copy lacks the receipt and has something newer in another
    // register.
    if (same_number)
        pay_at(*copy, "P1", 500, 21, "Tržba kopie");
    else
        issue_invoice(*copy, "Odběratel kopie", 1'210, 21);
    const std::multiset<QString> before = documents_of(head.kh);
    head.prompts.take_texts();

    EXPECT_FALSE(zatridit(head.kh, fetched_package(*copy), false));
    const QString shown = head.prompts.last_text();
    EXPECT_TRUE(shown.contains("pod jedním označením instalace a jednotky posílají data dvě různé instalace"))
        << told();
    // The message must show a document from each side and name the identity file, which tells the
    // user what the two installations have in common.
    EXPECT_TRUE(shown.contains("Tržba pobočky") || shown.contains("pokladní doklad P1-")) << told();
    EXPECT_TRUE(shown.contains(same_number ? "Tržba kopie" : "Odběratel kopie")) << told();
    EXPECT_TRUE(shown.contains(installation_identity_file)) << told();
    EXPECT_TRUE(documents_of(head.kh) == before) << difference(before, documents_of(head.kh));
    EXPECT_TRUE(books_are_true(head.kh));
}

INSTANTIATE_TEST_SUITE_P(Copies, OneIdentity, testing::Combine(testing::Bool(), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<bool, bool>>& info) {
                             return std::string(std::get<0>(info.param) ? "OfTheSameNumber" : "OfAnotherRegister") +
                                    (std::get<1>(info.param) ? "AfterAPack" : "");
                         });

TEST_F(TransferTest, AUnitWhoseFolderIsCutBeforeABlankIsReadByItsHeadOffice) {
    // "Pobočka " and 59 letters make 67 characters, of which the sender's unit below shows only
    // the last 59, without the blank in front. Such a name must still be read as valid.
    move_unit(branch, "Pobočka " + QString(59, 'Y'));
    const QString folder = fetched_package();
    const auto sender = package_sender(head.kh, folder);
    ASSERT_TRUE(sender);
    EXPECT_EQ(sender->unit, QString(59, 'Y'));
    // The folder's name is shortened, so the identity is what tells two units with the same ending
    // apart; it must arrive whole.
    EXPECT_EQ(sender->unit_identity.size(), 32);
    EXPECT_TRUE(zatridit(head.kh, folder, false)) << told();
}

/// Three branches of one firm, each with its desk and account, sending in an order that the seed draws: the head office
/// records its own documents between, earlier packages come again, and merges are killed at a random write.
TEST_F(TransferTest, TheOriginalOfACopiedInstallationIsToldOfTheCopyAndNotOfAnOlderPackage) {
    ASSERT_TRUE(zatridit(head.kh, fetched_package(), false)) << told();
    // The copy takes the installation's identity along and is merged first, so from the head
    // office's view the original comes late with its own receipt.
    const auto copy = copy_of(branch, server, true);
    issue_invoice(*copy, "Odběratel kopie", 1'210, 21);
    ASSERT_TRUE(zatridit(head.kh, fetched_package(*copy), false)) << told();
    pay_at(branch, "P1", 300, 21, "Tržba pobočky");
    const std::multiset<QString> before = documents_of(head.kh);
    head.prompts.take_texts();
    EXPECT_FALSE(zatridit(head.kh, fetched_package(), false));
    const QString shown = head.prompts.last_text();
    // The message names the copy's invoice, says that the one may be a copy of the other, and
    // gives both explanations: two installations under one identity, or one restored from an older
    // backup.
    for (const QString& part : {QString("faktura OF-4 Odběratel kopie"), QString("kopií druhé"),
                                QString(installation_identity_file), QString("ze starší zálohy")})
        EXPECT_TRUE(shown.contains(part)) << part.toStdString() << "\n" << told();
    // Advice to load the newest backup would be wrong here, as the branch's package is its newest
    // one.
    EXPECT_FALSE(shown.contains("nahrajte zálohu nejnovější")) << told();
    EXPECT_TRUE(documents_of(head.kh) == before) << difference(before, documents_of(head.kh));
}

class ThreeBranches : public TransferTest, public testing::WithParamInterface<unsigned> {
public:
    ThreeBranches() {
        dialogs->decide_difference = [](PlaFa& pairing) { pairing.choose(PlaFa::Volba::LeaveOnInvoice); };
        for (TestInstallation* installation : {&branch, &head})
            installation->station.plug<PostingDialogs>(dialogs);
        // Both further branches are made from the same sample under the first one's identities and
        // differ in their desk and account, so nearly everything they send clashes with what is
        // held.
        for (const auto& [made, desk, account] : {std::tuple{&b, "P2", "B2"}, std::tuple{&c, "P3", "B3"}}) {
            *made = std::make_unique<TestInstallation>();
            second_branch(**made, branch, head.kh, desk, account);
            (*made)->station.plug<PostingDialogs>(dialogs);
            use_ftp(**made, server, {});
            (*made)->station.database().close_all();
            head.station.database().close_all();
        }
        // The head office needs a desk of its own, since it records receipts between the merges.
        own_desk(head.kh);
        head.station.database().close_all();
    }

    struct Branch {
        TestInstallation* at;
        QString desk;
        QString account;
        // Identities of the invoices issued during the test; payments are paired with the last of
        // them.
        QStringList invoices;
        std::vector<std::unique_ptr<TempFolder>> packages;
    };

    /// The package fetched now, kept for a replay.
    QString keep(const QString& fetched, Branch& from) {
        // Each package is copied into a folder of its own, because the next one is unpacked over
        // it. The folders live as long as the branch's entry, so a path given out stays valid
        // until the test ends.
        auto kept = std::make_unique<TempFolder>();
        for (const QString& file : QDir(fetched).entryList(QDir::Files))
            EXPECT_TRUE(QFile::copy(fetched + "/" + file, kept->path(file)));
        from.packages.push_back(std::move(kept));
        return from.packages.back()->path();
    }

    std::multiset<QString> expected() {
        // Adds up the head office's own documents and the present ones of each branch that has
        // sent. It may be called only when the last change of a branch is in the package being
        // merged.
        std::multiset<QString> found = own_documents;
        for (const Branch* sent : sent_)
            found = found + documents_of(sent->at->kh);
        return found;
    }

    std::unique_ptr<TestInstallation> b;
    std::unique_ptr<TestInstallation> c;
    std::shared_ptr<ScriptedPostingDialogs> dialogs = std::make_shared<ScriptedPostingDialogs>();
    std::multiset<QString> own_documents;
    std::vector<const Branch*> sent_;
};

TEST_P(ThreeBranches, TakeEachDocumentOnceInAnyOrderWithReplaysAndKilledMerges) {
    // The generator is seeded with the parameter, and its sequence is fixed by the C++ standard,
    // so a failing seed repeats the same rounds.
    std::mt19937 random(GetParam());
    // Gives 0 to bound - 1. The order of these calls is part of what a seed means: one more call
    // anywhere changes all that follows.
    const auto below = [&](int bound) { return int(random() % unsigned(bound)); };
    Branch branches[] = {{&branch, "P1", "B1", {}, {}}, {b.get(), "P2", "B2", {}, {}}, {c.get(), "P3", "B3", {}, {}}};
    for (int round = 1; round <= 14; ++round) {
        Branch& from = branches[below(3)];
        const std::string when = "round " + std::to_string(round) + " from " + from.desk.toStdString();
        // Goes from 20 to 27 over the 14 rounds, so the documents are dated in January and in
        // rising order.
        const int day = 20 + round / 2;
        const QString partner = "Odběratel " + from.desk + "-" + QString::number(round);
        // One round in four issues an invoice at the branch and two in four record a payment
        // there; in the rest the head office records documents of its own and the branch sends
        // without a new one.
        switch (below(4)) {
        case 0:
            from.invoices << issue_invoice(*from.at, partner, 1'000 + 10 * round, day);
            break;
        case 1:
        case 2:
            // Without an invoice the receipt is stored unpaired at the desk. The payments are of
            // little more than 100 and the invoices of at least 1,010, and the difference is left
            // on the invoice.
            if (!from.invoices.isEmpty())
                pay_at(*from.at, below(2) ? from.desk : from.account, 100 + round, day, partner, from.invoices.last());
            else
                pay_at(*from.at, from.desk, 100 + round, day, partner);
            break;
        default: {
            // The head office's new documents are found by comparing before and after, so their
            // identities and numbers needn't be known.
            const std::multiset<QString> before = documents_of(head.kh);
            issue_invoice(head, "Odběratel ústředí " + QString::number(round), 500 + round, day);
            pay_at(head, "P9", 50 + round, day, "Tržba ústředí");
            const std::multiset<QString> after = documents_of(head.kh);
            std::ranges::set_difference(after, before, std::inserter(own_documents, own_documents.end()));
        }
        }
        const bool first = std::ranges::find(sent_, &from) == sent_.end();
        const QString folder = keep(fetched_package(*from.at), from);
        const std::multiset<QString> before = documents_of(head.kh);
        // Only a branch that has sent before is killed, in about a third of its rounds. The first
        // merge asks a question, whose answer would have to be queued for both attempts.
        if (!first && below(3) == 0) {
            int calls = 0;
            // Some call from 1 to 250 fails. If the merge makes fewer, it simply completes, which
            // the check below allows for.
            const int failing = 1 + below(250);
            {
                UnreliableDisk disk(head.path());
                disk.before_call = [&] { return ++calls != failing; };
                try {
                    zatridit(head.kh, folder, false);
                } catch (const std::exception&) {
                }
            }
            head.station.database().close_all();
            auto looking = head.second_station();
            const std::multiset<QString> now = documents_of(looking->kh);
            // The killed merge may have left the old state or the complete new one. The same
            // package is merged again right after this and must reach the new state from either.
            EXPECT_TRUE(now == before || now == expected()) << when << ", killed at " << failing << "\n"
                                                            << difference(before, now);
            head.prompts.take_texts();
        }
        // The branches were made from one backup: what each holds from before is the same as what the others sent, and
        // the user says it is its own.
        if (first && !sent_.empty())
            head.prompts.will_answer(Answer::No, "jsou stejné");
        ASSERT_TRUE(zatridit(head.kh, folder, false)) << when << "\n" << told();
        head.station.database().close_all();
        if (first)
            sent_.push_back(&from);
        const std::multiset<QString> here = documents_of(head.kh);
        EXPECT_TRUE(here == expected()) << when << "\n" << difference(expected(), here) << "\n" << told();
        EXPECT_TRUE(books_are_true(head.kh)) << when;
        head.station.database().close_all();
        head.prompts.take_texts();

        // An earlier package of any branch that sent is refused as older or takes nothing.
        if (below(3) == 0) {
            Branch& again = branches[below(3)];
            // A replay needs a package that isn't the newest, so the branch must have sent at
            // least twice; `continue` ends the round, as nothing follows the replay.
            if (again.packages.size() < 2)
                continue;
            // Drawn from all but the last: with 3 packages kept, below(2) gives 0 or 1. The newest
            // would be a repetition and not an earlier package.
            const QString earlier = again.packages[size_t(below(int(again.packages.size()) - 1))]->path();
            const auto counts = zatridit(head.kh, earlier, false);
            head.station.database().close_all();
            if (counts)
                EXPECT_EQ(counts->cash + counts->bank + counts->received + counts->issued + counts->other, 0)
                    << when << ", a replay\n"
                    << told();
            else
                EXPECT_TRUE(head.prompts.last_text().contains("je starší")) << when << ", a replay\n" << told();
            EXPECT_TRUE(documents_of(head.kh) == here) << when << ", a replay\n"
                                                       << difference(here, documents_of(head.kh));
            EXPECT_TRUE(books_are_true(head.kh)) << when << ", a replay";
            head.station.database().close_all();
            head.prompts.take_texts();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ThreeBranches, testing::Values(1u, 2u, 3u),
                         [](const testing::TestParamInfo<unsigned>& info) { return std::to_string(info.param); });

/// Whether the branch, after it packed out its last other document taken, moves to a PC whose clock is a day behind,
/// taking its INSTALACE.ID along.
class PackedOut : public TransferTest, public testing::WithParamInterface<bool> {};

TEST_P(PackedOut, ThePackageSentAtOnceMergesAndSoDoTheNextDocuments) {
    ASSERT_TRUE(zatridit(head.kh, fetched_package(), false)) << told();
    const QString id = next_other_document(branch, 23, "Mzdy pobočky");
    ASSERT_TRUE(zatridit(head.kh, fetched_package(), false)) << told();
    delete_and_pack_out(branch, id);
    TestInstallation* from = &branch;
    std::unique_ptr<TestInstallation> moved;
    if (GetParam()) {
        // Copied whole, with the identity file, so the head office sees the same sender; then its
        // clock is set a day behind the branch's.
        moved = copy_of(branch, server, true);
        moved->clock.set(branch.clock.now().add_seconds(-86'400));
        from = moved.get();
    }
    // Taken after the branch deleted its document, which the head office keeps. The merge that
    // follows must change nothing in this set.
    const std::multiset<QString> before = documents_of(head.kh);
    head.prompts.take_texts();

    const auto counts = zatridit(head.kh, fetched_package(*from), false);
    ASSERT_TRUE(counts) << told();
    // The package lacks a document that the head office took, which could pass for an older state
    // of the branch. All zeros and no refusal mean that the packing out was recognised.
    EXPECT_EQ(counts->cash + counts->bank + counts->received + counts->issued + counts->other, 0);
    EXPECT_TRUE(documents_of(head.kh) == before) << difference(before, documents_of(head.kh));
    head.prompts.take_texts();

    // The next documents come once: an other document of the number given back, and a receipt.
    const std::multiset<QString> there = documents_of(from->kh);
    next_other_document(*from, 24, "Odpisy pobočky");
    pay_at(*from, "P1", 300, 24, "Tržba pobočky");
    std::multiset<QString> expected = before;
    // What the sender gained since `there` is added to what the head office held. The sender's
    // whole list can't be used, as the deleted document exists only here.
    std::ranges::set_difference(documents_of(from->kh), there, std::inserter(expected, expected.end()));
    ASSERT_TRUE(zatridit(head.kh, fetched_package(*from), false)) << told();
    EXPECT_TRUE(documents_of(head.kh) == expected) << difference(expected, documents_of(head.kh));
    EXPECT_TRUE(books_are_true(head.kh));
}

INSTANTIATE_TEST_SUITE_P(Where, PackedOut, testing::Bool(), [](const testing::TestParamInfo<bool>& info) {
    return info.param ? "AfterAMoveToAPCADayBehind" : "AtOnce";
});

TEST_F(TransferTest, AnOtherDocumentThatTheBranchDeletedAfterItWasTakenMakesNoPackageOlderOrForked) {
    // The branch's last document of the kind is taken and then deleted there, which gives its number back.
    ASSERT_TRUE(zatridit(head.kh, fetched_package(), false)) << told();
    const QString id = branch.kh.new_id(IdKind::OtherDocument);
    const int number = nasl_idoklad(branch.kh, "MZ");
    // The document is made step by step and not with next_other_document, because its number is
    // needed again for the second one.
    internal_document(branch.kh, id, number, 23, "Mzdy pobočky");
    advance_counter(branch.kh, "MZ", number);
    branch.station.database().close_all();
    ASSERT_TRUE(zatridit(head.kh, fetched_package(), false)) << told();
    head.station.database().close_all();
    // Only deleted, without the reindexing, so the row is still in the branch's table with its
    // mark when the next package is made.
    delete_document(branch.kh, id);
    ASSERT_EQ(nasl_idoklad(branch.kh, "MZ"), number);
    branch.station.database().close_all();
    head.prompts.take_texts();

    const auto counts = zatridit(head.kh, fetched_package(), false);
    ASSERT_TRUE(counts) << told();
    EXPECT_EQ(counts->other, 0);
    head.station.database().close_all();

    // Nor does the next document there, which takes that number again.
    internal_document(branch.kh, branch.kh.new_id(IdKind::OtherDocument), number, 24, "Odpisy pobočky");
    const auto next = zatridit(head.kh, fetched_package(), false);
    ASSERT_TRUE(next) << told();
    EXPECT_EQ(next->other, 1);
}

}
}
