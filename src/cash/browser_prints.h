#pragma once

#include "platform/xbase/row.h"

#include <vector>

namespace vorn {

class Kh;

/// Prints the voucher of a stored cash document again: a part as the whole split document, and the first document of
/// a bulk receipt or a summary expense as the whole group when the user wishes.
void opis_dokladu(Kh& kh, const QString& id);

enum class UnpostedOverview { ByPeriod = 1, ByPartner, ByAccount, ByCurrency };
/// One of the overviews of the open documents listed; also of none.
void tisk_nezauctovanych(Kh& kh, const std::vector<Row>& listed, UnpostedOverview overview);

}
