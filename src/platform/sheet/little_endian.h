/*
 * Writes and reads binary records whose numbers are little-endian, whatever the byte order of the
 * machine. The writer appends to one buffer and returns itself, so fields are chained in the order
 * they are stored. The reader keeps no position: each call names its offset and passes the bounds
 * check first.
 */
#pragma once

#include "platform/base/error.h"

#include <QByteArray>
#include <QtEndian>

#include <cstring>

namespace vorn {

/// Builds the bytes of a binary record, field by field.
class LittleEndian {
public:
    LittleEndian& byte(qint64 value) { return put(static_cast<quint8>(value)); }
    LittleEndian& word(qint64 value) { return put(static_cast<quint16>(value)); }
    // The cast keeps the low 32 bits, so negative markers may be passed: -1 is stored as four
    // bytes of 0xFF.
    LittleEndian& double_word(qint64 value) { return put(static_cast<quint32>(value)); }
    LittleEndian& real(double value) { return put(value); }
    LittleEndian& raw(const QByteArray& bytes) {
        bytes_ += bytes;
        return *this;
    }
    /// Fills up to the next multiple of `size`.
    LittleEndian& align(qsizetype size, char fill = 0) {
        // The outer remainder adds nothing when the size already fits: for 512, 700 bytes gain 324
        // and 1024 gain none.
        return raw(QByteArray((size - bytes_.size() % size) % size, fill));
    }

    const QByteArray& bytes() const { return bytes_; }

private:
    template <class T>
    LittleEndian& put(T value) {
        value = qToLittleEndian(value);
        bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
        return *this;
    }

    QByteArray bytes_;
};

/// Reads the fields of binary records. A read beyond the bytes is refused with a FileError naming the file, as one that
/// is damaged.
class LittleEndianReader {
public:
    // The bytes are only viewed, so their owner must outlive the reader; path and reason are its
    // own.
    LittleEndianReader(QByteArrayView bytes, const QString& path, const QString& reason)
        : bytes_(bytes), path_(path), reason_(reason) {}

    quint8 byte(qsizetype at) const { return get<quint8>(at); }
    quint16 word(qsizetype at) const { return get<quint16>(at); }
    quint32 double_word(qsizetype at) const { return get<quint32>(at); }
    double real(qsizetype at) const { return get<double>(at); }
    QByteArrayView raw(qsizetype at, qsizetype size) const {
        check(at, size);
        return bytes_.sliced(at, size);
    }
    qsizetype size() const { return bytes_.size(); }
    // Subtracting instead of adding offset and size keeps a huge size from a damaged file from
    // overflowing.
    bool has(qsizetype at, qsizetype size) const { return at >= 0 && size >= 0 && size <= bytes_.size() - at; }

    const QString& path() const { return path_; }
    const QString& reason() const { return reason_; }
    [[noreturn]] void refuse() const { throw FileError(path_, reason_); }
    void check(qsizetype at, qsizetype size) const {
        if (!has(at, size))
            refuse();
    }

private:
    template <class T>
    T get(qsizetype at) const {
        check(at, sizeof(T));
        T value;
        // Copied rather than cast, as a field may lie at an address not aligned for its type.
        std::memcpy(&value, bytes_.data() + at, sizeof value);
        return qFromLittleEndian(value);
    }

    QByteArrayView bytes_;
    QString path_;
    QString reason_;
};

}
