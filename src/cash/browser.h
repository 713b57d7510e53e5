#pragma once

#include "dictionary/pokladna.h"
#include "platform/xbase/row.h"

namespace vorn {

class Kh;

/// The rules of the list of cash documents, of all desks together, that a bank's list has not: its order and the one
/// field that is typed into it. The rest is in `payment_list`.
namespace cash_list {

/// The order of the list: a document stands at its record number, and the part of a split document right after its
/// head, by its place in it.
inline constexpr auto PORADI = fields::long_number("PORADI", 12);

/// The order value of a stored row.
qint64 poradi(Kh& kh, const Row& stored);

/// The type of a split head cannot be typed; one that has not been marked yet is marked now. False for a head.
bool may_type_over(Kh& kh, const Row& document);
/// Stores the type that the user typed over a document's own, under the row's lock. A tax document of a received
/// payment stays one. Any other letter than F, D and U is refused. Gives the type as it is stored now.
QString store_type(Kh& kh, const QString& id, const QString& typed);

}

}
