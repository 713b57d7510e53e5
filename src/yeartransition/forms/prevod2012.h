#pragma once

#include "yeartransition/year_transition.h"

namespace vorn {

class Kh;

/// The start dialog of the year transition: the old year's folders, the steps and the new installation's folders,
/// which it edits in the station. True for "Převést".
bool prevod2012(Kh& kh, TransitionChoice& choice);

/// The table view that the run shows, plugged into the station.
void plug_transition_views(Station& station);

/// The year-transition program from its start to its end.
int run_year_transition(Station& station);

}
