#pragma once

namespace vorn {

class FormRegister;

/// The print and the export of the cash book.
void register_cash_book(FormRegister& forms);

}
