#pragma once

#include "vat/tax_documents.h"

namespace vorn {

class Kh;

/// Compiles the EC sales list of a range and opens it for correcting, printing and filing.
void fmhlaseni_eu(Kh& kh, PeriodRange periods, ReturnKind kind);

}
