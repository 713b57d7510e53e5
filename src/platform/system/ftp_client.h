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
    /// A file of the certificate authorities that the server's certificate is checked against; the system's when
    /// empty.
    QString authorities;
};

struct FtpFile {
    QString name;
    qint64 size = 0;
    DateTime changed;
};

/// A connection to an FTP server, encrypted whenever the server offers it (a failed check of its certificate ends
/// the operation). A login goes only over an encrypted connection: a server that offers none is not told it. Each
/// operation answers whether it succeeded, and error() then says why. Server paths start in the current folder unless
/// they begin with a slash; local ones are resolved paths.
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

    /// Why the last operation failed: the transfer library's words, or the local file's.
    const QString& error() const { return error_; }

private:
    bool run(Progress* progress);
    bool fail(QString cause);
    QString from_home(const QString& path) const;
    void begin(const QString& path);

    FtpAccount account_;
    QString folder_;
    std::unique_ptr<Transfer> transfer_;
    QString error_;
};

}
