#pragma once

namespace vorn {

class FormRegister;

/// The lists and editors of saved filters and views, the report list and the query runner. Nothing in the menu opens
/// them; the lists open their editors by these names.
void register_saved_view_forms(FormRegister& forms);

}
