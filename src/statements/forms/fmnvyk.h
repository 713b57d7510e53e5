#pragma once

#include "platform/xbase/row.h"
#include "ui/windows/frm_parent.h"

namespace vorn {

/// Keeps the names, switches and page numbers of the firm's own statements A and B, and refills their rows from the
/// shipped templates or from the cash flow's own layout.
class FmNvyk final : public FrmParent {
public:
    explicit FmNvyk(Station& station);

private:
    bool usefiles() override;
    void save();

    Row dodn_;
};

}
