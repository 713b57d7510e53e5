#pragma once

#include <QByteArray>

namespace vorn {

/// The archive with another unpacked size declared for an entry, in its local and its central header, as a damaged or
/// a hostile archive has.
QByteArray with_declared_size(QByteArray archive, const QByteArray& entry, quint32 size);

}
