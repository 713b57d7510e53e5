/*
 * Patches header fields of a zip archive held in memory. The public functions each pass a small
 * lambda to changed_headers, which calls it for the entry's local and central headers along with
 * the offsets that fit. Nothing is repacked or moved, so the archive keeps its length.
 */
#include "support/zip_entries.h"

#include <QtEndian>

namespace vorn {

namespace {

/// Where the fields of an entry stand in its local and its central header.
struct Header {
    QByteArray signature;
    int flags_at;
    int crc_at;
    int size_at;
    int name_at;
};

/// Calls `change` with the start of each header of the entry.
template <class Change>
QByteArray changed_headers(QByteArray archive, const QByteArray& entry, Change change) {
    // Both kinds of header hold the same fields at different distances from the signature: the
    // name at 30 in a local one, at 46 in a central one.
    for (const Header& header : {Header{"PK\3\4", 6, 14, 22, 30}, Header{"PK\1\2", 8, 16, 24, 46}})
        for (qsizetype at = archive.indexOf(header.signature); at >= 0; at = archive.indexOf(header.signature, at + 1))
            if (archive.mid(at + header.name_at, entry.size()) == entry)
                change(archive.data() + at, header);
    return archive;
}

}

QByteArray with_declared_size(QByteArray archive, const QByteArray& entry, quint32 size) {
    return changed_headers(std::move(archive), entry,
                           [&](char* at, const Header& header) { qToLittleEndian(size, at + header.size_at); });
}

QByteArray with_checksum(QByteArray archive, const QByteArray& entry, quint32 crc) {
    return changed_headers(std::move(archive), entry,
                           [&](char* at, const Header& header) { qToLittleEndian(crc, at + header.crc_at); });
}

QByteArray with_entry_name(QByteArray archive, const QByteArray& entry, const QByteArray& name, bool utf8) {
    // The new name is written over the old one, so a longer one would run into the bytes behind
    // it.
    Q_ASSERT(name.size() == entry.size());
    constexpr quint16 utf8_flag = 1 << 11;
    return changed_headers(std::move(archive), entry, [&](char* at, const Header& header) {
        std::copy(name.begin(), name.end(), at + header.name_at);
        // Only bit 11 changes; the other flags stay.
        const quint16 flags = qFromLittleEndian<quint16>(at + header.flags_at);
        qToLittleEndian<quint16>(utf8 ? flags | utf8_flag : flags & ~utf8_flag, at + header.flags_at);
    });
}

}
