#pragma once

namespace vorn {

class Station;

/// Sets up an installation from the built-in tables when the start folder holds none: the folders, the settings with
/// user 1, the template firm, and a first unit for the current year. It happens wholly or not at all; a failure throws.
/// An existing installation is never touched, however incomplete.
void first_start(Station& station);

}
