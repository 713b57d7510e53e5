#pragma once

#include "ui/controls/rule.h"

#include <QString>

namespace vorn {

class Kh;

/// Runs what an event set off. A fault abandons the action, is logged and shown, and gives false. When another station
/// holds what it needs, the user may run it again.
bool guarded(Kh& kh, const Action& action, const QString& program = {});

}
