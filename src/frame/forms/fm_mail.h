#pragma once

#include "frame/mail.h"

namespace vorn {

/// Lists the files of a message before it goes to the desktop's mail client.
class DesktopMailing : public Mailing {
public:
    void confirm(Kh& kh, const MailMessage& message) override;
    void hand_over(Kh& kh, const MailMessage& message, const MailSettings& settings) override;
};

}
