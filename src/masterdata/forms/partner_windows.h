#pragma once

#include "ui/windows/form_register.h"

namespace vorn {

class Kh;
class Station;

/// The address book, its print and the partner editor; and the partner dialog that the code boxes and the lookup
/// open.
void register_partner_forms(FormRegister& forms);
void plug_partner_dialog(Station& station);

/// The print of the address book, over the partners of the caller's session.
void t0afm(Kh& kh);

}
