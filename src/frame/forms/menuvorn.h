#pragma once

#include <functional>

class QMenuBar;

namespace vorn {

class Kh;

using Command = std::function<void(Kh&)>;

/// The commands of the menu that belong to the program around it.
struct MenuCommands {
    Command change_firm;
    Command change_user;
    Command end_program;
    Command zuloz;
    Command zobnov;
    Command stahni_tv;
    Command aktual;
};

/// Fills the menu bar. The user's rights are asked each time a menu opens.
void menuvorn(Kh& kh, QMenuBar& menu_bar, const MenuCommands& commands);

}
