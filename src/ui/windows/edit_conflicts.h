#pragma once

#include "frame/edit_conflicts.h"

namespace vorn {

class Form;

/// Names the fields by the captions of the form's boxes, for the question about another station's changes. A field
/// whose only box is hidden goes unnamed.
FieldCaption captions_of(const Form& form);

/// Asks about the conflicts with the captions of the form's boxes.
EditChoice ask_about_conflicts(Kh& kh, const Form& form, const std::vector<EditConflict>& conflicts);

/// The same for a window that edits its own copy of a row: on KeepTheirs the copy becomes the record as it is stored
/// now with the window's other edits laid over it.
EditChoice settle_conflicts(Kh& kh, const Form& form, Row& edited, const Row& stored);

}
