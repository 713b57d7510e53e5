#pragma once

#include "ui/controls/rule.h"

#include <QString>

namespace vorn {

class Kh;

/// Runs what an event set off. A fault abandons the action, is logged and shown, and gives false.
bool guarded(Kh& kh, const Action& action, const QString& program = {});

}
