#pragma once

#include "platform/base/error.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class QIODevice;

/// Whole files by their resolved paths. Every failure throws a FileError.
namespace vorn {

/// Where a replacement was cut short between putting the old file aside and the new one in its place (see
/// `replace_file`), this reads the old one.
QByteArray read_file(const QString& path);
/// Writes beside the file and then puts it in its place with `replace_file`, so that a failure or a kill leaves the old
/// file or the new one whole.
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
    /// For writers that take a device. A write that fails through it is reported by `commit`.
    QIODevice& device();
    void commit();

private:
    class Staged;

    QString path_;
    std::unique_ptr<Staged> staged_;
};
void append_to_file(const QString& path, const QByteArray& content);
/// Replaces the target in the way of write_file.
void copy_file(const QString& source, const QString& target);
/// Renames over an existing target in the way of write_file, or copies and removes between volumes.
void move_file(const QString& source, const QString& target);
/// A missing file is no failure.
void remove_file(const QString& path);

/// Whether the file lies, or would lie, on an SMB share of a file server.
bool lies_on_an_smb_share(const QString& path);

/// Puts `staged`, a whole file on the disk beside `target`, in the place of the target, and reports any refusal. A
/// rename over the target is whole at once on a local disk. On an SMB share it is not safe: refused it where the target
/// is open on the same connection, and the system's client then removes the target on the way. So there the target
/// goes aside first, to a name that ends in `put_aside_suffix`, and comes back when the new file cannot take its place;
/// only a kill between the two renames leaves the target's name empty, and `read_file` then reads the old file aside.
/// Refused, it leaves the staged file where it lies.
void replace_file(const QString& staged, const QString& target);
inline constexpr char put_aside_suffix[] = ".VORN-OLD";
/// Removes what kills between the two renames of `replace_file` left of these files of a folder, once each lies whole
/// elsewhere. One listing of the folder serves them all.
void remove_put_aside(const QString& folder, const QStringList& names);

/// What the system's refusal to open, read or write a file (`code`, an errno) means for the user, in the user's words.
struct SystemAnswer {
    FileFault fault = FileFault::Other;
    QString words;
};
SystemAnswer system_answer(int code);
/// The refusal as a FileError: "nelze jej `action`." and the system's words.
FileError refusal(const QString& path, const QString& action, int code);
/// Why the system refuses to make a file in the folder, or nothing when it makes one (which is removed again): a folder
/// where nothing can be saved is so known before any work is typed.
std::optional<SystemAnswer> refusal_to_write_in(const QString& folder);

}
