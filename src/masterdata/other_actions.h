#pragma once

#include "platform/xbase/row.h"

#include <QString>

namespace vorn {

class Kh;

// The list of other actions, OST_AKCE: each row is a name and the program that it runs. Changes are written at once.

/// Adds an empty action and answers its record number.
RecordNumber add_other_action(Kh& kh);
void store_other_action(Kh& kh, RecordNumber action, const QString& name, const QString& program);
void remove_other_action(Kh& kh, RecordNumber action);

}
