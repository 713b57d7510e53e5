#pragma once

namespace vorn {

class Kh;

/// Lets the logged-in user change the password.
void zmenheslo(Kh& kh);

}
