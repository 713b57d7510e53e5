/*
 * Runs the Python helper scripts of the support folder, either as a process that the caller
 * controls or straight to their output.
 */
#include "support/python.h"

#include "platform/base/text.h"
#include "support/program_output.h"

#include <gtest/gtest.h>

namespace vorn {

void start_python(QProcess& process, const QString& script, const QStringList& arguments) {
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The option makes Python read and write UTF-8 whatever the locale. SUPPORT_FOLDER must be a
    // string literal, as it is joined with the slash at compile time.
    process.start("/usr/bin/python3", QStringList{"-X", "utf8", SUPPORT_FOLDER "/" + script} + arguments);
}

std::optional<QByteArray> python_output(const QString& script, const QStringList& arguments) {
    return program_output("/usr/bin/python3", QStringList{"-X", "utf8", SUPPORT_FOLDER "/" + script} + arguments);
}

QStringList read_xls(const QString& path, bool styles) {
    QProcess process;
    start_python(process, "read_xls.py", {path, styles ? "styles" : "values"});
    // A failure is only recorded, and the lines written so far are still returned.
    EXPECT_TRUE(process.waitForFinished(-1) && process.exitCode() == 0) << "xlrd refused " << path.toStdString();
    return split_lines(QString::fromUtf8(process.readAllStandardOutput()));
}

}
