#pragma once

#include <QString>

namespace vorn {

/// Who signs a PDF, and with which PKCS#12 certificate file. The password is never logged.
struct PdfSigner {
    QString certificate;
    QString password;
    QString name;
    QString contact;
    QString location;
    QString reason;
};

enum class SignResult {
    Signed,
    WrongPassword,      ///< the certificate file does not open with the password
    MissingCertificate, ///< the certificate file cannot be read
    Failed,             ///< the PDF could not be read or written
};

/// Signs a PDF in place with a detached CMS signature that covers the whole file, and certifies it so that no
/// change is permitted. A failure leaves the file as it was.
SignResult sign_pdf(const QString& path, const PdfSigner& signer);

}
