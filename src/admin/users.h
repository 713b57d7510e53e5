#pragma once

#include "frame/rights.h"
#include "platform/xbase/row.h"

namespace vorn {

class Kh;

/// Asks, and lets the user log in without a password until he sets a new one.
void clear_password(Kh& kh, const Row& user);
/// Stores the edited row with its rights and, protected, the password of its certificate. A refusal has said why.
bool save_user(Kh& kh, Row user, const Security& rights, const QString& certificate_password);

}
