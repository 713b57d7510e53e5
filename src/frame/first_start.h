#pragma once

namespace vorn {

class Station;
class Paths;
struct Folders;

/// Lays the tables that the program ships where they are missing: the template firm and the installation's own
/// tables of the report folder (the tax calendar, the statements' lines). A table that exists is left as it is.
void write_shipped_tables(const Paths& paths, const Folders& folders);

/// Sets up an installation from the built-in tables when the start folder holds none: the folders, the settings with
/// user 1, the template firm, and a first unit for the current year. It happens wholly or not at all; a failure throws.
/// An existing installation is never touched, however incomplete.
void first_start(Station& station);

}
