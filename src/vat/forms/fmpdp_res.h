#pragma once

#include "vat/tax_documents.h"

namespace vorn {

class Kh;

/// Compiles the reverse-charge statements of a range and opens them for correcting, printing and filing.
void fmpdp_res(Kh& kh, PeriodRange periods, ReturnKind kind);

}
