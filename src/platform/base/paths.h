#pragma once

#include <QStringList>

#include <optional>

namespace vorn {

/// Turns the paths that tables and settings hold into real ones. It takes either slash and ignores letter case; a
/// relative path starts in the start folder. Results are absolute, with forward slashes and none at the end.
class Paths {
public:
    explicit Paths(const QString& start_folder);

    const QString& start_folder() const { return start_folder_; }
    const QStringList& search_path() const { return search_path_; }
    void set_search_path(QStringList folders) { search_path_ = std::move(folders); }

    /// Where the path lies or would be created: the parts that exist are spelled as on disk, the rest as given.
    QString resolve(const QString& path) const;
    QString resolve(const QString& folder, const QString& name) const { return resolve(join_path(folder, name)); }
    /// An existing file, looked for in the start folder and then along the search path.
    std::optional<QString> find(const QString& path) const;
    /// These two do not search.
    bool file_exists(const QString& path) const;
    bool folder_exists(const QString& path) const;
    /// Creates the folder and its parents where missing, and returns it resolved. Throws FileError.
    QString make_folder(const QString& path) const;
    /// The folder's files that match a pattern such as "*.dbf", resolved and sorted by name.
    QStringList files(const QString& folder, const QString& pattern = "*") const;
    bool is_same(const QString& a, const QString& b) const { return resolve(a) == resolve(b); }

    /// The form to store: below the start folder relative and with backslashes, otherwise absolute.
    QString stored_file(const QString& path) const;
    /// The same with a closing separator, as in "DATA\".
    QString stored_folder(const QString& path) const;
    /// The form to show the user: below the start folder relative, otherwise absolute, with this system's separators.
    QString shown_file(const QString& path) const;

    /// Puts a separator between the two unless the folder is blank or ends in one.
    static QString join_path(const QString& folder, const QString& name);

private:
    QString start_folder_;
    QStringList search_path_;
};

// The parts of a path with either slash.
/// "POKL.DBF"
QString file_name(const QString& path);
/// "POKL"
QString file_stem(const QString& path);
/// "DBF"
QString file_extension(const QString& path);
/// All before the file name, with its closing separator; "" for a bare name.
QString folder_of(const QString& path);
/// Replaces or adds the extension, which is given without its point.
QString with_extension(const QString& path, const QString& extension);
/// Makes outside text usable as one file name: separators and characters that file systems refuse become '_'.
QString safe_file_name(const QString& text);
/// What the user is told of a stored path longer than the field that keeps it, which is refused, never cut; none when
/// it fits.
std::optional<QString> path_too_long(const QString& stored, int width);

}
