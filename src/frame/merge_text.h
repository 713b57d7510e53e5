#pragma once

#include "platform/xbase/row.h"
#include "platform/xbase/schema.h"

namespace vorn {

/// A field of a line as the question about another station's changes shows it and the merge compares it: a number in
/// its column's fixed decimals, so that 7 typed at one station and 7,00 read from the file at the other are alike;
/// anything else as it reads, trimmed.
inline QString merge_text(const Row& row, const QString& name) {
    const Value value = row.value(name);
    const int at = row.schema()->index_of(name);
    if (value.is_number() && at >= 0)
        return value.to_decimal().rounded(row.schema()->columns()[at].decimals).to_text();
    return value.to_text().trimmed();
}
inline QString merge_text(const Row& row, const AnyField& field) {
    return merge_text(row, QString::fromLatin1(field.name));
}

}
