#pragma once

namespace vorn {

class Kh;
class Row;

/// Lets the user fill in and print the tax document for a received advance, and stores it with its payment, a stored
/// row of POKLADNA or PLATBY. True when it was stored. A user who may only read can look at it and print it.
bool tisk_ddpl(Kh& kh, const Row& payment, bool may_store = true);

}
