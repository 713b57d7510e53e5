#pragma once

#include "frame/error_log.h"

namespace vorn {

/// The error dialog, from which the user goes on, ends the program or prepares a report by e-mail.
class FmChyba final : public ErrorDialog {
public:
    explicit FmChyba(Station& station) : station_(station) {}

    bool ask_to_continue(const ErrorEntry& entry) override;
    /// At once, without a logout: the windows are not asked, and a save that is under way is not committed.
    void end_program() override;

private:
    Station& station_;
};

}
