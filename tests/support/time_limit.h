#pragma once

#include <QtGlobal>
#include <cstdio>
#include <gtest/gtest.h>

namespace vorn {

/// Where VORN_SLOWER_HERE is set, as on a file server's share in an emulated machine, a fixed time limit only says by
/// how much it was passed.
inline bool time_limits_only_told() {
    return qEnvironmentVariableIsSet("VORN_SLOWER_HERE");
}

/// How long to wait for a program that a test starts, in milliseconds: without a limit there, where the run's own
/// limit stops whatever hangs.
inline int wait_limit(int milliseconds = 30'000) {
    return time_limits_only_told() ? -1 : milliseconds;
}

}

/// Expects that what took `milliseconds` stayed under `limit` milliseconds.
#define EXPECT_WITHIN_TIME_LIMIT(milliseconds, limit)                                                                  \
    if (const qint64 taken_ = (milliseconds), limit_ = (limit); taken_ >= limit_ && ::vorn::time_limits_only_told())   \
        std::printf("Slower here: %lld ms, where the limit is %lld ms.\n", static_cast<long long>(taken_),             \
                    static_cast<long long>(limit_));                                                                   \
    else                                                                                                               \
        EXPECT_LT(taken_, limit_)
