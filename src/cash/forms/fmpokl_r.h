#pragma once

namespace vorn {

class Kh;
class MemoryRows;
class Pokladna;

/// Edits the lines of a split document, which stay as edited however the dialog is left. It writes no table. True when
/// it was confirmed; the amount of a head that is not stored yet may then have been brought to the sum of the lines.
bool fmpokl_r(Kh& kh, Pokladna& head, MemoryRows& lines);

/// Deferred posting of a stored split document: the user adds lines, which are stored as its parts. True when they
/// were.
bool oduct_rozepsany(Kh& kh, Pokladna& head);

}
