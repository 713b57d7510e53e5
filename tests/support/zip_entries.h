#pragma once

#include <QByteArray>

namespace vorn {

/// The archive with another unpacked size declared for an entry, in its local and its central header, as a damaged or
/// a hostile archive has.
QByteArray with_declared_size(QByteArray archive, const QByteArray& entry, quint32 size);
/// The archive with another checksum declared for an entry, in its local and its central header, as an archive whose
/// entry was changed on its way has.
QByteArray with_checksum(QByteArray archive, const QByteArray& entry, quint32 crc);
/// The archive with an entry's name, in its local and its central header, put in bytes of the same length, and the flag
/// that says the name is UTF-8 set as given.
QByteArray with_entry_name(QByteArray archive, const QByteArray& entry, const QByteArray& name, bool utf8);

}
