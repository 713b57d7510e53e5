#pragma once

#include "posting/vat_rates.h"
#include "ui/forms.h"

namespace vorn {

/// The boxes of a tax document's VAT that other accounting documents and the other tax documents share: the return it
/// goes to, its kind with the kind's direction, and its bases with their VAT. They edit a row with the fields of
/// DANE_ID, such as one of DANEJ.
namespace vat_entry {

/// The three choices of a return, and its period for the two that need one. `changed` runs after a new choice.
Control& return_group(Row& record, Action changed = {});
/// The kinds of tax documents, by direction and code, and the direction of the chosen one.
Control& kind_line(Kh& kh, Row& record);
/// The base at one rate; leaving it computes its VAT, which stays open to correction.
Control& rate_line(Kh& kh, Row& record, VatRate rate);

}

}
