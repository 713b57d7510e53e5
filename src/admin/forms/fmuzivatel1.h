#pragma once

#include "platform/xbase/row.h"

namespace vorn {

class Kh;

/// The editor of one user's data, rights and signing certificate. True when it saved.
bool fmuzivatel1(Kh& kh, const Row& user);

}
