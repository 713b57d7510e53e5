#pragma once

#include "ui/logic/codes.h"

/// The lookups of the code lists. Each answers the picked row, or nothing after a cancel. None moves or filters a
/// cursor of its caller.
namespace vorn {

/// A row of ANUCTY. `start` may also be a class or a synthetic account.
std::optional<Row> hledau(Kh& kh, int start = 0);
/// A row of STR.
std::optional<Row> hledstr(Kh& kh, int start = 0);
/// An open job of UZAKAZ.
std::optional<Row> hledzak(Kh& kh, const QString& start = {});
/// A row of MENY.
std::optional<Row> hledmen(Kh& kh, const QString& start = {});
/// A row of DRUFAKT or DANDOK that passes the filter.
std::optional<Row> hledruh(Kh& kh, const QString& start, KindList list, const RowFilter& filtr = {});
/// A row of AFM.
std::optional<Row> hledafm(Kh& kh, qint64 start = 0);
/// The same, opening on the partners that pass the filter.
std::optional<Row> hledafm_among(Kh& kh, RowFilter found);
/// A row of the price list CCENIK, which can be corrected on the spot.
std::optional<Row> hledcen(Kh& kh);
/// A row of DANDOK.
std::optional<Row> hleddd(Kh& kh);

}
