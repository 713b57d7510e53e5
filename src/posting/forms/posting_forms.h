#pragma once

namespace vorn {

class Station;

/// Gives pairing, write-off and return the dialogs that they open halfway through.
void plug_posting_dialogs(Station& station);

}
