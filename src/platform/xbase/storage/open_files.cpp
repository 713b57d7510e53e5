/*
 * Hands out one shared Folder per path and one shared TableFile per real path and code page. The
 * lookup maps hold them weakly, so an entry whose object is gone is opened anew. A table is sought
 * under its exact path, then under other spellings of it, and only then opened, which first gets
 * its folder.
 */
#include "platform/xbase/storage/open_files.h"

#include "platform/xbase/storage/commit.h"

#include <QFileInfo>

namespace vorn {

std::shared_ptr<Folder> OpenFiles::folder(const QString& path) {
    auto folder = folders_[path].lock();
    if (!folder) {
        folders_[path] = folder = std::make_shared<Folder>(path, only_read_.contains(path), waiting);
        // Removing markers changes the folder, so one that is only read is left as it is.
        if (!folder->only_reads())
            remove_stale_markers(*folder);
    }
    return folder;
}

std::shared_ptr<TableFile> OpenFiles::table(const QString& path, std::optional<CodePage> code_page) {
    const QFileInfo file(path);
    const QString folder_path = QFileInfo(file.path()).canonicalFilePath();
    const QString real_path = folder_path + '/' + file.fileName();
    // The reference stays valid while the map grows. If opening throws, an empty entry remains,
    // which the next call treats as not open.
    auto& known = tables_[{real_path, code_page}];
    auto table = known.lock();
    if (!table)
        table = same_file_spelled_otherwise(real_path, code_page);
    if (!table)
        table = std::make_shared<TableFile>(folder(folder_path), path, code_page);
    // A table found under another spelling is entered here too, so the next call with this
    // spelling finds it at once.
    known = table;
    return table;
}

std::shared_ptr<TableFile> OpenFiles::same_file_spelled_otherwise(const QString& real_path,
                                                                  std::optional<CodePage> code_page) const {
    // A share of a file server finds a name in any letter case; one file must not be opened twice, or its locks would
    // keep a session from itself. The file is looked at only where another spelling is open, since each look costs a
    // share a round trip.
    std::vector<std::shared_ptr<TableFile>> others;
    for (const auto& [key, known] : tables_) {
        const auto& [other_path, other_code_page] = key;
        // With /d/a.dbf wanted, /d/A.DBF of the same code page passes; /d/a.dbf itself and
        // /d/b.dbf do not.
        if (other_code_page != code_page || other_path == real_path ||
            other_path.compare(real_path, Qt::CaseInsensitive) != 0)
            continue;
        if (auto table = known.lock())
            others.push_back(std::move(table));
    }
    if (others.empty())
        return {};
    const auto stamp = DiskFile::try_open(real_path, DiskFile::Access::Read);
    if (!stamp)
        return {};
    // Names that differ only in case may be two files where case counts, so the inode decides.
    for (auto& table : others)
        if (table->stamp().inode == stamp->stamp().inode)
            return table;
    return {};
}

void OpenFiles::only_read(const QString& folder, bool only) {
    if (only)
        only_read_.insert(folder);
    else
        only_read_.erase(folder);
}

std::vector<std::shared_ptr<Folder>> OpenFiles::folders() const {
    std::vector<std::shared_ptr<Folder>> open;
    // The map is sorted by path, which gives callers that hold several folders one fixed order.
    for (const auto& [path, known] : folders_)
        if (auto folder = known.lock())
            open.push_back(std::move(folder));
    return open;
}

void OpenFiles::check_writes(const QString& file_name, WriteCheck check) {
    write_checks_[file_name.toUpper()].push_back(std::move(check));
}

std::vector<WriteCheck> OpenFiles::write_checks(const TableFile& file) const {
    std::vector<WriteCheck> found;
    // Only the last extension is cut: a.b.dbf looks up A.B. Checks for that name come before those
    // for every table.
    for (const QString& name : {QFileInfo(file.name()).completeBaseName().toUpper(), QString()})
        if (const auto checks = write_checks_.find(name); checks != write_checks_.end())
            found.insert(found.end(), checks->second.begin(), checks->second.end());
    return found;
}

}
