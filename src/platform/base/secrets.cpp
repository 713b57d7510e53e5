/*
 * Encrypts short secrets into printable text and decrypts them again. To protect one, the key is
 * fetched or made, a new nonce is drawn, and run_cipher seals the bytes, which are packed together
 * behind the mark; reveal takes the same layout apart. The key file is created by protect alone.
 * If it is lost, the next protect makes a new key, and values sealed under the old one read as
 * empty.
 */
#include "platform/base/secrets.h"

#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/locked_file.h"
#include "platform/base/paths.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

// A protected value is the mark and then, in Base64, the nonce, the AES-256-GCM cipher text and its tag. The tag is the
// short one, because the values lie in narrow fields.

namespace vorn {
namespace {

constexpr QLatin1String mark("$1$");
constexpr int key_size = 32;
// Both sizes are part of the stored layout: reveal cuts by them, so changing one makes existing
// values unreadable. A secret of 6 bytes gives 8 + 6 + 12 = 26 bytes, which is 35 Base64
// characters behind the mark.
constexpr int nonce_size = 8;
constexpr int tag_size = 12;

unsigned char* raw(QByteArray& bytes) {
    return reinterpret_cast<unsigned char*>(bytes.data());
}

QByteArray random_bytes(int count) {
    QByteArray bytes(count, 0);
    // Without this check a failure would leave the zero-filled buffer to serve as key or nonce.
    if (RAND_bytes(raw(bytes), count) != 1)
        throw Error("Heslo nelze zašifrovat.");
    return bytes;
}

enum class Direction { Decrypt = 0, Encrypt = 1 };

/// Works in place. Encrypting yields the tag, decrypting checks it.
bool run_cipher(Direction direction, QByteArray key, QByteArray nonce, QByteArray& text, QByteArray& tag) {
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> owner(EVP_CIPHER_CTX_new(),
                                                                                EVP_CIPHER_CTX_free);
    EVP_CIPHER_CTX* cipher = owner.get();
    const bool encrypts = direction == Direction::Encrypt;
    int length = 0;
    // The order matters: the nonce length must be set before the nonce, since GCM expects 12 bytes
    // by default, and the tag must be set before the final step when decrypting but can be fetched
    // only after it when encrypting. The key must have at least key_size bytes. After a failed
    // decryption the text already holds unverified output, so the caller must discard it.
    return cipher && EVP_CipherInit_ex(cipher, EVP_aes_256_gcm(), nullptr, nullptr, nullptr, encrypts) == 1 &&
           EVP_CIPHER_CTX_ctrl(cipher, EVP_CTRL_GCM_SET_IVLEN, nonce_size, nullptr) == 1 &&
           EVP_CipherInit_ex(cipher, nullptr, nullptr, raw(key), raw(nonce), encrypts) == 1 &&
           EVP_CipherUpdate(cipher, raw(text), &length, raw(text), static_cast<int>(text.size())) == 1 &&
           (encrypts || EVP_CIPHER_CTX_ctrl(cipher, EVP_CTRL_GCM_SET_TAG, tag_size, raw(tag)) == 1) &&
           EVP_CipherFinal_ex(cipher, raw(text) + length, &length) == 1 &&
           (!encrypts || EVP_CIPHER_CTX_ctrl(cipher, EVP_CTRL_GCM_GET_TAG, tag_size, raw(tag)) == 1);
}

QByteArray key_made_if_missing(const QString& path) {
    LockedFile file(path);
    QByteArray key = file.read();
    // Checking and making the key go through one LockedFile. Done separately, two stations could
    // each make a key, and values sealed under the one overwritten would be lost. A key that is
    // too short counts as missing.
    if (key.size() < key_size) {
        key = random_bytes(key_size);
        file.write(key);
        file.sync();
        // Stations may run under several accounts of one group.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    }
    return key;
}

}

QString Secrets::protect(const QString& secret) const {
    if (secret.isEmpty())
        return {};
    const QByteArray key = key_made_if_missing(Paths(folder_).resolve(key_file_name));
    // GCM must not use a nonce twice under one key. The fresh one also makes equal secrets give
    // different texts, so stored values cannot be compared to find out whether the secrets are
    // equal.
    const QByteArray nonce = random_bytes(nonce_size);
    QByteArray text = secret.toUtf8();
    QByteArray tag(tag_size, 0);
    if (!run_cipher(Direction::Encrypt, key, nonce, text, tag))
        throw Error("Heslo nelze zašifrovat.");
    return mark + QString::fromLatin1((nonce + text + tag).toBase64(QByteArray::OmitTrailingEquals));
}

QString Secrets::reveal(const QString& stored) const {
    if (!is_protected(stored))
        return stored;
    QByteArray key;
    try {
        key = read_file(Paths(folder_).resolve(key_file_name));
    } catch (const FileError&) {
        return {};
    }
    const QByteArray sealed = QByteArray::fromBase64(stored.mid(mark.size()).toLatin1());
    // An empty secret is not sealed, so a whole value has at least 21 bytes. The check also
    // ensures that the cuts below stay within the data.
    if (key.size() < key_size || sealed.size() <= nonce_size + tag_size)
        return {};
    QByteArray text = sealed.mid(nonce_size).chopped(tag_size);
    QByteArray tag = sealed.right(tag_size);
    return run_cipher(Direction::Decrypt, key, sealed.left(nonce_size), text, tag) ? QString::fromUtf8(text)
                                                                                   : QString();
}

bool Secrets::is_protected(const QString& stored) {
    return stored.startsWith(mark);
}

}
