/*
 * Runs the HTTP, FTP and SMTP clients against loopback servers that record what reaches them. The
 * tests compare both sides: the result the client reports, and the requests, sessions, messages or
 * files the server holds. Refusals are checked the same way, since a failed result counts only if
 * nothing arrived at the server. The recorded lists grow with each exchange, so later expectations
 * in a test depend on the sends before them.
 */
#include "platform/system/ftp_client.h"
#include "platform/system/http.h"
#include "platform/system/mail_message.h"
#include "support/loopback_server.h"
#include "support/printers.h"
#include "support/scripted_prompts.h"

#include <gmock/gmock.h>

namespace vorn {
namespace {

using namespace std::chrono_literals;

TEST(Http, PostsItsBodyAndTellsAnErrorPageFromAnAnswer) {
    HttpServer server;
    EXPECT_EQ(http_get(server.url("/missing")).status, 404);

    server.answer("<odpověď/>");
    // The header value carries a line break. It must reach the server as a space, giving the
    // single line "SOAPAction: a Forged: b" and no second header.
    const auto response = http_send({server.url("/soap"), "<dotaz/>", {"SOAPAction: a\r\nForged: b"}});
    EXPECT_TRUE(response.is_ok());
    EXPECT_EQ(response.body, "<odpověď/>");
    const std::string request = server.requests().last().toStdString();
    EXPECT_THAT(request, testing::AllOf(testing::StartsWith("POST /soap\n"), testing::EndsWith("\n\n<dotaz/>"),
                                        testing::HasSubstr("\nSOAPAction: a Forged: b\n")));
}

TEST(Http, GivesNoAnswerOnTimeOutCancelDeadHostOrForeignScheme) {
    HttpServer server;
    server.answer("late", 200, 20'000);
    // Status 0 means that no answer came at all, unlike the 404 above, which is an answer from the
    // server.
    EXPECT_EQ(http_send({.url = server.url(), .time_limit = 100ms}).status, 0);

    ScriptedPrompts prompts;
    prompts.cancel_at = 0;
    EXPECT_EQ(http_get(server.url(), prompts.progress("", 0, Cancel::Offered).get()).status, 0);
    EXPECT_EQ(http_get("http://" + LoopbackServer::dead_host()).status, 0);
    EXPECT_EQ(http_get("file:///etc/passwd").body, "");
}

TEST(FtpClient, MovesFilesBothWays) {
    FtpServer server;
    server.root().make_folder("data 1/inner");
    const TempFolder local;
    // The length is given because the text holds a zero byte, at which a plain C string would end.
    // The mix of CR LF, a lone LF and a zero shows up any text-mode conversion, over 6 * 50,000 =
    // 300,000 bytes.
    const QByteArray content = QByteArray("a\r\n\0b\n", 6).repeated(50'000);

    EXPECT_FALSE(FtpClient({server.host(), FtpServer::user, "wrong"}).log_in());
    FtpClient ftp({server.host(), FtpServer::user, FtpServer::password});
    ASSERT_TRUE(ftp.log_in());
    // The absolute path works before any change of folder, and both the space and the accented
    // letters must survive.
    ASSERT_TRUE(ftp.upload(local.write("out", content), "/data 1/záloha.zip"));
    EXPECT_EQ(server.root().read("data 1/záloha.zip"), content);

    // A failed change must leave the session usable, as the next line goes on with it.
    EXPECT_FALSE(ftp.change_folder("missing"));
    ASSERT_TRUE(ftp.change_folder("data 1"));
    EXPECT_EQ(ftp.list(), (QStringList{"inner", "záloha.zip"}));
    // A folder has no description, though the listing names it; only the file gives a size.
    EXPECT_FALSE(ftp.describe("inner"));
    EXPECT_EQ(ftp.describe("záloha.zip").value().size, content.size());
    ASSERT_TRUE(ftp.download("záloha.zip", local.path("in")));
    EXPECT_TRUE(ftp.remove("záloha.zip"));
    EXPECT_FALSE(ftp.remove("záloha.zip"));
    // The file is gone by now, so this download fails, and it must not touch the local copy
    // fetched earlier, which the last line compares.
    EXPECT_FALSE(ftp.download("záloha.zip", local.path("in")));
    EXPECT_EQ(local.read("in"), content);
}

TEST(FtpClient, LogsInOnlyEncryptedWithTheCertificateChecked) {
    FtpServer server(FtpServer::Kind::EncryptedUntrusted);
    server.root().make_folder("data");
    // The fourth value hands over the authorities that vouch for the test server's certificate;
    // without them, as further down, the check fails.
    FtpClient ftp({server.host(), FtpServer::user, FtpServer::password, server.authorities()});
    ASSERT_TRUE(ftp.log_in()) << ftp.error().toStdString();
    EXPECT_TRUE(ftp.change_folder("data"));
    EXPECT_FALSE(ftp.change_folder("missing"));
    EXPECT_EQ(server.sessions(), QStringList{"TLS"});

    FtpClient untrusted({server.host(), FtpServer::user, FtpServer::password});
    EXPECT_FALSE(untrusted.log_in());
    EXPECT_THAT(untrusted.error().toStdString(), testing::HasSubstr("certificate"));
    // The count stays at the one session from the first login.
    EXPECT_EQ(server.sessions().size(), 1) << "no login over a connection that failed its check";

    FtpServer plain(FtpServer::Kind::Plain);
    FtpClient old({plain.host(), FtpServer::user, FtpServer::password});
    EXPECT_FALSE(old.log_in());
    EXPECT_EQ(old.error(), "Server " + plain.host() +
                               " nenabízí šifrované spojení (TLS), a proto se mu jméno a heslo neposílají. Přenos "
                               "byl zastaven.");
    EXPECT_TRUE(plain.sessions().isEmpty()) << "the login went out in the clear";
    // Even without a login, the error must be replaced by one that names the local path that can't
    // be written.
    EXPECT_FALSE(old.download("missing", "/nonexistent folder/in"));
    EXPECT_THAT(old.error().toStdString(), testing::HasSubstr("/nonexistent folder/in"));
}

TEST(Smtp, DeliversCzechTextAndAttachments) {
    SmtpServer server;
    const TempFolder folder;
    const SmtpAccount account{server.host(), "me@x.cz"};
    MailMessage message{"a@x.cz; b@x.cz",
                        "c@x.cz",
                        "Upomínka č. 1 – žádáme o úhradu faktury",
                        "Dobrý den",
                        {folder.write("f.pdf", "PDF")}};
    EXPECT_EQ(send_by_smtp(account, message).result, SmtpResult::Sent);
    // The server records the sender, the recipients from both address fields in one line, the
    // decoded subject, the text, and each attachment as name=content.
    EXPECT_EQ(server.messages(),
              QStringList{"me@x.cz\na@x.cz b@x.cz c@x.cz\n" + message.subject + "\nDobrý den\nf.pdf=PDF"});
    EXPECT_EQ(server.sessions(), QStringList{"plain"}) << "a server that offers no TLS still takes mail";

    // Each address field is emptied in turn, so the message always keeps one recipient.
    message.addr_cc.clear();
    EXPECT_EQ(send_by_smtp(account, message).result, SmtpResult::Sent) << "no empty copy header";
    message.addr_to.clear();
    message.addr_cc = "c@x.cz";
    EXPECT_EQ(send_by_smtp(account, message).result, SmtpResult::Sent) << "no empty recipient header";
    EXPECT_EQ(server.messages().size(), 3);

    // A host that can't be reached and a server that says no are separate results, each with its
    // own cause: the failed connection here, the server's reply code 550 below.
    const SmtpOutcome dead = send_by_smtp({LoopbackServer::dead_host(), "me@x.cz"}, message);
    EXPECT_EQ(dead.result, SmtpResult::NoConnection);
    EXPECT_THAT(dead.cause.toStdString(), testing::HasSubstr("connect"));
    message.addr_to = "nobody@x.cz";
    const SmtpOutcome refused = send_by_smtp(account, message);
    EXPECT_EQ(refused.result, SmtpResult::Refused);
    EXPECT_THAT(refused.cause.toStdString(), testing::HasSubstr("550"));
}

TEST(Smtp, ReadsNamedAddressesAsMailDoesAndEncodesWhatIsNotAscii) {
    SmtpServer server;
    const TempFolder folder;
    const SmtpAccount account{server.host(), "Jméno Příjmení <fakturace@firma.cz>"};
    // Semicolons, commas and plain spaces all separate addresses, but the comma inside the quoted
    // name does not.
    const MailMessage message{R"(Jméno Příjmení <ucetni@odberatel.cz>; "Novák, Jan" <jan@x.cz>,<c@x.cz>)",
                              "a@x.cz b@x.cz",
                              "Faktura",
                              "Dobrý den",
                              {folder.write("Upomínka č. 1.pdf", "PDF")}};
    ASSERT_EQ(send_by_smtp(account, message).cause, "");
    // The envelope takes bare addresses only, without names, in the order To and then Cc.
    EXPECT_EQ(server.messages(), QStringList{"fakturace@firma.cz\nucetni@odberatel.cz jan@x.cz c@x.cz a@x.cz "
                                             "b@x.cz\nFaktura\nDobrý den\nUpomínka č. 1.pdf=PDF"});
    const QStringList headers = server.headers().value(0).split(u'\n');
    EXPECT_EQ(headers.mid(0, 3),
              (QStringList{"From: Jméno Příjmení <fakturace@firma.cz>",
                           R"(To: Jméno Příjmení <ucetni@odberatel.cz>, "Novák, Jan" <jan@x.cz>, c@x.cz)",
                           "Cc: a@x.cz, b@x.cz"}));
    // The identifier has 36 characters, the length of a UUID with hyphens, and its domain comes
    // from the sender's address.
    EXPECT_THAT(headers.value(3).toStdString(), testing::MatchesRegex("Message-ID: <[-0-9a-f]{36}@firma\\.cz>"));
    // Qt puts the replacement character where bytes can't be decoded, so finding one would reveal
    // unencoded text.
    EXPECT_FALSE(headers.join(u'\n').contains(QChar::ReplacementCharacter)) << "a header holds bytes outside ASCII";

    send_by_smtp(account, message);
    EXPECT_NE(server.headers().value(1).split(u'\n').value(3), headers.value(3)) << "each message has its own";
}

TEST(Smtp, RefusesAnAddressThatHoldsALineBreak) {
    SmtpServer server;
    // The break is tried as CR LF in To and as a lone LF in Cc, and both ways of sending must turn
    // it down. The sender is tried after the loop.
    for (const MailMessage& message : {MailMessage{.addr_to = "a@x.cz\r\nBcc: b@evil.cz", .subject = "S"},
                                       MailMessage{.addr_to = "a@x.cz", .addr_cc = "c@x.cz\nBcc: b@evil.cz"}}) {
        const SmtpOutcome outcome = send_by_smtp({server.host(), "me@x.cz"}, message);
        EXPECT_EQ(outcome.result, SmtpResult::Refused);
        EXPECT_THAT(outcome.cause.toStdString(), testing::HasSubstr("konec řádku"));
        EXPECT_FALSE(hand_over_mail(message));
    }
    EXPECT_EQ(send_by_smtp({server.host(), "me@x.cz\r\nBcc: b@evil.cz"}, {.addr_to = "a@x.cz"}).result,
              SmtpResult::Refused);
    EXPECT_TRUE(server.messages().isEmpty());
}

TEST(Smtp, RefusesWhatIsNotAnAddressBeforeAnythingIsSentNamingIt) {
    SmtpServer server;
    const struct {
        const char *to, *cc, *sender, *named;
    } cases[] = {
        {"Evil <evil@example.cz>>, <<d@example.cz>", "", "me@x.cz", "Evil <evil@example.cz>>"},
        {"a@x.cz, <<d@example.cz>", "", "me@x.cz", "<<d@example.cz>"},
        {"ačko@example.cz", "", "me@x.cz", "ačko@example.cz"},
        {"a@x.cz", "Jan Novák, b@x.cz", "me@x.cz", "Jan"},
        {"a@x.cz", "<b@x.cz", "me@x.cz", "<b@x.cz"},
        {"a@x.cz", "\"Novák <b@x.cz>", "me@x.cz", "\"Novák <b@x.cz>"},
        {"a@x.cz?cc=b@x.cz", "", "me@x.cz", "a@x.cz?cc=b@x.cz"},
        {"a@.x.cz", "", "me@x.cz", "a@.x.cz"},
        {"a@x.cz", "", "Účtárna <účtárna@firma.cz>", "Účtárna <účtárna@firma.cz>"},
    };
    for (const auto& [to, cc, sender, named] : cases) {
        const MailMessage message{.addr_to = to, .addr_cc = cc, .subject = "S"};
        const SmtpOutcome outcome = send_by_smtp({server.host(), sender}, message);
        EXPECT_EQ(outcome.result, SmtpResult::Refused) << to << cc;
        EXPECT_EQ(outcome.cause, "Adresa \"" + QString(named) + "\" není platná e-mailová adresa.");
        // The message itself is valid in the case with the bad sender, and hand_over_mail is given
        // no sender, so that case is left out.
        if (QString(sender) == "me@x.cz")
            EXPECT_FALSE(hand_over_mail(message)) << to << cc;
    }
    EXPECT_TRUE(server.messages().isEmpty());
}

TEST(Smtp, FoldsHeaderLinesLongerThanMailAllows) {
    SmtpServer server;
    const SmtpAccount account{server.host(), "Fakturace <fakturace@drevarske-zavody.cz>"};
    QStringList recipients;
    for (int number = 1; number <= 6; ++number)
        recipients << QString("Odběratel číslo %1 <odberatel%1@velmi-dlouhy-nazev-domeny.cz>").arg(number);
    const MailMessage message{recipients.join(", "), "kopie1@x.cz kopie2@x.cz kopie3@x.cz kopie4@x.cz kopie5@x.cz",
                              "Upomínka č. 1 – žádáme o úhradu faktury 2014001234 ze dne 15. ledna 2014 €", "Text"};
    ASSERT_EQ(send_by_smtp(account, message).cause, "");
    const QString headers = server.headers().value(0);
    // The first four lines of the record are the decoded From, To, Cc and Message-ID. What follows
    // is the header as sent, split by CR LF, and only there does the limit of 78 characters apply.
    for (const QString& line : headers.section(u'\n', 4).split("\r\n"))
        if (!line.startsWith("Content-Type: multipart/mixed; boundary=")) // The mail library's own.
            EXPECT_LE(line.size(), 78) << line.toStdString();
    // Once unfolded, the long lists must read as they were given, with no space or letter lost at
    // a fold.
    EXPECT_EQ(headers.section(u'\n', 0, 2), "From: " + account.sender + "\nTo: " + recipients.join(", ") +
                                                "\nCc: " + QString(message.addr_cc).replace(" ", ", "));
    EXPECT_EQ(server.messages().value(0).section(u'\n', 2, 2), message.subject);
}

TEST(Smtp, GoesThroughStartTlsWithTheCertificateCheckedAndLogsInOnlyEncrypted) {
    SmtpServer server(true);
    const MailMessage message{.addr_to = "a@x.cz", .subject = "Faktura", .text = "Dobrý den"};
    SmtpAccount account{.server = server.host(), .sender = "me@x.cz", .authorities = server.authorities()};
    EXPECT_EQ(send_by_smtp(account, message).result, SmtpResult::Sent);
    account.user = SmtpServer::user;
    account.password = SmtpServer::password;
    EXPECT_EQ(send_by_smtp(account, message).cause, "");
    // The first message went without a user name, so its session shows encryption alone; the
    // second also shows the login.
    EXPECT_EQ(server.sessions(), (QStringList{"TLS", "TLS user"}));

    account.authorities.clear(); // The system's authorities do not know the server's certificate.
    const SmtpOutcome untrusted = send_by_smtp(account, message);
    EXPECT_EQ(untrusted.result, SmtpResult::NoConnection);
    EXPECT_THAT(untrusted.cause.toStdString(), testing::HasSubstr("certificate"));
    // Still the two messages from before: the failed certificate check stopped the third.
    EXPECT_EQ(server.messages().size(), 2);

    SmtpServer plain; // No encryption offered: the password is not sent.
    account.server = plain.host();
    EXPECT_NE(send_by_smtp(account, message).result, SmtpResult::Sent);
    EXPECT_TRUE(plain.messages().isEmpty());
}

}
}
