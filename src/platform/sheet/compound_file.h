#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace vorn {

/// The container's bytes before and after a stream of that size, for a stream written between them piece by piece.
struct CompoundFrame {
    QByteArray head;
    QByteArray tail;
};
CompoundFrame compound_frame(const QString& stream_name, qint64 stream_size);
/// Wraps one stream in the OLE2 container that spreadsheet programs expect around a workbook.
QByteArray compound_file(const QString& stream_name, const QByteArray& stream);

/// The first stream of the container that bears one of the names, in their order, told without letter case; none when
/// it has none of them. Throws FileError naming `path` when the bytes are not such a container, or a damaged one: no
/// chain of sectors is followed beyond the file or round in a loop.
std::optional<QByteArray> compound_stream(const QByteArray& file, const QStringList& names, const QString& path);

}
