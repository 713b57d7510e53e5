#pragma once

#include <QString>
#include <optional>

namespace vorn {

class FormRegister;
class Kh;

/// Registers FMBANK0, the manual entry of bank items.
void register_bank_entry(FormRegister& forms);

/// Lets the user choose the bank account to type items of, starting on `current`. Nothing when he goes back.
std::optional<QString> fmvyberb(Kh& kh, const QString& current);

}
