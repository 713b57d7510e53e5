#pragma once

#include "admin/consolidation_export.h"
#include "ui/forms.h"

namespace vorn {

/// Writes the unit's journal and code lists for the outside consolidation program, in the form that its settings give.
class FmOrvelin final : public FrmParent {
public:
    explicit FmOrvelin(Station& station);

private:
    void choose_target();
    void save_settings();
    void run_export();

    ConsolidationSettings settings_;
};

}
