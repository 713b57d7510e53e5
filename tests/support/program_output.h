#pragma once

#include <QByteArray>
#include <QStringList>

#include <optional>

namespace vorn {

/// What a program found on the search path writes to its standard output; nothing when it cannot be started or ends
/// with another code than 0. It starts the program as a `ChildProgram`, in a way that the thread sanitizer follows, so
/// that the tests that read a file back through a program run under it too.
std::optional<QByteArray> program_output(const QString& program, const QStringList& arguments);

}
