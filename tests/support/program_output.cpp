/*
 * Runs a program to its end, without a time limit, and hands over its output only on success.
 */
#include "support/program_output.h"

#include "support/child_program.h"

namespace vorn {

std::optional<QByteArray> program_output(const QString& program, const QStringList& arguments) {
    ChildProgram child;
    // The order matters: the exit code is asked for only once the program has started and
    // finished.
    if (!child.start(program, arguments, ChildProgram::Errors::forwarded) || !child.wait_for_finished(-1) ||
        child.exit_code() != 0)
        return std::nullopt;
    return child.read_output();
}

}
