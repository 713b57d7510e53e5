#pragma once

#include "statements/statement_tables.h"

#include <optional>

namespace vorn {

class Cursor;
class Kh;

/// The statements' dialogs that an account's window opens: the account's PAP defaults and the pick of a statement's
/// row. The statements keep them, and the program plugs them in.
class AccountStatementDialogs {
public:
    virtual ~AccountStatementDialogs() = default;
    /// Edits the PAP defaults of the analytic account on which the cursor stands.
    virtual void fmau_pap(Kh& kh, Cursor& account, bool read_only) = 0;
    /// The row picked of the statement's template, from the row `start` on, or nothing.
    virtual std::optional<int> hl_vykaz(Kh& kh, const StatementTemplate& statement, int start) = 0;
};

}
