#pragma once

#include <QStringList>
#include <functional>

namespace vorn {

/// Seconds for the same work, done by the program and by the reference.
struct Timing {
    double ours;
    double reference;
};

/// A constant of this type in any file of this folder adds a line to the output:
///
///     const Measure seek("seek", [] { return in_turns([&] { ... }, [&] { ... }); });
struct Measure {
    Measure(const char* name, std::function<Timing()> run);
};

/// Likewise adds a command, `bench NAME ARGUMENT...`, which runs only when it is named and prints what it likes.
struct BenchCommand {
    BenchCommand(const char* name, std::function<void(const QStringList& arguments)> run);
};

/// Whether the bench runs under `--small`: each measure once at a small size, only to see that both sides agree.
bool small_size();
/// A measure's size: `full` as it is measured, `small` under `--small`.
int sized(int full, int small);

double seconds(const std::function<void()>& work);
/// Runs both sides in turns, each round in the other order than the one before, after a first round that only warms
/// the caches and is not counted. The times are the medians of each side's, so that one slow run of either side does
/// not decide the ratio, and a busy spell of the machine meets both sides alike. Under `--small`, one round and no
/// more.
Timing in_turns(const std::function<void()>& ours, const std::function<void()>& reference, int rounds = 9);
/// The same for work that each round sets up anew: `round` times each side once, in the order that it is given.
Timing in_rounds(const std::function<Timing(bool ours_first)>& round, int rounds);

/// Throws when the two sides did not come to the same result.
void require_agreement(bool agree);

}
