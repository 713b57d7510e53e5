#pragma once

#include "bank/statement_import.h"

#include <functional>

namespace vorn::bank {

/// The identity under which a change of the bank import settings is announced, so that an open import window offers
/// them as they now stand.
inline constexpr const char* bank_settings_identity = "NASTIMP";

/// Whether a row of NASTIMP is a bank import setting; the other rows belong to other imports.
bool is_bank_setting(const Row& stored);
/// The setting as its detail edits it.
ImportSetting setting_of(const Row& stored);
/// Adds a setting named "Nový import" of the first format and answers its record number. Each change is announced.
int add_bank_setting(Kh& kh);
/// Writes the detail into the stored setting; nothing else is checked, as the import finds what is wrong, but a
/// folder longer than its field is refused with a message, and nothing is written.
bool store_bank_setting(Kh& kh, Row stored, const ImportSetting& detail);
/// Saves the detail of the stored setting `record` through the three-way merge of what the window read, what it holds
/// and what is stored now, so that another station's change of the setting meanwhile is never written over unasked.
/// After "Ne" `window` and `read` hold what is stored with the user's other edits laid over it, and false is answered;
/// after a save both hold what is stored. A setting removed meanwhile is told, and nothing is stored.
bool save_bank_setting(Kh& kh, int record, ImportSetting& read, ImportSetting& window,
                       const std::function<QString(const QString&)>& captions = {});
/// Removes a bank import setting; a row of another import is left alone.
void remove_bank_setting(Kh& kh, const Row& stored);

}
