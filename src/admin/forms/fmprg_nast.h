#pragma once

#include "ui/windows/frm_edit_child.h"

namespace vorn {

/// The settings of the whole installation, which the program reads when it starts.
class FmPrgNast final : public FrmEditChild {
public:
    explicit FmPrgNast(Station& station);

private:
    bool usefiles() override;
};

}
