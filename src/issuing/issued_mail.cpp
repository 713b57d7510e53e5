/*
 * Exports an issued document to a PDF, signs it when a signer is at hand and passes it to the mail
 * form. send_issued takes these steps in order and leaves at the first that fails, so the mail
 * form opens only for a finished file. The certificate's password lives in the station's user
 * record, where signer_of fills it and a rejected signature clears it.
 */
#include "issuing/issued_mail.h"

#include "dictionary/dodf.h"
#include "dictionary/uzivatel.h"
#include "frame/kh.h"
#include "frame/mail.h"
#include "frame/report_layouts.h"
#include "frame/tiskw.h"
#include "issuing/tisk_fa.h"
#include "platform/base/paths.h"
#include "platform/system/pdf_signature.h"

namespace vorn {

namespace {

constexpr auto export_title = "Upozornění ... ";
constexpr int longest_attachment_name = 40;

/// The user's certificate and its password, asked for once a session. Nothing when the user signs nothing or gives
/// no password.
std::optional<PdfSigner> signer_of(Kh& kh) {
    const auto user = kh.table(UZIVATEL::table).find(UZIVATEL::JM_CISLO, kh.user().uz_cislo);
    if (!user || (*user)[UZIVATEL::CERT].trimmed().isEmpty())
        return std::nullopt;
    const QString certificate = (*user)[UZIVATEL::CERT].trimmed();
    // A reference, so that the typed password stays in the station's record for later exports.
    QString& password = kh.station().user.uz_cert_psw;
    if (password.isEmpty()) {
        const auto typed = kh.prompts().ask_text(
            {.label = "Zadejte heslo k certifikátu\n" + certificate, .title = "Zadání hesla", .is_password = true});
        if (typed)
            password = typed->trimmed();
    }
    // Reached both when the prompt was cancelled and when only blanks were typed; the PDF then
    // goes out unsigned.
    if (password.isEmpty())
        return std::nullopt;
    const Row dodf = kh.dodf();
    return PdfSigner{.certificate = kh.paths().resolve(certificate),
                     .password = password,
                     .name = (*user)[UZIVATEL::CERT_NAME].trimmed(),
                     .contact = (*user)[UZIVATEL::CERT_CONT].trimmed(),
                     .location = dodf[DODF::CERT_LOC].trimmed(),
                     .reason = dodf[DODF::CERT_REAS].trimmed()};
}

}

QString mail_body(Kh& kh, const QString& attachment) {
    const QString text = kh.dodf()[DODF::EMAIL_TX];
    // Only the test trims; the firm's text is returned with its own spacing.
    if (!text.trimmed().isEmpty())
        return text;
    if (const auto file = kh.paths().find("EMAIL_FA.TXT")) {
        QFile body(*file);
        // A file that cannot be opened falls through to the line naming the attachment.
        if (body.open(QIODevice::ReadOnly))
            return QString::fromLocal8Bit(body.readAll());
    }
    return "V příloze je připojený soubor: " + attachment;
}

MailOutcome send_issued(Kh& kh, TiskFa& document) {
    const QString folder = kh.paths().make_folder("PDF");
    const QString path = Paths::join_path(folder, document.file_name() + ".PDF");
    const PrintJob job = with_session_values(kh, document.print_job());
    // The first layout on offer is taken without asking, so the list must hold at least one.
    if (!export_report(kh, job, layout_choices(kh, job).front(), path))
        return MailOutcome::NotExported;

    if (const auto signer = signer_of(kh)) {
        const SignOutcome signing = sign_pdf(path, *signer);
        switch (signing.result) {
        case SignResult::Signed:
            break;
        case SignResult::WrongPassword:
            // signer_of asks only when this field is empty; left filled, the wrong password would
            // be used again.
            kh.station().user.uz_cert_psw.clear();
            QFile::remove(path);
            kh.warn("Chybné heslo k certifikátu. Export nebyl proveden.", export_title);
            return MailOutcome::WrongPassword;
        case SignResult::MissingCertificate:
        case SignResult::Failed:
            // The password is kept here, since neither result blames it; the file goes, so that no
            // failed export stays in the folder.
            QFile::remove(path);
            kh.chyba(0, signing.cause, "sign_pdf");
            kh.warn("Neznámé chyba během exportu tiskové sestavy do souboru. Export nebyl proveden.\n" + signing.cause,
                    export_title);
            return MailOutcome::NotExported;
        }
    }

    // Shortened for the subject and the body only; the file is attached by its full path.
    const QString attachment = file_name(path).left(longest_attachment_name);
    fm_mail(kh, {.addr_to = document.mail_address(),
                 .subject = "Faktura " + attachment,
                 .text = mail_body(kh, attachment),
                 .attachments = {path},
                 .address_place = "Adresa partnera se vyplňuje v adresáři firem na záložce Kontakty: e-mail pro "
                                  "odesílání faktur, jinak první z e-mailů."});
    return MailOutcome::HandedOver;
}

}
