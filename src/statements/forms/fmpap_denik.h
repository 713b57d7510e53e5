#pragma once

namespace vorn {

class Station;

/// Gives the posting windows the dialog that chooses the PAP operation of a posting line.
void plug_pap_mark_editor(Station& station);

}
