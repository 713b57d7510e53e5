#pragma once

#include "frame/edit_conflicts.h"

namespace vorn {

class Cursor;
class Form;

/// Names the fields by the captions of the form's boxes, for the question about another station's changes. A box
/// without a caption of its own goes by the caption it stands under (the name lines of a customer by "Odběratel"). A
/// field whose only box is hidden goes unnamed.
FieldCaption captions_of(const Form& form);

/// Stores, as `editor`, the edits of a window's cursors in one transaction, after `saving` has run inside it, through
/// the three-way merge of what the window showed, what it holds and what is stored: what another station stored
/// meanwhile in the same fields is asked about, with the captions of the form's boxes; on No the window shows what is
/// stored in those fields, the user's other edits stay unsaved, and false is answered. A record removed meanwhile is
/// told, named by `record` as the object of the sentence ("Partnera"). Throws what the save throws.
bool save_edits(Kh& kh, const SharedEditor& editor, const Form& form, const std::vector<Cursor*>& cursors,
                const std::function<void()>& saving, const QString& record = {});

}
