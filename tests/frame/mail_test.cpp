#include "frame/mail.h"
#include "platform/base/files.h"
#include "support/loopback_server.h"
#include "support/test_installation.h"

namespace vorn {
namespace {

TEST(MailTest, AMessageGoesBySmtpAndTheUserHearsHowItWent) {
    TestInstallation installation;
    SmtpServer server;
    write_file(installation.path("f.txt"), "F");
    const MailMessage mail{
        .addr_to = "a@x.cz", .subject = "Upomínka", .text = "Dobrý den", .attachments = {installation.path("f.txt")}};
    const SmtpAccount account{.server = server.host(), .sender = "me@x.cz"};
    EXPECT_TRUE(send_through_smtp(installation.kh, account, mail));
    EXPECT_EQ(server.messages(), QStringList{"me@x.cz\na@x.cz\nUpomínka\nDobrý den\nf.txt=F"});

    MailMessage refused = mail;
    refused.addr_to = "nobody@x.cz";
    refused.addr_cc = "c@x.cz";
    EXPECT_FALSE(send_through_smtp(installation.kh, account, refused));
    EXPECT_FALSE(
        send_through_smtp(installation.kh, {.server = LoopbackServer::dead_host(), .sender = "me@x.cz"}, mail));
    QStringList first_lines;
    for (const QString& text : installation.prompts.texts())
        first_lines << text.section(u'\n', 0, 0);
    EXPECT_EQ(first_lines, (QStringList{"Zpráva byla odeslána na adresu a@x.cz .",
                                        "Zpráva NEBYLA odeslána na adresu nobody@x.cz, c@x.cz !",
                                        "Nezdařilo se spojení s SMTP serverem 127.0.0.1:1 !"}));
    EXPECT_TRUE(installation.prompts.texts()[1].contains("550")) << "the cause below the text";
}

TEST(MailTest, ALongAttachmentNameArrivesWholeOnLinesOfMailsLength) {
    TestInstallation installation;
    SmtpServer server;
    const QString name = "Faktura č. 2014001 – nájem kanceláře a skladu v Českých Budějovicích za 1. čtvrtletí.pdf";
    write_file(installation.path(name), "F");
    write_file(installation.path("Účet.pdf"), "U");
    const MailMessage mail{.addr_to = "a@x.cz",
                           .subject = "Faktura",
                           .attachments = {installation.path(name), installation.path("Účet.pdf")}};
    EXPECT_TRUE(send_through_smtp(installation.kh, {.server = server.host(), .sender = "me@x.cz"}, mail));
    EXPECT_EQ(server.messages().value(0).section(u'\n', -2), name + "=F\nÚčet.pdf=U");
    const QStringList naming = server.naming_lines().value(0).split(u'\n');
    EXPECT_GT(naming.size(), 1);
    for (const QString& line : naming)
        EXPECT_LE(line.size(), 78) << line.toStdString();
}

TEST(MailTest, AnAddressThatIsNotOneIsNamedAndNothingGoesOut) {
    TestInstallation installation;
    SmtpServer server;
    const MailMessage mail{.addr_to = "a@x.cz", .addr_cc = "ačko@x.cz", .subject = "Upomínka"};
    EXPECT_FALSE(send_through_smtp(installation.kh, {.server = server.host(), .sender = "me@x.cz"}, mail));
    EXPECT_FALSE(deliver_mail(installation.kh, mail, {}));
    EXPECT_EQ(installation.prompts.texts(),
              (QStringList{"Zpráva NEBYLA odeslána na adresu a@x.cz, ačko@x.cz !\n\nAdresa \"ačko@x.cz\" není platná "
                           "e-mailová adresa.",
                           "Adresa \"ačko@x.cz\" není platná e-mailová adresa."}));
    EXPECT_TRUE(server.messages().isEmpty());
}

TEST(MailTest, AMessageThatTheMailClientDoesNotTakeIsReportedAsNotSent) {
    TestInstallation installation;
    const MailMessage lost{.addr_to = "a@x.cz", .attachments = {installation.path("missing.pdf")}};
    EXPECT_FALSE(deliver_mail(installation.kh, lost, {}));
    EXPECT_FALSE(deliver_mail(installation.kh, lost, {.outlook = true}));
    EXPECT_EQ(installation.prompts.texts(),
              (QStringList{"Nepodařilo se spustit poštovní program.", "Nepodařilo se vytvořit instanci OUTLOOK."}));

    // With a server set, a message without an address goes to the mail program, and its failure is the address.
    const MailMessage unaddressed{.attachments = {installation.path("missing.pdf")}, .address_place = "V adresáři."};
    installation.prompts.messages.clear();
    EXPECT_FALSE(deliver_mail(installation.kh, unaddressed, {.smtp = "smtp.firma.cz"}));
    EXPECT_EQ(installation.prompts.texts(),
              QStringList{"Zprávu nelze odeslat přes SMTP server smtp.firma.cz: chybí adresa příjemce.\nV adresáři."});
}

}
}
