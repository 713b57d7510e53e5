#pragma once

#include "frame/rights.h"

#include <functional>

namespace vorn {

class Kh;

/// A button of the desktop.
struct Shortcut {
    const char* name;
    const char* caption;
    const char* tip;
    const char* icon;
    Right right;
    std::function<void(Kh&)> command;
    bool for_readers = false; ///< A restricted right is enough.
};

struct ShortcutGroup {
    const char* heading;
    std::vector<Shortcut> shortcuts;
};

std::vector<ShortcutGroup> desktop_shortcuts();

}
