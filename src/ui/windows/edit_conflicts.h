#pragma once

#include "platform/xbase/row.h"

namespace vorn {

class Form;
class Kh;

/// What the user chose when another station had changed the fields that a window was about to write.
enum class EditChoice {
    Write,      ///< Nobody else changed them, or the user chose to write over the other station's values.
    KeepTheirs, ///< The other station's values stay; only those edits of the window are dropped.
};

/// Before a window writes the record that it edits: when another station stored other values in the same fields since
/// the window read them, tells the user which fields, by the captions of the form's boxes, with both values, and asks
/// whether to write over them. The answer is no unless the user says otherwise.
EditChoice ask_about_conflicts(Kh& kh, const Form& form, const std::vector<EditConflict>& conflicts);

/// The same for a window that edits its own copy of a row: on KeepTheirs the copy becomes the record as it is stored
/// now with the window's other edits laid over it.
EditChoice settle_conflicts(Kh& kh, const Form& form, Row& edited, const Row& stored);

}
