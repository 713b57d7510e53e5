/*
 * Makes and checks salted password digests with PBKDF2 over SHA-256. A new digest gets its own
 * random salt, so the same password gives different digests, and the salt and iteration count are
 * kept with it so that matches can derive the key again.
 */
#include "platform/base/password_digest.h"

#include "platform/base/error.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace vorn {
namespace {

constexpr int salt_size = 16;
constexpr int digest_size = 32;

QByteArray derived(const QString& password, const QByteArray& salt, int iterations) {
    const QByteArray bytes = password.toUtf8();
    QByteArray key(digest_size, '\0');
    if (iterations < 1 ||
        PKCS5_PBKDF2_HMAC(bytes.constData(), int(bytes.size()),
                          reinterpret_cast<const unsigned char*>(salt.constData()), int(salt.size()), iterations,
                          EVP_sha256(), digest_size, reinterpret_cast<unsigned char*>(key.data())) != 1)
        throw Error("Heslo nelze zpracovat.");
    return key;
}

}

PasswordDigest PasswordDigest::of(const QString& password, int iterations) {
    QByteArray salt(salt_size, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char*>(salt.data()), salt_size) != 1)
        throw Error("Heslo nelze zpracovat.");
    // Hex doubles the length: the salt takes 32 characters and the digest 64.
    return {.salt = QString::fromLatin1(salt.toHex()),
            .iterations = iterations,
            .digest = QString::fromLatin1(derived(password, salt, iterations).toHex())};
}

bool PasswordDigest::matches(const QString& password) const {
    const QByteArray expected = QByteArray::fromHex(digest.toLatin1());
    // Such a record matches no password. The comparison below needs digest_size bytes on both
    // sides, and derived would throw for a count below 1.
    if (expected.size() != digest_size || iterations < 1)
        return false;
    const QByteArray key = derived(password, QByteArray::fromHex(salt.toLatin1()), iterations);
    // Takes equally long wherever the bytes differ, so the time taken does not tell how many
    // agree.
    return CRYPTO_memcmp(key.constData(), expected.constData(), digest_size) == 0;
}

}
