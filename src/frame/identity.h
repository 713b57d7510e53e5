#pragma once

#include <QString>

namespace vorn {

/// The first letter of a record identity, which tells the table that holds the record.
enum class IdKind : char {
    Cash = 'P',
    Bank = 'B',
    ReceivedInvoice = 'D',
    IssuedInvoice = 'O',
    Staged = 'R', ///< A staged invoice, or the copy of an issued document.
    Offset = 'Z',
    OtherDocument = 'K',
    VatRecord = 'X',
    WriteOff = 'U',  ///< Only operations: a write-off, a return to the ledger or a correction.
    Operation = 'A', ///< Only operations, of no particular kind.
};

/// Of an empty identity, a value that equals no kind.
inline IdKind id_kind(const QString& identity) {
    return IdKind(identity.isEmpty() ? ' ' : identity.front().toLatin1());
}

}
