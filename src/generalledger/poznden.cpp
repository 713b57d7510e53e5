/*
 * Builds the label from a two-character type and kind and the number; type "ID" is labelled "OD".
 */
#include "generalledger/poznden.h"

#include "platform/base/text.h"
#include "posting/payment_book.h"

namespace vorn {
namespace {

constexpr int code_width = 2;

}

QString poznden(const QString& type, const QString& kind, qint64 number, int part) {
    const QString book = pad_right(type == "ID" ? "OD" : type, code_width) + '-' + pad_right(kind, code_width) + '-';
    // Whole-number division gives the part before the slash, the remainder the part after it.
    if (type.startsWith('B'))
        return book + QString("%1/%2").arg(number / items_per_statement).arg(number % items_per_statement);
    if (type.startsWith('P') && part != 0)
        return book + QString("%1/%2").arg(number).arg(part);
    return book + QString::number(number);
}

}
