#pragma once

namespace vorn {

class Kh;

/// Shows where and how the program runs.
void prostrw(Kh& kh);

}
