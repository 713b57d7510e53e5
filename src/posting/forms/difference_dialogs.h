#pragma once

#include "posting/pla_fa.h"

/// These ask what becomes of the difference between a payment and an invoice. They answer with the locks for the
/// pairing, or with none after a cancel.
namespace vorn {

/// Both sides are in crowns.
PostingLocks rozdilp(Kh& kh, PlaFa& pairing);
/// A side is in a foreign currency, so there is an exchange difference too.
PostingLocks rozdilm(Kh& kh, PlaFa& pairing);

}
