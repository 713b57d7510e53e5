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

}

}
