/*
 * Sends one invoice by mail and examines what leaves the program. The fixture makes a real
 * certificate with openssl and gives the user, the customer and the invoice their data;
 * send_issued then exports the PDF, signs it if the user has a certificate, and hands it to the
 * mail client or to an SMTP server. Prompts, mails and server messages are captured, and pdfsig
 * reads the signature independently of the program.
 */
#include "dictionary/afm.h"
#include "dictionary/uzivatel.h"
#include "issuing/issued_mail.h"
#include "issuing/tisk_fa.h"
#include "support/firm_prints.h"
#include "support/loopback_server.h"
#include "support/pdf_text.h"
#include "support/posting_fixture.h"

#include <QProcess>

namespace vorn {
namespace {

using testing::HasSubstr;

QString run(const QString& program, const QStringList& arguments) {
    QProcess process;
    // Both output streams are merged, so a text is found whichever of them the tool writes it to.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    process.waitForFinished();
    return QString::fromUtf8(process.readAll());
}

/// A station whose user signs with a certificate of their own, and an invoice to a customer with an address.
struct IssuedMailTest : PostingTest {
    IssuedMailTest() {
        const QString key = path("klic.pem");
        const QString certificate = path("certifikat.pem");
        // The key and the self-signed certificate must exist first, as the next command packs them
        // into the password-protected file that the user's record names.
        run("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key, "-out", certificate, "-days",
                        "30", "-subj", "/CN=Jan Novak"});
        run("openssl", {"pkcs12", "-export", "-in", certificate, "-inkey", key, "-out", path("podpis.p12"), "-passout",
                        "pass:tajne"});
        Table& users = kh.table(UZIVATEL::table);
        Row user = *users.find(UZIVATEL::JM_CISLO, kh.user().uz_cislo);
        // A contact goes into the signature beside the name.
        users.update(user.set(UZIVATEL::CERT, "podpis.p12")
                         .set(UZIVATEL::CERT_NAME, "Jan Novák")
                         .set(UZIVATEL::CERT_CONT, "jan.novak@odberatel.cz"));

        Table& partners = kh.table(AFM::table);
        // The address is found through the customer number: FCIS 501 here matches OCFM 501 in the
        // document.
        partners.append(partners.blank()
                            .set(AFM::FCIS, 501)
                            .set(AFM::FNA1, "Odběratel s.r.o.")
                            .set(AFM::FEMAIL1, "ucetni@odberatel.cz"));
        document.doc.set(OPISY::OCFM, 501).set(OPISY::ONA1, "Odběratel s.r.o.").set(OPISY::CIS, 214001);
        document.zbozi.append(document.zbozi.blank()
                                  .set(ZBOZI::ZNAZ, "Služba")
                                  .set(ZBOZI::ZMNO, 1)
                                  .set(ZBOZI::ZCEN, 1000)
                                  .set(ZBOZI::ZSAZ, 21));
    }

    // Members are initialised before the constructor body runs, so the document is ready when the
    // body fills it. Both members use parts of the base class, which is built before them.
    std::shared_ptr<CapturedPrints> prints = capture_prints(station);
    TiskFa document{kh};
};

TEST_F(IssuedMailTest, TheMailCarriesTheSignedPdfOfTheInvoice) {
    prompts.will_type("tajne");
    ASSERT_EQ(send_issued(kh, document), MailOutcome::HandedOver);
    ASSERT_EQ(prints->mails.size(), 1u);
    const MailMessage& mail = prints->mails.front();
    EXPECT_EQ(mail.addr_to, "ucetni@odberatel.cz");
    EXPECT_EQ(mail.subject, "Faktura FA_214001.PDF");
    EXPECT_EQ(mail.text, "V příloze je připojený soubor: FA_214001.PDF");
    ASSERT_EQ(mail.attachments.size(), 1);
    EXPECT_EQ(mail.attachments.front(), path("PDF/FA_214001.PDF"));

    // The certificate is self-signed, so the check is on the signature itself and not on who
    // issued the certificate. "Total document signed" shows that nothing was added to the file
    // outside the signed range.
    const QString signature = run("pdfsig", {mail.attachments.front()});
    EXPECT_THAT(signature.toStdString(), HasSubstr("Signature is Valid."));
    EXPECT_THAT(signature.toStdString(), HasSubstr("Total document signed"));
    const QString text = pdf_pages(mail.attachments.front()).join('\n');
    // One piece at 1000 with 21 % VAT gives 210 and a total of 1210, printed with a space between
    // thousands and a decimal comma.
    for (const char* expected : {"Odběratel s.r.o.", "214001", "1 000,00", "210,00", "1 210,00"})
        EXPECT_TRUE(text.contains(expected)) << expected << "\n" << text.toStdString();

    // The password is asked for once a session.
    EXPECT_EQ(send_issued(kh, document), MailOutcome::HandedOver);
    EXPECT_EQ(prints->mails.size(), 2u);
}

TEST_F(IssuedMailTest, AWrongPasswordExportsNothingAndIsAskedForAgain) {
    prompts.will_type("spatne");
    EXPECT_EQ(send_issued(kh, document), MailOutcome::WrongPassword);
    EXPECT_TRUE(prompts.has_shown("Chybné heslo k certifikátu. Export nebyl proveden."));
    EXPECT_TRUE(prints->mails.empty());
    // The session password stays empty after a failure; if the wrong one were kept, the next
    // attempt would use it instead of asking.
    EXPECT_TRUE(kh.user().uz_cert_psw.isEmpty());
    EXPECT_FALSE(QFile::exists(path("PDF/FA_214001.PDF")));

    prompts.will_type("tajne");
    EXPECT_EQ(send_issued(kh, document), MailOutcome::HandedOver);
}

TEST_F(IssuedMailTest, AUserWithoutACertificateMailsUnsignedAndIsNeverAsked) {
    Table& users = kh.table(UZIVATEL::table);
    Row user = *users.find(UZIVATEL::JM_CISLO, kh.user().uz_cislo);
    users.update(user.set(UZIVATEL::CERT, ""));
    ASSERT_EQ(send_issued(kh, document), MailOutcome::HandedOver);
    EXPECT_THAT(run("pdfsig", {prints->mails.front().attachments.front()}).toStdString(),
                HasSubstr("does not contain any signatures"));
}

TEST_F(IssuedMailTest, WithAServerInTheMailSettingsTheSignedPdfGoesBySmtp) {
    SmtpServer server;
    // The settings are saved to the installation's paths before sending. A filled server address
    // is what turns the mail away from the client.
    MailSettings{.nezobrazovat = true, .smtp = server.host(), .sender = "fakturace@firma.cz"}.save(kh.paths());
    prompts.will_type("tajne");
    ASSERT_EQ(send_issued(kh, document), MailOutcome::HandedOver);
    EXPECT_TRUE(prints->mails.empty()) << "the mail client is not used";
    const QStringList messages = server.messages();
    ASSERT_EQ(messages.size(), 1) << prompts.texts().join("|").toStdString();
    // The test server records a message as lines: sender, recipient, subject and text, followed by
    // each attachment as its name and content.
    const QStringList lines = messages[0].split('\n');
    EXPECT_EQ(lines.mid(0, 4), (QStringList{"fakturace@firma.cz", "ucetni@odberatel.cz", "Faktura FA_214001.PDF",
                                            "V příloze je připojený soubor: FA_214001.PDF"}));
    EXPECT_TRUE(messages[0].contains("FA_214001.PDF=%PDF-")) << "the PDF is attached";
    // A PDF signature records the bytes it covers under /ByteRange, so finding it shows that the
    // signed file was sent.
    EXPECT_TRUE(messages[0].contains("/ByteRange")) << "and it is the signed one";
    EXPECT_EQ(prompts.last_text(), "Zpráva byla odeslána na adresu ucetni@odberatel.cz .");

    // A refused mail is told; the invoice and its PDF stay.
    Table& partners = kh.table(AFM::table);
    Row customer = *partners.find(AFM::FCIS, 501);
    partners.update(customer.set(AFM::FEMAIL1, "nobody@odberatel.cz"));
    // HandedOver is returned even though the server refuses the recipient, so the outcome says
    // nothing about delivery; the user learns of it only from the message.
    EXPECT_EQ(send_issued(kh, document), MailOutcome::HandedOver);
    // Only the first line is compared; what follows it may vary.
    EXPECT_EQ(prompts.last_text().section(u'\n', 0, 0), "Zpráva NEBYLA odeslána na adresu nobody@odberatel.cz !");
    EXPECT_TRUE(QFile::exists(path("PDF/FA_214001.PDF")));
}

TEST(MailSettingsTest, KeepTheServerAndTheSenderBesideTheChoices) {
    TestInstallation installation;
    const MailSettings saved{.outlook = true, .smtp = "127.0.0.1:2525", .sender = "fakturace@firma.cz"};
    saved.save(installation.kh.paths());
    const MailSettings loaded = MailSettings::load(installation.kh.paths());
    EXPECT_TRUE(loaded.outlook);
    EXPECT_FALSE(loaded.nezobrazovat);
    EXPECT_EQ(loaded.smtp, "127.0.0.1:2525");
    EXPECT_EQ(loaded.sender, "fakturace@firma.cz");
    // Saving default settings must overwrite the stored server, otherwise mail would go on using
    // SMTP after the address was cleared.
    MailSettings{}.save(installation.kh.paths());
    EXPECT_TRUE(MailSettings::load(installation.kh.paths()).smtp.isEmpty());
}

}
}
