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
    const QByteArray content = QByteArray("a\r\n\0b\n", 6).repeated(50'000);

    EXPECT_FALSE(FtpClient({server.host(), FtpServer::user, "wrong"}).log_in());
    FtpClient ftp({server.host(), FtpServer::user, FtpServer::password});
    ASSERT_TRUE(ftp.log_in());
    ASSERT_TRUE(ftp.upload(local.write("out", content), "/data 1/záloha.zip"));
    EXPECT_EQ(server.root().read("data 1/záloha.zip"), content);

    EXPECT_FALSE(ftp.change_folder("missing"));
    ASSERT_TRUE(ftp.change_folder("data 1"));
    EXPECT_EQ(ftp.list(), (QStringList{"inner", "záloha.zip"}));
    EXPECT_FALSE(ftp.describe("inner"));
    EXPECT_EQ(ftp.describe("záloha.zip").value().size, content.size());
    ASSERT_TRUE(ftp.download("záloha.zip", local.path("in")));
    EXPECT_TRUE(ftp.remove("záloha.zip"));
    EXPECT_FALSE(ftp.remove("záloha.zip"));
    EXPECT_FALSE(ftp.download("záloha.zip", local.path("in")));
    EXPECT_EQ(local.read("in"), content);
}

TEST(Smtp, DeliversCzechTextAndAttachments) {
    SmtpServer server;
    const TempFolder folder;
    MailMessage message{"a@x.cz; b@x.cz",
                        "c@x.cz",
                        "Upomínka č. 1 – žádáme o úhradu faktury",
                        "Dobrý den",
                        {folder.write("f.pdf", "PDF")}};
    EXPECT_EQ(send_by_smtp(server.host(), "me@x.cz", message), SmtpResult::Sent);
    EXPECT_EQ(server.messages(),
              QStringList{"me@x.cz\na@x.cz b@x.cz c@x.cz\n" + message.subject + "\nDobrý den\nf.pdf=PDF"});

    message.addr_cc.clear();
    EXPECT_EQ(send_by_smtp(server.host(), "me@x.cz", message), SmtpResult::Sent) << "no empty copy header";
    message.addr_to.clear();
    message.addr_cc = "c@x.cz";
    EXPECT_EQ(send_by_smtp(server.host(), "me@x.cz", message), SmtpResult::Sent) << "no empty recipient header";
    EXPECT_EQ(server.messages().size(), 3);

    EXPECT_EQ(send_by_smtp(LoopbackServer::dead_host(), "me@x.cz", message), SmtpResult::NoConnection);
    message.addr_to = "nobody@x.cz";
    EXPECT_EQ(send_by_smtp(server.host(), "me@x.cz", message), SmtpResult::Refused);
}

}
}
