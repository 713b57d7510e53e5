#pragma once

#include "ui/windows/frm_parent.h"

#include <QTimer>

namespace vorn {

/// The list of the stations that are logged in, refreshed every three seconds.
class FmStanice final : public FrmParent {
public:
    explicit FmStanice(Station& station) : FrmParent(station) {}

private:
    bool usefiles() override;

    QTimer timer_;
};

}
