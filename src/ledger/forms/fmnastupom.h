#pragma once

#include "ui/windows/frm_edit_child.h"

namespace vorn {

/// The texts of the payment reminders and of the balance-confirmation letters, kept in the one record of UDOD.
class FmNastUpom final : public FrmEditChild {
public:
    explicit FmNastUpom(Station& station);
};

}
