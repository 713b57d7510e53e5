/*
 * Turns plain structures into bytes and back, in memory or straight from a file.
 */
#pragma once

#include "platform/xbase/storage/disk_file.h"

#include <QtEndian>
#include <bit>
#include <cstring>

namespace vorn {

static_assert(std::endian::native == std::endian::little, "Structures are written to the files as they lie in memory.");

template <class T>
QByteArrayView bytes_of(const T& value) {
    // The view owns nothing and points into `value`, so it must not outlive it.
    return {reinterpret_cast<const char*>(&value), sizeof(T)};
}

/// Empty when the bytes end too soon.
template <class T>
std::optional<T> struct_from(QByteArrayView bytes, qsizetype offset = 0) {
    if (bytes.size() < offset + qsizetype(sizeof(T)))
        return std::nullopt;
    // Copied rather than cast, since the offset need not be aligned for T.
    T value;
    std::memcpy(static_cast<void*>(&value), bytes.data() + offset, sizeof(T));
    return value;
}

template <class T>
std::optional<T> read_struct(const DiskFile& file, qint64 offset) {
    return struct_from<T>(file.read(offset, sizeof(T)));
}

}
