#pragma once

#include <QStringList>

namespace vorn {

class Progress;

/// Another program and what it is given. No shell ever reads any of it, so arguments arrive exactly as they stand.
struct Command {
    /// A resolved path, or a bare name to look for along PATH.
    QString program;
    QStringList arguments;
    /// Ours when empty.
    QString working_folder;
    /// For its standard input.
    QByteArray input;
};

struct CommandResult {
    bool started = false;
    /// -1 when it did not start, crashed or was cancelled.
    int exit_code = -1;
    QByteArray output;

    bool succeeded() const { return exit_code == 0; }
};

/// Waits for the program's end. Given a progress window, ours stays alive meanwhile and a cancel ends the other.
CommandResult run_program(const Command& command, Progress* progress = nullptr);
/// Leaves the program running. False when it does not start, or fails at once.
bool start_program(const Command& command);
/// Opens a file, given by its resolved path, in the application that the desktop has for it.
bool open_document(const QString& path);

}
