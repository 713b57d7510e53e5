#pragma once

namespace vorn {

class Station;

/// Gives the station its print dialog, its printers and its mail client.
void plug_printing(Station& station);

}
