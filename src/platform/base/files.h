#pragma once

#include <QByteArray>
#include <QString>

/// Whole files by their resolved paths. Every failure throws a FileError.
namespace vorn {

QByteArray read_file(const QString& path);
/// Writes beside the file and then renames, so that a failure leaves the old file as it was.
void write_file(const QString& path, const QByteArray& content);
void append_to_file(const QString& path, const QByteArray& content);
/// Replaces the target in the way of write_file.
void copy_file(const QString& source, const QString& target);
/// Renames over an existing target, or copies and removes between volumes.
void move_file(const QString& source, const QString& target);
/// A missing file is no failure.
void remove_file(const QString& path);

}
