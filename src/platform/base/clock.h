#pragma once

#include "platform/base/date.h"

#include <memory>

namespace vorn {

/// The time of day. A clock runs with the machine's until it is set; then it stands, and its copies with it.
class Clock {
public:
    Clock() = default;
    explicit Clock(DateTime standing_at) { set(standing_at); }

    DateTime now() const;
    Date today() const { return now().date(); }
    /// Waits before a retry. A standing clock moves on instead.
    void sleep(int milliseconds) const;

    void set(DateTime moment) { *standing_at_ = moment; }
    void advance(qint64 seconds) { set(now().add_seconds(seconds)); }

private:
    std::shared_ptr<DateTime> standing_at_ = std::make_shared<DateTime>();
};

}
