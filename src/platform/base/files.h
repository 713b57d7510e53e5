#pragma once

#include "platform/base/error.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class QSaveFile;

/// Whole files by their resolved paths. Every failure throws a FileError.
namespace vorn {

QByteArray read_file(const QString& path);
/// Writes beside the file and then renames, so that a failure leaves the old file as it was.
void write_file(const QString& path, const QByteArray& content);
/// Writes a file piece by piece in the way of write_file: the old file stays as it was until `commit`, and without it
/// nothing is left.
class FileWriter {
public:
    explicit FileWriter(const QString& path);
    FileWriter(const FileWriter&) = delete;
    FileWriter& operator=(const FileWriter&) = delete;
    ~FileWriter();

    void write(QByteArrayView bytes);
    void commit();

private:
    std::unique_ptr<QSaveFile> file_;
};
void append_to_file(const QString& path, const QByteArray& content);
/// Replaces the target in the way of write_file.
void copy_file(const QString& source, const QString& target);
/// Renames over an existing target, or copies and removes between volumes.
void move_file(const QString& source, const QString& target);
/// A missing file is no failure.
void remove_file(const QString& path);

/// What the system's refusal to open, read or write a file (`code`, an errno) means for the user, in the user's words.
struct SystemAnswer {
    FileFault fault = FileFault::Other;
    QString words;
};
SystemAnswer system_answer(int code);
/// Why the system refuses to make a file in the folder, or nothing when it makes one (which is removed again): a folder
/// where nothing can be saved is so known before any work is typed.
std::optional<SystemAnswer> refusal_to_write_in(const QString& folder);

}
