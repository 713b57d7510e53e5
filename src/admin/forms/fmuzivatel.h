#pragma once

#include "ui/windows/frm_parent.h"

namespace vorn {

class KhGrid;

/// The list of the installation's users.
class FmUzivatel final : public FrmParent {
public:
    explicit FmUzivatel(Station& station) : FrmParent(station) {}

private:
    bool usefiles() override;
    void nastav_prava();
    void add_user();

    Cursor* users_ = nullptr;
    KhGrid* grid_ = nullptr;
};

}
