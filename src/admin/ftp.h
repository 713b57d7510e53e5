#pragma once

#include "platform/system/ftp_client.h"

#include <functional>
#include <vector>

namespace vorn {

class Kh;

/// Hears how a folder is being transferred, file by file.
class TransferLog {
public:
    enum class State { Running, Done, Failed };

    /// A line about a running transfer is replaced by the next one.
    virtual void zapis(State state, const QString& text) = 0;
    virtual void set_status(const QString& text) = 0;
    virtual void set_time(const QString& text) = 0;

protected:
    ~TransferLog() = default;
};

/// One FTP session of the program, with its progress windows and messages. A single file fails silently, and the
/// caller says what that means. The connection closes with the object.
class Ftp {
public:
    Ftp(Kh& kh, FtpAccount account) : kh_(kh), account_(std::move(account)) {}

    /// Must succeed before anything else; a failure has told the user why.
    bool otevri_ftp();
    void zavri_ftp() { client_.reset(); }

    bool zmena_ftp_adresare(const QString& folder);
    /// From the current server folder into the local target folder.
    bool soubor_z_ftp(const QString& name, const QString& status = {});
    /// From the local source folder into the server's target folder.
    bool soubor_na_ftp(const QString& name);
    /// The matching files of the server's source folder; empty when there are none or it cannot be read.
    std::vector<FtpFile> dir_ftp();

    // These transfer every matching file of the source folder, and answer false when any of them failed.
    bool adresar_na_ftp(TransferLog& log);
    bool adresar_z_ftp(TransferLog& log);

    /// The text, and below it why the last operation failed (the transfer library's words and the server's path);
    /// the error log keeps both.
    QString with_cause(const QString& text) const;

    QString xx_zdrojovy_adresar;
    QString xx_cilovy_adresar;
    QString xx_maska = "*.*";
    /// A downloaded file is deleted on the server.
    bool xx_smaz_po_kopirovani = false;

private:
    bool enter_source_folder();
    std::vector<FtpFile> matching_files();

    Kh& kh_;
    FtpAccount account_;
    std::optional<FtpClient> client_;
    QString last_path_; ///< Of the last operation, for the cause of a failure.
};

}
