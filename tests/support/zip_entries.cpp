#include "support/zip_entries.h"

#include <QtEndian>

namespace vorn {

QByteArray with_declared_size(QByteArray archive, const QByteArray& entry, quint32 size) {
    struct Header {
        QByteArray signature;
        int size_at;
        int name_at;
    };
    for (const Header& header : {Header{"PK\3\4", 22, 30}, Header{"PK\1\2", 24, 46}})
        for (qsizetype at = archive.indexOf(header.signature); at >= 0; at = archive.indexOf(header.signature, at + 1))
            if (archive.mid(at + header.name_at, entry.size()) == entry)
                qToLittleEndian(size, archive.data() + at + header.size_at);
    return archive;
}

}
