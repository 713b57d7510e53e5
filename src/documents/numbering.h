#pragma once

#include "platform/xbase/row.h"

#include <optional>

namespace vorn {

class Kh;

/// The numbers below this one are those of ordinary documents; from it up they belong to the closing of a year.
inline constexpr int closing_number = 99999;
/// Document 0 is the opening balance; it and the closing document carry this kind, which no DRUDOKL row has.
inline const QString reserved_kind = "XX";

constexpr bool is_reserved_number(long long number) {
    return number <= 0 || number >= closing_number;
}

/// The next number of the series that a kind belongs to: the firm's single series, or the kind's own. It never goes
/// below one above the highest stored number of the series, and it only reads.
int nasl_idoklad(Kh& kh, const QString& kind);

/// After a document of the kind was stored under `number`: the counter of its series moves to the next number.
void advance_counter(Kh& kh, const QString& kind, int number);

/// Sets the counter of a series to one above the highest number left in it, after a deletion.
void reset_counter(Kh& kh, const QString& kind);

/// A header by its identity (text) or the first with a number, of whatever kind.
std::optional<Row> idoklady(Kh& kh, const Value& key);

/// The kind codes in code order.
QStringList document_kinds(Kh& kh);
/// The kind's row, if it has one.
std::optional<Row> document_kind(Kh& kh, const QString& kind);
bool is_off_balance(Kh& kh, const QString& kind);

}
