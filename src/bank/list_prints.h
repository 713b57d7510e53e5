#pragma once

#include "platform/xbase/row.h"

#include <vector>

namespace vorn {
class Kh;
}

/// The prints of the list of bank items. Each takes the rows as the list took them, under the filter in force.
namespace vorn::bank {

enum class UnpostedOverview { ByPeriod = 1, ByAccount, ByCurrency };
/// One of the overviews of the open items listed. Nothing for none.
void tisk_nezauctovanych(Kh& kh, const std::vector<Row>& listed, UnpostedOverview overview);

}
