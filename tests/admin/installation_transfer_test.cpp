#include "admin/installation_transfer.h"

#include "dictionary/dodn.h"
#include "dictionary/drudokl.h"
#include "dictionary/drufakt.h"
#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "dictionary/idoklady.h"
#include "dictionary/plafa.h"
#include "dictionary/platby.h"
#include "dictionary/pokl.h"
#include "dictionary/pokladna.h"
#include "dictionary/uctyb.h"
#include "dictionary/zapocty.h"
#include "platform/base/code_page.h"
#include "platform/base/files.h"
#include "platform/base/secrets.h"
#include "platform/xbase/unreliable_disk.h"
#include "support/books_check.h"
#include "support/loopback_server.h"
#include "support/sample_firm.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace vorn {
namespace {

std::set<QString> identities(Kh& kh, const TableDeclaration& table) {
    std::set<QString> found;
    kh.table(table).scan([&](const Row& row) { found.insert(row.value("ID").to_text()); });
    return found;
}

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
    TransferTest() {
        fill_sample_firm(branch);
        sample_firm_settings(head);
        sample_firm_code_lists(head);
        for (const TableDeclaration* registers : {&POKL::table, &UCTYB::table, &DRUFAKT::table, &DRUDOKL::table}) {
            Table& table = head.kh.table(*registers);
            for (Row& row : table.rows())
                table.update(row.set_value("IMP_ANO", Value(true)));
        }
        // A memo of an offset travels with it.
        Table& offsets = branch.kh.table(ZAPOCTY::table);
        offsets.append(offsets.blank()
                           .set(ZAPOCTY::ID, branch.kh.new_id(IdKind::Offset))
                           .set(ZAPOCTY::ZCISLO, qint64(1))
                           .set(ZAPOCTY::ZTEXT, "Vzájemný zápočet pohledávek"));
        server.root().make_folder("pobocka");
        use_ftp(branch, server, {});
        use_ftp(head, server, unpacked.path());
        branch.station.database().close_all();
        head.station.database().close_all();
    }

    TestInstallation branch;
    TestInstallation head;
    FtpServer server;
    TempFolder unpacked;
};

TEST_F(TransferTest, TheHeadOfficeTakesTheBranchsNewDocumentsWithTheirPairingsAndPostings) {
    ASSERT_TRUE(odeslat(branch.kh)) << branch.prompts.texts().join("|").toStdString()
                                    << branch.prompts.notices.join("|").toStdString();
    EXPECT_EQ(branch.prompts.last_text(), "Data byla odeslána.");
    EXPECT_EQ(decode(server.root().read("pobocka/vorn_zal.txt")), "Soubor: vorn_zal.zip\r\nZáloha ze dne " +
                                                                      branch.kh.now().date().to_text() +
                                                                      " čas: " + branch.kh.now().time_text() + ".");

    head.prompts.will_answer(Answer::Yes, "Nahrát data z této zálohy ?");
    const auto folder = stahnout(head.kh);
    ASSERT_TRUE(folder);
    const auto counts = zatridit(head.kh, *folder, false);
    ASSERT_TRUE(counts);
    EXPECT_GT(counts->cash, 0);
    EXPECT_GT(counts->bank + counts->received + counts->issued, 0);

    for (const TableDeclaration* table : {&POKLADNA::table, &PLATBY::table, &FAKTURY::table, &IDOKLADY::table})
        EXPECT_EQ(identities(head.kh, *table), identities(branch.kh, *table)) << table->alias;
    EXPECT_EQ(head.kh.table(PLAFA::table).count(), branch.kh.table(PLAFA::table).count());
    EXPECT_EQ(head.kh.table(HLAKNIF::table).count(), branch.kh.table(HLAKNIF::table).count());
    EXPECT_EQ(head.kh.table(ZAPOCTY::table).first()->value(ZAPOCTY::ZTEXT).to_text(), "Vzájemný zápočet pohledávek");
    EXPECT_TRUE(books_are_true(head.kh));

    // The same package again takes nothing.
    head.station.database().close_all();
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
    const std::set<QString> before = identities(head.kh, POKLADNA::table);
    const std::set<QString> after = identities(branch.kh, POKLADNA::table);
    head.station.database().close_all();

    int failing = 1;
    for (;; ++failing) {
        int calls = 0;
        {
            UnreliableDisk disk(head.path());
            disk.before_call = [&] { return ++calls != failing; };
            try {
                zatridit(head.kh, *folder, false);
            } catch (const std::exception&) {
            }
            head.station.database().close_all();
        }
        auto looking = head.second_station();
        const std::set<QString> now = identities(looking->kh, POKLADNA::table);
        EXPECT_TRUE(now == before || now == after) << "failing call " << failing;
        if (now == after) {
            EXPECT_EQ(looking->kh.table(HLAKNIF::table).count(), branch.kh.table(HLAKNIF::table).count())
                << "failing call " << failing;
            EXPECT_TRUE(books_are_true(looking->kh)) << "failing call " << failing;
        }
        if (calls < failing)
            break;
        ASSERT_LT(failing, 400);
    }
    EXPECT_GT(failing, 5);
}

/// An archive that another installation might send, made by an outside tool.
void hostile_archive(const QString& path, const QString& entry, bool link) {
    QProcess python;
    python.start("python3", {"-c",
                             "import sys, zipfile\n"
                             "with zipfile.ZipFile(sys.argv[1], 'w') as z:\n"
                             "    i = zipfile.ZipInfo(sys.argv[2]); i.create_system = 3\n"
                             "    if sys.argv[3] == '1': i.external_attr = 0o120777 << 16\n"
                             "    z.writestr(i, '/etc/passwd' if sys.argv[3] == '1' else 'x')\n"
                             "    z.writestr('DOD.DBF', 'x')\n",
                             path, entry, link ? "1" : "0"});
    ASSERT_TRUE(python.waitForFinished()) << python.errorString().toStdString();
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
}

TEST_F(TransferTest, AnArchiveWithAnEntryLeadingOutOrALinkIsRefusedWithNothingWritten) {
    for (const auto& [entry, link] : {std::pair{"../../outside.txt", false}, std::pair{"POKLADNA.FPT", true}}) {
        server.root().write("pobocka/vorn_zal.txt", "Soubor: vorn_zal.zip");
        hostile_archive(server.root().path("pobocka/vorn_zal.zip"), entry, link);
        head.prompts.will_answer(Answer::Yes, "Nahrát data z této zálohy ?");
        EXPECT_FALSE(stahnout(head.kh)) << entry;
        EXPECT_TRUE(head.prompts.has_shown("Chyba při obnovení ze zálohy - data nebyla obnovena !")) << entry;
        EXPECT_EQ(unpacked.files(), QStringList()) << entry;
        EXPECT_FALSE(QFileInfo::exists(unpacked.path() + "/../outside.txt"));
        head.prompts.take_texts();
    }
}

TEST_F(TransferTest, RefusesWithoutLeaveOrAFolderAndNeverUnpacksIntoTheFirm) {
    head.kh.save_only_row(DODN::table, head.kh.dodn().set(DODN::FTP_ANO, false));
    EXPECT_FALSE(odeslat(head.kh));
    EXPECT_FALSE(stahnout(head.kh));
    head.kh.save_only_row(DODN::table, head.kh.dodn().set(DODN::FTP_ANO, true).set(DODN::IMP_FLD, "DATA"));
    EXPECT_FALSE(stahnout(head.kh));
    head.kh.save_only_row(DODN::table, head.kh.dodn().set(DODN::IMP_FLD, ""));
    EXPECT_FALSE(stahnout(head.kh));
    EXPECT_EQ(head.prompts.texts(),
              (QStringList{"Není povoleno odesílání dat na FPT.", "Stahování zálohy z internetu není povoleno.",
                           "Složka pro rozbalení zálohy nesmí být složkou dat firmy.",
                           "Zadejte složku pro rozbalení zálohy!"}));
}

}
}
