#pragma once

#include "platform/xbase/row.h"

namespace vorn {

class Kh;

/// The invoice templates of further languages, kept in FAKTVZ: each names every caption that an invoice prints.
namespace invoice_patterns {

/// Gives every template without a number the next free one, so that documents can name it.
void number_all(Kh& kh);
/// The captions in Czech, as a new template starts and as "Česky" puts them back.
void fill_czech(Kh& kh, Row& pattern);
/// Stores a new or an edited template.
void store(Kh& kh, Row& pattern);
/// Deletes a stored template. Throws LockError while another station holds it.
void remove(Kh& kh, const Row& pattern);

/// The user's layout that documents of the template print with: "TIfaktC" and the template's suffix. When it does not
/// exist yet it is made as a copy of the base layout (the user's "TIfaktC", else the built-in one) in the folder of
/// users' layouts. Answers its .FRX; throws FileError.
QString layout_to_edit(Kh& kh, const QString& suffix);

}

}
