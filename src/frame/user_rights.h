#pragma once

#include "frame/rights.h"

namespace vorn {

class Kh;

/// Loads a user's rights. An empty or unreadable memo is replaced by the defaults, which forbid everything.
Security restore_from_memo(Kh& kh, int user, int size = Security::session_size);
/// The form in which UZIVATEL.VORN holds them.
QString rights_memo(const Security& rights);
/// Makes the stored rights of the logged-in user those of the session, and tells the desktop.
void reload_rights(Kh& kh);

}
