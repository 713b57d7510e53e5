#pragma once

#include <QByteArray>
#include <QStringList>

#include <sys/types.h>

namespace vorn {

/// A program that a test starts beside itself, such as a second station, with its standard output and errors read
/// through pipes and its standard input empty. It is started by posix_spawn and not by QProcess: QProcess starts a
/// child by a clone that shares the parent's memory until the child runs the program, which the thread sanitizer takes
/// for a fork and then aborts in its own bookkeeping, so that no test that uses it could run under the sanitizer.
class ChildProgram {
public:
    /// Where the program's standard errors go: kept for `read_errors`, or to this program's own.
    enum class Errors { kept, forwarded };

    ChildProgram() = default;
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;
    /// A program still running is killed.
    ~ChildProgram();

    /// Starts `program`, a path or a name on the search path, with the environment of this one; false when it cannot
    /// be started. A program started before by this object must have finished.
    bool start(const QString& program, const QStringList& arguments, Errors errors = Errors::kept);
    /// Waits until the program has written to its standard output something not yet read, at most `milliseconds`
    /// (-1: without a limit); false when nothing came before that time or before the program ended.
    bool wait_for_output(int milliseconds);
    /// Waits until the program has ended, at most `milliseconds` (-1: without a limit), reading its output meanwhile so
    /// that it never waits for a full pipe; false when it still runs.
    bool wait_for_finished(int milliseconds);
    bool running() { return !reap(); }
    /// Kills the program at once, as a station dies; `wait_for_finished` then sees its end.
    void kill();

    /// What the program has written to its standard output, or to its standard errors where they are kept, since the
    /// last call.
    QByteArray read_output();
    QByteArray read_errors();
    /// The code that the program ended with; -1 when a signal ended it, or while it runs.
    int exit_code() const;

private:
    /// Waits at most `milliseconds` (-1: without a limit) for output, errors or the program's end, and reads what came.
    void gather(int milliseconds);
    /// True once the program has ended; its output is then read whole.
    bool reap();
    void close_pipes();

    pid_t child_ = -1;
    bool ended_ = false;
    int status_ = 0;
    int output_pipe_ = -1;
    int errors_pipe_ = -1;
    int ending_ = -1; ///< Readable once the program has ended.
    QByteArray output_;
    QByteArray errors_;
};

}
