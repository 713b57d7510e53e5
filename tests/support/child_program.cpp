#include "support/child_program.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

extern char** environ;

namespace vorn {
namespace {

using Clock = std::chrono::steady_clock;

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr bool under_thread_sanitizer = true;
#else
constexpr bool under_thread_sanitizer = false;
#endif
#else
constexpr bool under_thread_sanitizer = false;
#endif

/// The environment of this program, for a program that it starts. Under the thread sanitizer the program, built with it
/// as well, stops at its first report, so that a race in a station fails the test that started it: a station is killed
/// in the end, and the exit code by which it would tell of its reports never comes. Options of the environment that
/// say otherwise stand.
std::vector<QByteArray> child_environment() {
    std::vector<QByteArray> entries;
    bool options = false;
    for (char** entry = environ; *entry; ++entry) {
        entries.emplace_back(*entry);
        if (under_thread_sanitizer && entries.back().startsWith("TSAN_OPTIONS=")) {
            entries.back().insert(sizeof "TSAN_OPTIONS=" - 1, "halt_on_error=1:");
            options = true;
        }
    }
    if (under_thread_sanitizer && !options)
        entries.emplace_back("TSAN_OPTIONS=halt_on_error=1");
    return entries;
}

/// The milliseconds left until `deadline`, or -1 without one.
int left_until(const std::optional<Clock::time_point>& deadline) {
    if (!deadline)
        return -1;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - Clock::now()).count();
    return static_cast<int>(std::clamp<decltype(left)>(left, 0, 1'000'000));
}

std::optional<Clock::time_point> deadline_after(int milliseconds) {
    if (milliseconds < 0)
        return std::nullopt;
    return Clock::now() + std::chrono::milliseconds(milliseconds);
}

}

ChildProgram::~ChildProgram() {
    if (child_ > 0 && !ended_) {
        ::kill(child_, SIGKILL);
        while (waitpid(child_, &status_, 0) < 0 && errno == EINTR) {
        }
    }
    close_pipes();
}

bool ChildProgram::start(const QString& program, const QStringList& arguments, Errors errors) {
    if (child_ > 0 && !ended_) {
        kill();
        wait_for_finished(-1);
    }
    close_pipes();
    child_ = -1;
    ended_ = false;
    status_ = 0;
    output_.clear();
    errors_.clear();

    std::vector<QByteArray> words{program.toLocal8Bit()};
    for (const QString& argument : arguments)
        words.push_back(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    // The pipes close on exec, so that no other program started meanwhile holds them open.
    int output[2] = {-1, -1}, error[2] = {-1, -1};
    if (pipe2(output, O_CLOEXEC) != 0)
        return false;
    if (errors == Errors::kept && pipe2(error, O_CLOEXEC) != 0) {
        close(output[0]);
        close(output[1]);
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    if (errors == Errors::kept)
        posix_spawn_file_actions_adddup2(&actions, error[1], STDERR_FILENO);
    std::vector<QByteArray> environment = child_environment();
    std::vector<char*> envp;
    for (QByteArray& entry : environment)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    pid_t child = -1;
    const int started = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    if (error[1] >= 0)
        close(error[1]);
    output_pipe_ = output[0];
    errors_pipe_ = error[0];
    if (started != 0) {
        close_pipes();
        return false;
    }
    for (const int pipe_end : {output_pipe_, errors_pipe_})
        if (pipe_end >= 0)
            fcntl(pipe_end, F_SETFL, fcntl(pipe_end, F_GETFL) | O_NONBLOCK);
    child_ = child;
    ending_ = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    return true;
}

void ChildProgram::gather(int milliseconds) {
    pollfd ends[3];
    int count = 0;
    for (const int pipe_end : {output_pipe_, errors_pipe_})
        if (pipe_end >= 0)
            ends[count++] = {.fd = pipe_end, .events = POLLIN, .revents = 0};
    // The program's end wakes the wait too; without a descriptor for it, the wait goes in short slices.
    if (child_ > 0 && !ended_ && ending_ >= 0)
        ends[count++] = {.fd = ending_, .events = POLLIN, .revents = 0};
    else if (child_ > 0 && !ended_ && milliseconds != 0)
        milliseconds = milliseconds < 0 ? 10 : std::min(milliseconds, 10);
    else if (count == 0)
        return;
    if (poll(ends, count, milliseconds) <= 0)
        return;
    for (int index = 0; index < count; ++index) {
        if (ends[index].revents == 0 || ends[index].fd == ending_)
            continue;
        const bool output = ends[index].fd == output_pipe_;
        char buffer[65536];
        for (;;) {
            const ssize_t read_now = read(ends[index].fd, buffer, sizeof buffer);
            if (read_now > 0) {
                (output ? output_ : errors_).append(buffer, read_now);
            } else if (read_now < 0 && errno == EINTR) {
                continue;
            } else {
                // The end of the pipe, or nothing more for now.
                if (read_now == 0 || errno != EAGAIN) {
                    close(ends[index].fd);
                    (output ? output_pipe_ : errors_pipe_) = -1;
                }
                break;
            }
        }
    }
}

bool ChildProgram::reap() {
    if (child_ <= 0 || ended_)
        return true;
    pid_t ended = 0;
    while ((ended = waitpid(child_, &status_, WNOHANG)) < 0 && errno == EINTR) {
    }
    if (ended == 0)
        return false;
    ended_ = true;
    if (ending_ >= 0)
        close(ending_);
    ending_ = -1;
    // What the program wrote before it ended lies in the pipes.
    gather(0);
    return true;
}

bool ChildProgram::wait_for_output(int milliseconds) {
    const auto deadline = deadline_after(milliseconds);
    for (;;) {
        const int left = left_until(deadline);
        gather(left);
        if (!output_.isEmpty())
            return true;
        // The output's end: the program has ended, or closed it.
        if (output_pipe_ < 0 || reap() || left == 0)
            return !output_.isEmpty();
    }
}

bool ChildProgram::wait_for_finished(int milliseconds) {
    const auto deadline = deadline_after(milliseconds);
    for (;;) {
        gather(0);
        if (reap())
            return true;
        const int left = left_until(deadline);
        if (left == 0)
            return false;
        gather(left);
    }
}

void ChildProgram::kill() {
    if (child_ > 0 && !ended_)
        ::kill(child_, SIGKILL);
}

QByteArray ChildProgram::read_output() {
    gather(0);
    return std::exchange(output_, {});
}

QByteArray ChildProgram::read_errors() {
    gather(0);
    return std::exchange(errors_, {});
}

int ChildProgram::exit_code() const {
    return ended_ && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

void ChildProgram::close_pipes() {
    for (int* pipe_end : {&output_pipe_, &errors_pipe_, &ending_}) {
        if (*pipe_end >= 0)
            close(*pipe_end);
        *pipe_end = -1;
    }
}

}
