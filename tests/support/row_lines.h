#pragma once

#include "platform/xbase/row_set.h"

#include <QStringList>

namespace vorn {

/// One line for each row, of the named fields: numbers without trailing zeros, the rest as text, joined by blanks.
inline QStringList row_lines(const RowSet& rows, std::initializer_list<AnyField> fields) {
    QStringList result;
    rows.scan([&](const Row& row) {
        QStringList cells;
        for (const AnyField& field : fields) {
            const Value value = row.value(field);
            cells << (value.is_number() ? value.to_decimal().normalized().to_string() : value.to_text());
        }
        result << cells.join(' ');
    });
    return result;
}

}
