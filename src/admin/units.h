#pragma once

#include "platform/xbase/row.h"

namespace vorn {

class Kh;

/// Whether a folder may hold a unit's data; the user is told why not.
bool check_unit_folder(Kh& kh, const QString& folder);
/// Only the list changes: no data move, and the firm keeps its own name.
void change_unit(Kh& kh, Row unit, const QString& name, const QString& folder);
/// Asks, and takes the unit off the list. Its data stay on the disk.
bool remove_unit(Kh& kh, const Row& unit);

}
