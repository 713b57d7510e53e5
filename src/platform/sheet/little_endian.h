#pragma once

#include <QByteArray>
#include <QtEndian>

namespace vorn {

/// Builds the bytes of a binary record, field by field.
class LittleEndian {
public:
    LittleEndian& byte(qint64 value) { return put(static_cast<quint8>(value)); }
    LittleEndian& word(qint64 value) { return put(static_cast<quint16>(value)); }
    LittleEndian& double_word(qint64 value) { return put(static_cast<quint32>(value)); }
    LittleEndian& real(double value) { return put(value); }
    LittleEndian& raw(const QByteArray& bytes) {
        bytes_ += bytes;
        return *this;
    }
    /// Fills up to the next multiple of `size`.
    LittleEndian& align(qsizetype size, char fill = 0) {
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

}
