#pragma once

#include "platform/xbase/row_value.h"

namespace vorn {

/// Which rows the user asked for, and the words that say so in the heading of a print.
struct Selection {
    /// Empty passes all rows.
    RowFilter podm;
    QString podmp;

    bool admits(const Row& row) const { return !podm || podm(row); }
    /// Keeps only the rows that also meet the other selection. The texts are joined by " & ".
    Selection& operator&=(const Selection& other);
};

/// The values of a condition bar. Unless `to` lies above `from`, they stand for `from` alone.
struct ValueRange {
    Value from;
    Value to;
    /// How numbers are printed.
    QString picture;

    bool contains(const Value& value) const;
    RowFilter podm(RowValue tested) const;
    /// "Částka: 100-200" or "Částka=100".
    QString podmp(const QString& label) const;
};

}
