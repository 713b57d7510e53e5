#pragma once

#include <QString>

namespace vorn {

class Station;

/// While the year transition writes a new year, it keeps each of the new installation's folders as it was in a
/// folder of this name inside it, to put it back when the run fails. The list of the kept files is written last, so
/// its presence says that the folder is being changed and must not be worked in.
inline constexpr const char* kept_folder_name = "PREVOD_ZAL";
inline constexpr const char* kept_list_name = "SEZNAM.TXT";

/// Whether a folder holds what an unfinished year transition kept of it.
bool is_unfinished_transition(const QString& resolved_folder);

/// Why the installation or the firm now chosen must not be opened: the year transition has not finished its settings
/// folder, its data folder or the firm's folder. Empty when it may.
QString unfinished_transition(const Station& station);

}
