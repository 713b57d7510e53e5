#pragma once

#include "frame/mail.h"
#include "frame/print_settings.h"
#include "ui/windows/frm_parent.h"

namespace vorn {

/// The settings of voucher printing and of mail, which all users and firms share.
class FmNasttisk final : public FrmParent {
public:
    explicit FmNasttisk(Station& station);

private:
    void save();

    PrintSettings print_;
    MailSettings mail_;
    QString smtp_password_; ///< In the clear while the window is open.
};

}
