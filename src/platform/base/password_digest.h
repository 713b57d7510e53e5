#pragma once

#include <QString>

namespace vorn {

/// A password kept so that it can be checked but not read back: PBKDF2 with HMAC-SHA256 over its UTF-8 bytes, under a
/// random salt of its own. The iteration count is stored beside it, so that it can be raised for new passwords later.
struct PasswordDigest {
    static constexpr int current_iterations = 600'000;

    /// A fresh salt. Throws Error when the system has no randomness to give.
    static PasswordDigest of(const QString& password, int iterations = current_iterations);
    /// Whether the password is the one digested, in time that does not depend on where they differ.
    bool matches(const QString& password) const;

    QString salt; ///< 32 hexadecimal digits.
    int iterations = 0;
    QString digest; ///< 64 hexadecimal digits.
};

}
