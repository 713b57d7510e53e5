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

/// How a signing went; on a failure also why, in the words of the library that failed, with the file it concerns.
struct SignOutcome {
    SignResult result = SignResult::Signed;
    QString cause;
};

/// Signs a PDF in place with a detached CMS signature that covers the whole file, and certifies it so that no
/// change is permitted. The signed copy is written beside it and takes its place whole, so that a failure leaves the
/// file as it was.
SignOutcome sign_pdf(const QString& path, const PdfSigner& signer);

}
