#pragma once

#include "platform/xbase/row.h"

namespace vorn {

class Kh;
class Table;

/// Document 0, the opening balance of the year, is always the first header of IDOKLADY. This answers that first row
/// for it to be written into: the stored document 0, or a blank row for which every other header moved one place
/// down, keeping its identity so that its lines and VAT records still find it. Call it inside a Transaction.
Row make_room_for_document_zero(Table& headers);

/// The header that the opening balance is stored under: the stored document 0, or a new one with the usual proposals.
Row proposed_opening_header(Kh& kh);

/// After an opening balance was stored: the period proposed for the next document does not lie before the year.
void keep_next_period_in_year(Kh& kh);

}
