#pragma once

#include "frame/edit_conflicts.h"
#include "platform/xbase/row.h"

namespace vorn {

class Kh;

/// A new tax document outside the books, counting in the period of the working date.
Row new_other_tax_document(Kh& kh);

/// Checks the return of an other tax document and stores it, as a new row or over its own. False with the message when
/// a range of periods asks for another than the regular return. A stored one saves through the three-way merge: a
/// change of another station meanwhile is kept or asked about, with the fields named by `captions`; after "Ne" the
/// document holds what is stored with the user's other edits and false is answered; one deleted meanwhile is told.
bool store_other_tax_document(Kh& kh, Row& document, const FieldCaption& captions = {});

}
