#pragma once

#include "frame/edit_conflicts.h"

namespace vorn {

class Cursor;
class Form;

/// Names the fields by the captions of the form's boxes, for the question about another station's changes. A field
/// whose only box is hidden goes unnamed.
FieldCaption captions_of(const Form& form);

/// Stores the edits of a window's cursors in one transaction, after `saving` has run inside it. What other stations
/// stored meanwhile in the same fields is asked about first, with the captions of the form's boxes, and checked again
/// under the lock as ConflictQuestion does; on No those edits are dropped, the others stay, and nothing is stored.
/// Throws what the save throws.
bool save_edits(Kh& kh, const Form& form, const std::vector<Cursor*>& cursors, const std::function<void()>& saving);

}
