#pragma once

#include "platform/base/date.h"

#include <QStringList>

#include <memory>
#include <optional>

namespace vorn {

class Progress;
class Transfer;

struct FtpAccount {
    /// It may carry a port.
    QString host;
    QString user;
    QString password;
};

struct FtpFile {
    QString name;
    qint64 size = 0;
    DateTime changed;
};

/// A connection to an FTP server. Each operation answers whether it succeeded. Server paths start in the current
/// folder unless they begin with a slash; local ones are resolved paths.
class FtpClient {
public:
    explicit FtpClient(FtpAccount account);
    ~FtpClient();

    bool log_in(Progress* progress = nullptr);
    bool change_folder(const QString& folder, Progress* progress = nullptr);
    /// The names in the current folder, exactly as the server gives them.
    std::optional<QStringList> list(Progress* progress = nullptr);
    /// Nothing for a folder or a missing file.
    std::optional<FtpFile> describe(const QString& path, Progress* progress = nullptr);
    /// The local file is replaced only by a complete one.
    bool download(const QString& path, const QString& local_file, Progress* progress = nullptr);
    bool upload(const QString& local_file, const QString& path, Progress* progress = nullptr);
    bool remove(const QString& path, Progress* progress = nullptr);

private:
    QString from_home(const QString& path) const;
    void begin(const QString& path);

    FtpAccount account_;
    QString folder_;
    std::unique_ptr<Transfer> transfer_;
};

}
