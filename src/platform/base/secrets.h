#pragma once

#include <QString>

namespace vorn {

/// Protects the passwords that the program must be able to read back (mail, FTP, certificates). They are encrypted and
/// authenticated under a key file in the settings folder, which is made when first needed.
class Secrets {
public:
    static constexpr const char* key_file_name = "SECRETS.KEY";

    explicit Secrets(QString resolved_settings_folder) : folder_(std::move(resolved_settings_folder)) {}

    /// ASCII, 30 characters plus 4 for every 3 bytes of the secret. The empty secret stays empty.
    QString protect(const QString& secret) const;
    /// An older clear value comes back as it is; one that cannot be decrypted reads as empty.
    QString reveal(const QString& stored) const;
    static bool is_protected(const QString& stored);

private:
    QString folder_;
};

}
