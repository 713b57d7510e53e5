#pragma once

namespace vorn {

class Cursor;
class Kh;

/// Edits the PAP defaults of the analytic account on which the cursor stands. The changes join those in its buffer.
void fmau_pap(Kh& kh, Cursor& account, bool read_only);

}
