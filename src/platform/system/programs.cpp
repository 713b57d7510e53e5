/*
 * Runs other programs in two ways that share launch: run_program waits and collects the output,
 * start_program lets go of a program that survives its first second.
 */
#include "platform/system/programs.h"

#include "platform/base/prompts.h"

#include <QFileInfo>
#include <QProcess>

#include <unistd.h>

namespace vorn {
namespace {

constexpr int poll_milliseconds = 50;
constexpr int early_failure_milliseconds = 1000;

bool launch(QProcess& process, const Command& command) {
    process.setWorkingDirectory(command.working_folder);
    // An inherited file would keep our locks for as long as the other program runs.
    process.setChildProcessModifier([] { close_range(STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC); });
    process.start(command.program, command.arguments);
    if (!process.waitForStarted())
        return false;
    // Closing the channel after the input gives the program an end of file; one that reads its
    // standard input would otherwise wait forever.
    process.write(command.input);
    process.closeWriteChannel();
    return true;
}

int exit_code_of(const QProcess& process) {
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

}

CommandResult run_program(const Command& command, Progress* progress) {
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (!launch(process, command))
        return {};
    // Wakes every 50 milliseconds to advance the progress. After a kill the loop goes on until the
    // process has really ended, and the exit code is then -1.
    while (process.state() != QProcess::NotRunning && !process.waitForFinished(poll_milliseconds))
        if (progress && !progress->advance(0))
            process.kill();
    return {true, exit_code_of(process), process.readAllStandardOutput()};
}

bool start_program(const Command& command) {
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    if (!launch(*process, command))
        return false;
    // A program that ends within the second is judged by its exit code; one still running counts
    // as started.
    if (process->waitForFinished(early_failure_milliseconds))
        return exit_code_of(*process) == 0;
    // It has no owner from here on, so that it outlives our program.
    QProcess* running = process.release();
    QObject::connect(running, &QProcess::finished, running, &QObject::deleteLater);
    return true;
}

bool open_document(const QString& path) {
    const QFileInfo file(path);
    return file.exists() && start_program({"xdg-open", {file.absoluteFilePath()}});
}

}
