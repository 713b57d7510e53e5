/*
 * Signs a PDF by working on a copy beside it: the PKCS#12 file is opened into credentials, PoDoFo
 * writes the document with a placeholder for the signature, and OpenSSL signs the bytes around it.
 * The order matters, because the byte range is itself among the signed bytes and must be final
 * before they are read, while the signature can be filled in only afterwards. Failures of the
 * writing steps travel up as texts, which sign_pdf turns into an outcome. The copy replaces the
 * PDF only once its signature is complete.
 */
#include "platform/system/pdf_signature.h"

#include "platform/base/error.h"
#include "platform/base/files.h"

#include <QFile>
#include <QStringList>
#include <memory>
#include <openssl/cms.h>
#include <openssl/err.h>
#include <openssl/pkcs12.h>
#include <optional>
#include <podofo/podofo.h>

namespace vorn {
namespace {

/// Room for the signature in the file: a certificate chain of a few certificates fits.
constexpr size_t signature_room = 16384;

// Owns what PKCS12_parse hands out, so that leaving sign_pdf at any point frees it. Freeing the
// chain also frees the certificates in it.
struct Credentials {
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key{nullptr, EVP_PKEY_free};
    std::unique_ptr<X509, decltype(&X509_free)> certificate{nullptr, X509_free};
    std::unique_ptr<STACK_OF(X509), void (*)(STACK_OF(X509)*)> chain{
        nullptr, [](STACK_OF(X509) * chain) { sk_X509_pop_free(chain, X509_free); }};
};

/// The reason that OpenSSL gives for its last failure, and clears.
QString openssl_cause() {
    // ERR_get_error takes the oldest entry off the thread's queue, so the reasons come in the
    // order they arose and the queue is left empty. With nothing queued the text is empty.
    QStringList reasons;
    for (unsigned long code; (code = ERR_get_error()) != 0;) {
        char text[256];
        ERR_error_string_n(code, text, sizeof text);
        reasons << QString::fromUtf8(text);
    }
    return reasons.join("; ");
}

/// What PoDoFo says went wrong, with the details it gathered on the way.
QString podofo_cause(const PoDoFo::PdfError& error) {
    QStringList parts{QString::fromUtf8(PoDoFo::PdfError::ErrorMessage(error.GetError()) ?: error.what())};
    for (const PoDoFo::PdfErrorInfo& info : error.GetCallstack())
        if (!info.GetInformation().empty())
            parts << QString::fromStdString(info.GetInformation());
    return parts.join("; ");
}

SignOutcome failed(SignResult result, const QString& path, const QString& cause) {
    return {result, path + ": " + cause};
}

// Fills the credentials in two steps with different failures: a file that cannot be opened or
// decoded is a missing certificate, one that yields no key and certificate under the password is a
// wrong password.
SignOutcome read_credentials(const PdfSigner& signer, Credentials& credentials) {
    QFile file(signer.certificate);
    if (!file.open(QIODevice::ReadOnly))
        return failed(SignResult::MissingCertificate, signer.certificate, file.errorString());
    const QByteArray bytes = file.readAll();
    // The decoder moves this pointer past what it read, so it gets one of its own.
    const unsigned char* start = reinterpret_cast<const unsigned char*>(bytes.constData());
    std::unique_ptr<PKCS12, decltype(&PKCS12_free)> bundle(d2i_PKCS12(nullptr, &start, bytes.size()), PKCS12_free);
    if (!bundle)
        return failed(SignResult::MissingCertificate, signer.certificate, openssl_cause());
    EVP_PKEY* key = nullptr;
    X509* certificate = nullptr;
    STACK_OF(X509)* chain = nullptr;
    const QByteArray password = signer.password.toUtf8();
    const bool opened = PKCS12_parse(bundle.get(), password.constData(), &key, &certificate, &chain) == 1;
    // Read even on success, so that nothing left in the queue is blamed for a later failure.
    const QString cause = openssl_cause();
    credentials.key.reset(key);
    credentials.certificate.reset(certificate);
    credentials.chain.reset(chain);
    if (!opened || !key || !certificate)
        return failed(SignResult::WrongPassword, signer.certificate, cause);
    // The default outcome is Signed, which here means only that the credentials are ready;
    // sign_pdf compares against it to go on.
    return {};
}

/// A detached CMS signature of the bytes, DER encoded.
std::optional<std::string> cms_signature(const Credentials& credentials, const std::string& signed_bytes) {
    // The BIO reads the string in place, without a copy, so the string must outlive it.
    std::unique_ptr<BIO, decltype(&BIO_free)> data(BIO_new_mem_buf(signed_bytes.data(), int(signed_bytes.size())),
                                                   BIO_free);
    // Detached leaves the PDF's bytes out of the signature. Binary keeps OpenSSL from converting
    // line ends, which would make the digest differ from that of the file.
    std::unique_ptr<CMS_ContentInfo, decltype(&CMS_ContentInfo_free)> cms(
        CMS_sign(credentials.certificate.get(), credentials.key.get(), credentials.chain.get(), data.get(),
                 CMS_DETACHED | CMS_BINARY),
        CMS_ContentInfo_free);
    if (!cms)
        return std::nullopt;
    // A null pointer makes OpenSSL allocate the buffer, which is copied into the string and then
    // freed here.
    unsigned char* der = nullptr;
    const int length = i2d_CMS_ContentInfo(cms.get(), &der);
    if (length <= 0)
        return std::nullopt;
    std::string result(reinterpret_cast<char*>(der), size_t(length));
    OPENSSL_free(der);
    return result;
}

/// Writes the byte range that the signature covers into its placeholder. The library looks for the placeholder
/// only right before the signature's contents, but the signature dictionary keeps its keys in name order, so that a
/// contact ("ContactInfo") stands between the two; the placeholder is therefore looked for here, before the
/// contents, wherever it stands in the dictionary.
bool adjust_byte_range(PoDoFo::PdfSignOutputDevice& output, const QString& path) {
    // The file is read back by its path, so what the device still buffers must reach it first.
    output.Flush();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    const QByteArray beacon = QByteArray::fromStdString(output.GetSignatureBeacon()->data());
    // The beacon must occur exactly once; with a second one, the place of the signature would be
    // uncertain.
    const qsizetype contents = bytes.indexOf("<" + beacon + ">");
    if (contents < 0 || bytes.indexOf(beacon, contents + 1 + beacon.size()) >= 0)
        return false;
    // Searching backwards finds the range nearest to the contents. A miss carries -1 through the
    // next two lines to the check below.
    const qsizetype key = bytes.lastIndexOf("/ByteRange", contents);
    const qsizetype open = key < 0 ? -1 : bytes.indexOf('[', key);
    const qsizetype close = open < 0 ? -1 : bytes.indexOf(']', open);
    if (close < 0 || close > contents)
        return false;
    // The first byte after the closing bracket. With "<" at 1000, a beacon of 200 characters and a
    // file of 5000 bytes, it is 1202 and the range becomes "[0 1000 1202 3798]".
    const qsizetype after = contents + beacon.size() + 2;
    QByteArray range = "[0 " + QByteArray::number(contents) + ' ' + QByteArray::number(after) + ' ' +
                       QByteArray::number(bytes.size() - after);
    // The text has no closing bracket yet, hence the 1 on the left; the right side is the
    // placeholder's length with both brackets.
    if (range.size() + 1 > close - open + 1)
        return false;
    // Padding puts the new "]" exactly on the old one. With brackets at 500 and 560, the text is
    // filled to 60 characters and the bracket is the 61st. Any other length would shift or
    // overwrite bytes and make the offsets just computed wrong.
    range = range.leftJustified(close - open, ' ') + ']';
    output.Seek(size_t(open));
    output.Write(range.constData(), size_t(range.size()));
    output.Flush();
    return true;
}

// The cast chooses the constructor that takes UTF-8; a plain char pointer would be read in PDF's
// own encoding and spoil accented letters.
PoDoFo::PdfString pdf_text(const QString& text) {
    return PoDoFo::PdfString(reinterpret_cast<const PoDoFo::pdf_utf8*>(text.toUtf8().constData()));
}

/// Writes the signed copy of the PDF into `signed_path`; a failure says why.
std::optional<QString> write_signed(const QString& path, const QString& signed_path, const PdfSigner& signer,
                                    const Credentials& credentials) {
    // PoDoFo reports by exceptions, which end here as a text. The output device lives inside this
    // block, so it is closed before the caller copies the file.
    try {
        PoDoFo::PdfMemDocument document;
        document.Load(QFile::encodeName(path).constData());
        PoDoFo::PdfSignOutputDevice output(QFile::encodeName(signed_path).constData());
        output.SetSignatureSize(signature_room);

        PoDoFo::PdfAcroForm* form = document.GetAcroForm();
        form->GetObject()->GetDictionary().AddKey("SigFlags", PoDoFo::PdfObject(PoDoFo::pdf_int64(3)));
        form->SetNeedAppearances(false);
        PoDoFo::PdfPage* page = document.GetPage(0);
        // An empty rectangle and the hidden flags keep the signature from showing on the first
        // page.
        PoDoFo::PdfAnnotation* widget =
            page->CreateAnnotation(PoDoFo::ePdfAnnotation_Widget, PoDoFo::PdfRect(0, 0, 0, 0));
        widget->SetFlags(PoDoFo::ePdfAnnotationFlags_Hidden | PoDoFo::ePdfAnnotationFlags_Invisible);
        PoDoFo::PdfSignatureField field(widget, form, &document);
        field.SetFieldName("Podpis");
        field.SetSignatureDate(PoDoFo::PdfDate());
        if (!signer.reason.isEmpty())
            field.SetSignatureReason(pdf_text(signer.reason));
        if (!signer.location.isEmpty())
            field.SetSignatureLocation(pdf_text(signer.location));
        if (!signer.name.isEmpty())
            field.GetSignatureObject()->GetDictionary().AddKey("Name", pdf_text(signer.name));
        if (!signer.contact.isEmpty())
            field.GetSignatureObject()->GetDictionary().AddKey("ContactInfo", pdf_text(signer.contact));
        field.AddCertificationReference(document.GetCatalog(), PoDoFo::PdfSignatureField::ePdfCertPermission_NoPerms);
        // The beacon stands in for the signature while the document is written, and is what
        // adjust_byte_range later searches for.
        field.SetSignature(*output.GetSignatureBeacon());
        document.Write(&output);
        if (!output.HasSignaturePosition() || !adjust_byte_range(output, signed_path))
            return "místo pro podpis nebylo nalezeno";
        // ReadForSignature leaves out the placeholder of the contents, so what is collected
        // matches the two stretches of the byte range.
        output.Seek(0);
        std::string signed_bytes;
        char buffer[65536];
        for (size_t read; (read = output.ReadForSignature(buffer, sizeof buffer)) > 0;)
            signed_bytes.append(buffer, read);
        const auto signature = cms_signature(credentials, signed_bytes);
        if (!signature)
            return openssl_cause();
        // The space was fixed when the document was written, and a longer signature would run over
        // the bytes behind it.
        if (signature->size() > signature_room)
            return "podpis se nevejde do místa pro něj";
        output.SetSignature(PoDoFo::PdfData(signature->data(), signature->size()));
        output.Flush();
    } catch (const PoDoFo::PdfError& error) {
        return podofo_cause(error);
    }
    return std::nullopt;
}

/// Puts the signed copy in the place of the PDF whole, through a file that is renamed over it once it is synced.
std::optional<QString> put_in_place(const QString& signed_path, const QString& path) {
    try {
        copy_file(signed_path, path);
    } catch (const FileError& error) {
        return error.reason();
    }
    return std::nullopt;
}

}

SignOutcome sign_pdf(const QString& path, const PdfSigner& signer) {
    PoDoFo::PdfError::EnableDebug(false);
    PoDoFo::PdfError::EnableLogging(false);
    Credentials credentials;
    if (SignOutcome read = read_credentials(signer, credentials); read.result != SignResult::Signed)
        return read;

    // For "a.pdf" this is "a.pdf.signed", in the same folder.
    const QString signed_path = path + ".signed";
    std::optional<QString> cause = write_signed(path, signed_path, signer, credentials);
    if (!cause)
        cause = put_in_place(signed_path, path);
    // Removed after success and failure alike; when the copy was never created, this does nothing.
    QFile::remove(signed_path);
    return cause ? failed(SignResult::Failed, path, *cause) : SignOutcome{};
}

}
