#pragma once

namespace vorn {

class Kh;

/// Asks for the user, the password and the working date, and begins that user's session. False when nobody got in.
bool login(Kh& kh);

}
