/*
 * Runs the FTP client, the remote support download and the update description against servers and
 * folders that live only for the test. The fixture is itself the transfer log, so the last status
 * text of a transfer can be read from it. An Ftp must be connected by otevri_ftp before its
 * folders and mask are set and a transfer is started; the source and target fields change sides
 * between sending and fetching.
 */
#include "admin/ftp.h"
#include "admin/remote_support.h"
#include "admin/update_description.h"
#include "frame/installation_settings.h"
#include "platform/base/files.h"
#include "support/loopback_server.h"
#include "support/printers.h"
#include "support/test_installation.h"

#include <QCryptographicHash>
#include <gtest/gtest.h>

namespace vorn {
namespace {

struct FtpTest : testing::Test, TestInstallation, TransferLog {
    void zapis(State, const QString&) override {}
    void set_status(const QString& text) override { status = text; }
    void set_time(const QString&) override {}

    FtpServer server;
    Ftp ftp{kh, {server.host(), FtpServer::user, FtpServer::password}};
    QString status;
};

TEST_F(FtpTest, SaysWhyItCannotConnect) {
    // A password of one blank counts as not given, so the call fails with its own text before any
    // connection is tried.
    EXPECT_FALSE(Ftp(kh, {server.host(), FtpServer::user, " "}).otevri_ftp());
    EXPECT_FALSE(Ftp(kh, {LoopbackServer::dead_host(), "a", "b"}).otevri_ftp());
    ASSERT_EQ(prompts.texts().size(), 2);
    EXPECT_EQ(prompts.texts()[0], "Není zadáno jméno, název, nebo heslo pro připojení FTP !!!");
    // Under the text, the server and the transfer library's words, which the error log keeps too.
    EXPECT_EQ(prompts.texts()[1].section(u'\n', 0, 2),
              "Nepodařilo se provést spojení s FTP serverem !!!\n\n" + LoopbackServer::dead_host());
    EXPECT_TRUE(prompts.texts()[1].contains("connect"));
    EXPECT_TRUE(read_file(path("chyby.!!!")).contains("connect"));

    const FtpServer plain(FtpServer::Kind::Plain);
    EXPECT_FALSE(Ftp(kh, {plain.host(), FtpServer::user, FtpServer::password}).otevri_ftp());
    EXPECT_TRUE(prompts.last_text().contains("nenabízí šifrované spojení (TLS)")) << prompts.last_text().toStdString();
    // No session at all reached the server without encryption, so neither name nor password was
    // sent to it in the clear.
    EXPECT_TRUE(plain.sessions().isEmpty());
}

TEST_F(FtpTest, SendsAFolderAndFetchesItBack) {
    const TempFolder local;
    local.write("out/a.txt", "a");
    local.write("out/b.dbf", "b");
    server.root().make_folder("box/inner");
    ASSERT_TRUE(ftp.otevri_ftp());
    ftp.xx_zdrojovy_adresar = local.path("out");
    ftp.xx_cilovy_adresar = "box/";
    // The mask ignores case: *.TXT takes a.txt and leaves b.dbf where it is.
    ftp.xx_maska = "*.TXT";
    EXPECT_TRUE(ftp.adresar_na_ftp(*this));

    ftp.xx_zdrojovy_adresar = "box";
    ftp.xx_cilovy_adresar = local.make_folder("in");
    ftp.xx_maska = "";
    // Files are removed from the server once fetched, which is why the check below finds no file
    // left there.
    ftp.xx_smaz_po_kopirovani = true;
    EXPECT_TRUE(ftp.adresar_z_ftp(*this));
    EXPECT_EQ(local.files("in"), QStringList{"a.txt"});
    EXPECT_EQ(server.root().files(), QStringList{});
}

TEST_F(FtpTest, ANameThatLeavesTheFolderCountsAsFailed) {
    const TempFolder local;
    server.root().write("box/good", "1");
    server.root().write("evil", "2");
    // Three of the four listed names lead out of the folder and are counted as failures; "good" is
    // still fetched, so one bad name doesn't end the transfer.
    server.forge_listing({"../evil", "..\\evil", "..", "good"});
    ASSERT_TRUE(ftp.otevri_ftp());
    ftp.xx_zdrojovy_adresar = "box";
    ftp.xx_cilovy_adresar = local.make_folder("in");
    EXPECT_FALSE(ftp.adresar_z_ftp(*this));
    EXPECT_EQ(status, "Během stahování došlo k 3 chybám.");
    EXPECT_EQ(local.files(), QStringList{"in/good"});
}

TEST_F(FtpTest, RemoteSupportStartsOnlyTheExpectedProgram) {
    const QByteArray program = "#!/bin/sh\ntouch started\n";
    station.settings.support_host = server.host();
    station.settings.support_user = FtpServer::user;
    station.settings.support_password = FtpServer::password;
    // Given in capitals, so the comparison with the computed digest has to ignore case.
    station.settings.support_sha256 = QCryptographicHash::hash(program, QCryptographicHash::Sha256).toHex().toUpper();
    save_settings(station);
    load_settings(station);
    EXPECT_FALSE(read_file(kh.paths().resolve(kh.folders().ccfnas, settings_file)).contains(FtpServer::password));

    // The added text changes the digest, so the download must be neither started nor left on disk.
    server.root().write("dalkw9/teamviewerqs_cs.exe", program + "# forged");
    stahni_tv(kh);
    EXPECT_TRUE(prompts.last_text().endsWith("se nepodařilo stáhnout z internetu."));
    EXPECT_FALSE(kh.paths().file_exists("started") || kh.paths().file_exists("PRAC/teamviewerqs_cs.exe"));

    server.root().write("dalkw9/teamviewerqs_cs.exe", program);
    stahni_tv(kh);
    // The program runs on its own after stahni_tv returns, so the test waits for its trace, at
    // most 100 times 100 ms, that is 10 seconds.
    for (int waited = 0; waited < 100 && !kh.paths().file_exists("started"); ++waited)
        Clock().sleep(100);
    EXPECT_TRUE(kh.paths().file_exists("started"));
}

TEST(UpdateDescription, TakesTheFirstOfEachTag) {
    const UpdateDescription offer("<PROGRAM>VORN9\r\n<VERZE>9.10.0\r\n<CAS>10:30\r\n<VELIKOST>1234567890123\r\nNové\r\n"
                                  "<VERZE>9.9.99\r\n<VELIKOST>1\r\nStaré");
    // The first VERZE and VELIKOST win, the missing date stays empty, and the size of 13 digits is
    // cut to 12.
    EXPECT_EQ((QStringList{offer.version, offer.date, offer.time, offer.size}),
              (QStringList{"9.10.0", "", "10:30", "123456789012"}));
    EXPECT_EQ(offer.lines, (QStringList{"VERZE: 9.10.0", "Nové", "VERZE: 9.9.99", "Staré"}));
    // Parts are compared as numbers, so 10 is above 9, the "(v)" is ignored, and 9.10 equals
    // 9.10.0.
    EXPECT_TRUE(offer.is_newer_than("9.9.99 (v)"));
    EXPECT_FALSE(offer.is_newer_than("9.10"));
}

}
}
