#pragma once

#include <QFile>
#include <QStringList>

#include <map>
#include <optional>

namespace vorn {

/// While it lives, this thread can read the folders and all below them but write nothing there, as on a read-only
/// share: their rights forbid writing, and a thread of root gives up the power to override them.
class UnwritableFolders {
public:
    explicit UnwritableFolders(const QStringList& folders);
    ~UnwritableFolders();
    UnwritableFolders(const UnwritableFolders&) = delete;
    UnwritableFolders& operator=(const UnwritableFolders&) = delete;

private:
    std::map<QString, QFile::Permissions> former_;
    std::optional<quint32> former_powers_;
};

}
