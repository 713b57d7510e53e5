#pragma once

#include "platform/xbase/storage/table_file.h"
#include "platform/xbase/table.h"

namespace vorn {

/// The folders and table files that one station has open, each once.
class OpenFiles {
public:
    /// `path` is the real path of an existing table.
    std::shared_ptr<TableFile> table(const QString& path, std::optional<CodePage> code_page);
    /// Keeps a table's tags while no session has it open.
    void keep(std::shared_ptr<TableFile> table) { kept_.insert(std::move(table)); }
    void release_kept() { kept_.clear(); }
    /// The folders opened from now on at this real path are only read, or again written too.
    void only_read(const QString& folder, bool only);
    /// In the order in which several are held.
    std::vector<std::shared_ptr<Folder>> folders() const;

    /// Shared by its folders.
    const std::shared_ptr<Waiting> waiting = std::make_shared<Waiting>();
    /// Hears of an action that failed after its save was stored, which stands all the same. Where none is given, the
    /// station's `Prompts` tell it.
    std::function<void(const std::exception&)> tell_failed_after_commit;

    /// An empty file name checks every table.
    void check_writes(const QString& file_name, WriteCheck check);
    /// The checks of writes to the file, those of every table among them.
    std::vector<WriteCheck> write_checks(const TableFile& file) const;

private:
    std::shared_ptr<Folder> folder(const QString& path);
    std::shared_ptr<TableFile> same_file_spelled_otherwise(const QString& real_path,
                                                           std::optional<CodePage> code_page) const;

    std::map<QString, std::weak_ptr<Folder>> folders_;
    std::map<std::pair<QString, std::optional<CodePage>>, std::weak_ptr<TableFile>> tables_;
    std::set<std::shared_ptr<TableFile>> kept_;
    std::set<QString> only_read_;
    /// By file name without extension, in capitals; those of every table under the empty name.
    std::map<QString, std::vector<WriteCheck>> write_checks_;
};

}
