#include "frame/report_layouts.h"
#include "platform/base/files.h"
#include "platform/base/secrets.h"
#include "platform/xbase/memory_rows.h"
#include "support/fake_program.h"
#include "support/firm_prints.h"
#include "support/loopback_server.h"
#include "support/printers.h"
#include "support/test_installation.h"

namespace vorn {
namespace {

using namespace testing;

struct ReportLayoutsTest : Test, TestInstallation {
    void add_layout(const QString& name) {
        const QString stem = kh.paths().make_folder("REP") + "/" + name;
        write_file(stem + ".FRX", "head = ['" + name.toUtf8() + " {DOD.DOBD} {2100|cfpic}']");
        write_file(stem + ".FRT", "[images]");
    }

    /// Of report, alternative, whether it is a main one, and order.
    void list_alternatives(std::initializer_list<std::array<Value, 4>> alternatives) {
        using namespace fields;
        MemoryRows rows(Schema::make(
            {text("REPORT", 12), text("UREPORT", 12), logical("UHLAVNI"), number("PORADI", 2), text("UPOPIS", 20)}));
        for (const auto& values : alternatives) {
            Row row = rows.blank();
            for (int column = 0; column < 4; ++column)
                row.set_value(column, values[column]);
            rows.append(row);
        }
        create_table(path("UREPORTY.DBF"), rows);
    }

    QStringList offered(const PrintJob& job) {
        QStringList names;
        for (const LayoutChoice& choice : layout_choices(kh, job))
            names << choice.name;
        return names;
    }
};

TEST_F(ReportLayoutsTest, AUserCopyCountsOnlyWithBothFiles) {
    const auto prints = capture_prints(station);
    add_layout("POKLD4");
    tiskw(kh, PrintJob("r0pokldw").prefer("pokld4").in_english());
    EXPECT_THAT(prints->last_text().toStdString(), AllOf(HasSubstr("POKLD4 201401 02100"), HasSubstr("Printed: ")));
    remove_file(path("REP/POKLD4.FRT"));
    EXPECT_EQ(offered(PrintJob("r0pokldw").prefer("pokld4")), QStringList{"r0pokldw"});
}

TEST_F(ReportLayoutsTest, TheDialogSkipsAMissingMainAlternativeButAnImmediatePrintFallsBack) {
    add_layout("PRVNI");
    add_layout("DRUHA");
    list_alternatives({{"R1HKW", "DRUHA", true, 3},
                       {"r1hkw", "PRVNI", false, 2},
                       {"R1HKW", "CHYBI", true, 1},
                       {"R1HKWS", "PRVNI", true, 1}});
    EXPECT_EQ(offered(PrintJob("rep\\r1hkw")), (QStringList{"rep\\r1hkw", "PRVNI", "DRUHA"}));
    EXPECT_EQ(immediate_layout(kh, PrintJob("r1hkw")).name, "r1hkw");
    EXPECT_EQ(immediate_layout(kh, PrintJob("r1hkws")).name, "PRVNI");
}

TEST_F(ReportLayoutsTest, MailSettingsIgnoreCaseAndBlanks) {
    EXPECT_FALSE(MailSettings::load(kh.paths()).outlook);
    write_file(path("mail.cfg"), "mail = outlook\r\n");
    MailSettings settings = MailSettings::load(kh.paths());
    settings.nezobrazovat = true;
    settings.save(kh.paths());
    EXPECT_EQ(read_file(path("mail.cfg")), "MAIL=OUTLOOK\r\nZOBRAZOVAT=OFF\r\n");
}

TEST_F(ReportLayoutsTest, TheServersPasswordIsStoredProtectedAndAFailureShowsItsCause) {
    SmtpServer server(true);
    MailSettings settings{.smtp = server.host(), .sender = "fakturace@firma.cz", .user = SmtpServer::user};
    settings.password = station.secrets().protect(SmtpServer::password);
    settings.save(kh.paths());
    EXPECT_FALSE(read_file(path("MAIL.CFG")).contains(SmtpServer::password));
    const SmtpAccount account = MailSettings::load(kh.paths()).account(station);
    EXPECT_EQ(account.user, SmtpServer::user);
    EXPECT_EQ(account.password, SmtpServer::password);

    // The test server's certificate is not among the system's authorities.
    EXPECT_FALSE(send_through_smtp(kh, account, {.addr_to = "ucetni@firma.cz", .subject = "Faktura"}));
    EXPECT_TRUE(prompts.has_shown("Nezdařilo se spojení s SMTP serverem " + server.host() + " !"));
    EXPECT_TRUE(prompts.has_shown("certificate"));
    EXPECT_TRUE(read_file(path("chyby.!!!")).contains("certificate"));
    EXPECT_TRUE(server.messages().isEmpty());
}

TEST_F(ReportLayoutsTest, AnExportedPrintGoesToTheMailClientAlsoWhenTheSettingsNameAServer) {
    SmtpServer server;
    MailSettings settings{.nezobrazovat = true, .smtp = server.host(), .sender = "fakturace@firma.cz"};
    settings.save(kh.paths());
    const auto prints = capture_prints(station);
    write_file(path("predvaha.pdf"), "%PDF-");
    fm_mail(kh, mail_with_file(path("predvaha.pdf")));
    ASSERT_EQ(prints->mails.size(), 1u) << "handed over without the window, to be addressed in the client";
    EXPECT_EQ(prints->mails[0].attachments, QStringList{path("predvaha.pdf")});

    // Sent from the mail window, it goes to the client too; an addressed message goes through the server.
    const FakeProgram client("xdg-email");
    EXPECT_TRUE(deliver_mail(kh, mail_with_file(path("predvaha.pdf")), settings));
    EXPECT_TRUE(client.has_run());
    MailMessage addressed = mail_with_file(path("predvaha.pdf"));
    addressed.addr_to = "ucetni@firma.cz";
    EXPECT_TRUE(deliver_mail(kh, addressed, settings));
    EXPECT_EQ(server.messages().size(), 1);
    EXPECT_FALSE(prompts.has_shown("NEBYLA"));
}

}
}
