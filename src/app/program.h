#pragma once

#include "frame/forms/firm_session.h"
#include "frame/kh.h"
#include "frame/start_up.h"
#include "ui/windows/main_window.h"

namespace vorn {

/// One run of the main program: the start, then users who log in and firms that they open, until one of them ends it.
class Program {
public:
    explicit Program(Station& station);

    /// Returns the exit code.
    int run(const StartSwitch& start_switch);

private:
    bool start(const StartSwitch& start_switch);
    Ending user_pass();
    Ending firm_pass();
    std::optional<QString> choose_firm();

    Station& station_;
    Kh kh_;
    MainWindow window_;
};

}
