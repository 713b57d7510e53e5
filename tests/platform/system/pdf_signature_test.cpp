/*
 * Signs a generated PDF with a throwaway certificate and checks what is left on disk. The fixture
 * builds the PDF and the certificate anew for each test and keeps the unsigned bytes, which the
 * tests write back before each attempt. One test makes each disk call fail in turn, the other
 * spoils one input at a time; in both, a failed signing must leave the PDF as it was and give a
 * cause that names the file concerned.
 */
#include "platform/system/pdf_signature.h"
#include "platform/xbase/unreliable_disk.h"
#include "support/temp_folder.h"

#include <QPainter>
#include <QPdfWriter>
#include <QProcess>
#include <gtest/gtest.h>

namespace vorn {
namespace {

/// A one-page PDF and a certificate that signs it with the password "tajne".
struct PdfSignature : testing::Test {
    PdfSignature() {
        {
            // The inner block ends the painter and then the writer, which completes the file
            // before it is read below.
            QPdfWriter writer(pdf);
            QPainter painter(&writer);
            painter.drawText(100, 100, "Faktura 214001");
        }
        original = folder.read("faktura.pdf");
        const auto openssl = [](const QStringList& arguments) {
            QProcess process;
            process.start("openssl", arguments);
            process.waitForFinished();
        };
        // The second command packs the key and certificate that this one writes, so the order
        // matters, and each run is waited for.
        openssl({"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", folder.path("klic.pem"), "-out",
                 folder.path("certifikat.pem"), "-days", "30", "-subj", "/CN=Jan Novak"});
        openssl({"pkcs12", "-export", "-in", folder.path("certifikat.pem"), "-inkey", folder.path("klic.pem"), "-out",
                 signer.certificate, "-passout", "pass:tajne"});
    }

    // Declared first because the paths below are initialised from it, and members are initialised
    // in order of declaration.
    TempFolder folder;
    const QString pdf = folder.path("faktura.pdf");
    PdfSigner signer{.certificate = folder.path("podpis.p12"), .password = "tajne", .name = "Jan Novák"};
    QByteArray original;
};

TEST_F(PdfSignature, AFailedSigningLeavesTheUnsignedFileWhole) {
    bool signed_once = false;
    // Each round fails one later disk call. If signing took 5 calls, rounds 1 to 5 would each meet
    // a failure, and round 6 would count only 5 calls, fewer than 6, and end the loop.
    for (int failing = 1; !signed_once; ++failing) {
        ASSERT_LT(failing, 50);
        folder.write("faktura.pdf", original);
        SignOutcome outcome;
        {
            // The block takes the failing disk away before the file is read back and checked.
            UnreliableDisk disk(folder.path());
            int calls = 0;
            disk.before_call = [&] { return ++calls != failing; };
            outcome = sign_pdf(pdf, signer);
            signed_once = calls < failing;
        }
        const QByteArray now = folder.read("faktura.pdf");
        // Signing may succeed even though a call failed; the file must then be fully signed, and
        // the loop goes on.
        if (outcome.result == SignResult::Signed) {
            EXPECT_TRUE(now.startsWith("%PDF") && now.contains("/ByteRange") && now.size() > original.size());
            continue;
        }
        EXPECT_EQ(outcome.result, SignResult::Failed) << failing;
        EXPECT_EQ(now, original) << "failed at call " << failing;
        EXPECT_TRUE(outcome.cause.contains(pdf)) << outcome.cause.toStdString();
    }
}

TEST_F(PdfSignature, AFailureSaysWhyAndWhere) {
    // The expected paths are copied while the table is built, before any case changes the signer.
    const struct {
        const char* what;
        std::function<void(PdfSignature&)> spoil;
        SignResult result;
        QString names;
    } cases[] = {
        {"a damaged PDF", [](PdfSignature& test) { test.folder.write("faktura.pdf", "%PDF-1.4 nic"); },
         SignResult::Failed, pdf},
        {"no certificate", [](PdfSignature& test) { test.signer.certificate = test.folder.path("zadny.p12"); },
         SignResult::MissingCertificate, folder.path("zadny.p12")},
        {"a wrong password", [](PdfSignature& test) { test.signer.password = "spatne"; }, SignResult::WrongPassword,
         signer.certificate},
    };
    for (const auto& [what, spoil, result, names] : cases) {
        // Undoes the damage of the first case, as the saved signer does for the other two.
        folder.write("faktura.pdf", original);
        PdfSigner kept = signer;
        spoil(*this);
        // Read after the spoiling, so the damaged PDF is compared with itself and not with the
        // original.
        const QByteArray before = folder.read("faktura.pdf");
        const SignOutcome outcome = sign_pdf(pdf, signer);
        signer = kept;
        EXPECT_EQ(outcome.result, result) << what;
        // The cause has the form "path: reason", and the size check makes sure that the reason
        // isn't empty.
        EXPECT_TRUE(outcome.cause.startsWith(names + ": ") && outcome.cause.size() > names.size() + 2)
            << what << ": " << outcome.cause.toStdString();
        EXPECT_EQ(folder.read("faktura.pdf"), before) << what;
        EXPECT_FALSE(folder.exists("faktura.pdf.signed")) << what;
    }
}

}
}
