#pragma once

namespace vorn {

class Station;

/// In the start folder: the folders, where they differ from the usual ones.
inline constexpr const char* folders_file = "ICESTY.CFG";
/// In the settings folder, to be edited by hand: what the installation offers, and the maker's addresses.
inline constexpr const char* settings_file = "INSTALACE.INI";

// Loading keeps whatever the file does not give.
void load_folders(Station& station);
void save_folders(const Station& station);
void load_settings(Station& station);
void save_settings(const Station& station);

}
