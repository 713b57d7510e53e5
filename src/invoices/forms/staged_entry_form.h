#pragma once

namespace vorn {

class FormRegister;
class Kh;
struct StagingMode;

/// Registers FMIFAKT0, in which invoices are typed into a staging list or corrected there.
void register_staged_entry(FormRegister& forms);

/// Makes the open staging list of the mode number its invoices afresh; nothing when it is not open.
void renumber_staging_list(Kh& kh, const StagingMode& mode);

}
