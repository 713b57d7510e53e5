#pragma once

namespace vorn {

class Kh;

/// Starts the remote-support program, fetching it from the maker's server first if need be. It is started only when
/// its SHA-256 digest is the one in the installation's settings.
void stahni_tv(Kh& kh);

}
