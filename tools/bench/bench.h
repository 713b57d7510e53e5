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
///     const Measure seek("seek", [] { return Timing{best_seconds(...), best_seconds(...)}; });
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

/// Each of these times the work once under `--small`.
double seconds(const std::function<void()>& work);
/// The shortest of a few runs, which is the least disturbed by whatever else the machine does.
double best_seconds(const std::function<void()>& work, int runs = 3);
/// The same for both sides, taking turns, so that a busy spell of the disk hits them alike.
Timing best_in_turns(const std::function<void()>& ours, const std::function<void()>& reference, int runs = 5);

/// Throws when the two sides did not come to the same result.
void require_agreement(bool agree);

}
