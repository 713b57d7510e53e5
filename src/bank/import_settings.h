#pragma once

#include "bank/statement_import.h"

namespace vorn::bank {

/// Whether a row of NASTIMP is a bank import setting; the other rows belong to other imports.
bool is_bank_setting(const Row& stored);
/// The setting as its detail edits it.
ImportSetting setting_of(const Row& stored);
/// Adds a setting named "Nový import" of the first format and answers its record number.
int add_bank_setting(Kh& kh);
/// Writes the detail into the stored setting; nothing is checked, as the import finds what is wrong.
void store_bank_setting(Kh& kh, Row stored, const ImportSetting& detail);
/// Removes a bank import setting; a row of another import is left alone.
void remove_bank_setting(Kh& kh, const Row& stored);

}
