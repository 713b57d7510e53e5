/*
 * Puts a recording shell script first on PATH and reads back the files that it leaves.
 */
#include "support/fake_program.h"

namespace vorn {

FakeProgram::FakeProgram(const QString& name, const QByteArray& script) : name_(name), former_path_(qgetenv("PATH")) {
    folder_.write(name, "#!/bin/sh\nhere='" + folder_.path().toUtf8() + R"('
for argument; do printf '%s\0' "$argument"; done > "$here/arguments"
pwd > "$here/working_folder"
cat > "$here/input"
)" + script + '\n');
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", folder_.path().toUtf8() + ':' + former_path_);
}

FakeProgram::~FakeProgram() {
    // Overlapping fakes must end in reverse order, since each puts back the PATH that it found.
    qputenv("PATH", former_path_);
}

QStringList FakeProgram::arguments() const {
    QStringList all;
    for (const QByteArray& argument : folder_.read("arguments").split('\0'))
        all << QString::fromUtf8(argument);
    // Each argument ends in a NUL, so "a\0b\0" splits into three pieces, the last one empty.
    all.removeLast();
    return all;
}

}
