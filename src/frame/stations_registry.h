#pragma once

#include "dictionary/place.h"

#include <QStringList>

/// The stations that have a user logged in. A free entry is blank.
namespace vorn::STANICE {

#define VORN_LIST(F)                                                                                                   \
    F(STANICE, text, 60)                                                                                               \
    F(CAS, date_time)
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST

inline constexpr TableDeclaration table{"STANICE", "STANICE", settings_folder, columns};

}

namespace vorn {

class Kh;

/// Records this station's login, creating the registry when it is missing.
void register_station(Kh& kh);
void unregister_station(Kh& kh);
/// The names of the other stations that are logged in. Entries of stations whose program has ended are freed first.
QStringList other_stations(Kh& kh);
/// Frees the entries of stations whose program has ended without logging out.
void forget_ended_stations(Kh& kh);
/// Frees those entries, and also those more than a day old.
void clear_stale_stations(Kh& kh);

}
