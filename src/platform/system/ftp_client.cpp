/*
 * Performs FTP operations over one Transfer that the client keeps. Each operation calls begin()
 * for the address, login and encryption, then sets its own options, then calls run(), which turns
 * the outcome into a bool and the text behind error(). The current folder is only a string held
 * here and joined to relative paths.
 */
#include "platform/system/ftp_client.h"

#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"
#include "platform/system/transfer.h"

#include <QDateTime>
#include <QUrl>

namespace vorn {
namespace {

// libcurl passes an item size of 1, so the second argument goes unused. A failed read aborts the
// upload, while 0 marks the end of the file.
std::size_t read_from_file(char* buffer, std::size_t, std::size_t size, void* file) {
    const qint64 count = static_cast<QFile*>(file)->read(buffer, static_cast<qint64>(size));
    return count < 0 ? CURL_READFUNC_ABORT : static_cast<std::size_t>(count);
}

}

FtpClient::FtpClient(FtpAccount account) : account_(std::move(account)), transfer_(std::make_unique<Transfer>()) {
    account_.host = account_.host.trimmed().remove("ftp://", Qt::CaseInsensitive);
    if (account_.host.endsWith(u'/'))
        account_.host.chop(1);
}

FtpClient::~FtpClient() = default;

QString FtpClient::from_home(const QString& path) const {
    // The two are simply joined, so folder_ must be empty or end in a slash: "/data/" and "a.txt"
    // give "/data/a.txt".
    return path.startsWith(u'/') ? path : folder_ + path;
}

void FtpClient::begin(const QString& path) {
    // A path from the root yields two slashes after the host, which libcurl takes as absolute
    // rather than relative to the login folder.
    const QByteArray address = "ftp://" + account_.host.toUtf8() + '/' + QUrl::toPercentEncoding(from_home(path), "/");
    transfer_->begin(Transfer::is_host(account_.host) ? address : QByteArray(), "ftp");
    // Without this libcurl would resolve ".." in the path itself instead of leaving it to the
    // server.
    transfer_->set(CURLOPT_PATH_AS_IS, 1);
    transfer_->set(CURLOPT_USERNAME, account_.user.toUtf8());
    transfer_->set(CURLOPT_PASSWORD, account_.password.toUtf8());
    // A password never goes out in the clear; only an anonymous visit may do without encryption.
    transfer_->secure(account_.user.isEmpty() ? Tls::WhenOffered : Tls::Required, account_.authorities);
}

bool FtpClient::run(Progress* progress) {
    if (transfer_->run(progress)) {
        error_.clear();
        return true;
    }
    if (transfer_->result() == CURLE_USE_SSL_FAILED)
        return fail("Server " + account_.host +
                    " nenabízí šifrované spojení (TLS), a proto se mu jméno a heslo neposílají. Přenos byl zastaven.");
    return fail(transfer_->error());
}

bool FtpClient::fail(QString cause) {
    error_ = std::move(cause);
    return false;
}

bool FtpClient::log_in(Progress* progress) {
    return change_folder({}, progress);
}

bool FtpClient::change_folder(const QString& folder, Progress* progress) {
    const QString closed = Paths::join_path(QString(folder).replace(u'\\', u'/'), "");
    begin(closed);
    transfer_->set(CURLOPT_NOBODY, 1);
    if (!run(progress))
        return false;
    // Set only after success, so a failed change keeps the old folder.
    folder_ = from_home(closed);
    return true;
}

std::optional<QStringList> FtpClient::list(Progress* progress) {
    constexpr qsizetype longest_listing = 16 << 20;
    QByteArray listing;
    begin({});
    transfer_->set(CURLOPT_DIRLISTONLY, 1);
    // Reports false once the listing exceeds 16 MiB.
    transfer_->receive_into([&](QByteArrayView bytes) { return listing.append(bytes).size() <= longest_listing; });
    if (!run(progress))
        return std::nullopt;
    return split_lines(QString::fromUtf8(listing));
}

std::optional<FtpFile> FtpClient::describe(const QString& path, Progress* progress) {
    begin(path);
    transfer_->set(CURLOPT_NOBODY, 1);
    transfer_->set(CURLOPT_FILETIME, 1);
    if (!run(progress))
        return std::nullopt;
    // libcurl gives -1 for an unknown time, which becomes an empty DateTime; an unknown size stays
    // -1.
    const qint64 seconds = transfer_->measure(CURLINFO_FILETIME_T);
    return FtpFile{file_name(path), transfer_->measure(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T),
                   seconds < 0 ? DateTime() : DateTime::from_qdatetime(QDateTime::fromSecsSinceEpoch(seconds))};
}

bool FtpClient::download(const QString& path, const QString& local_file, Progress* progress) {
    try {
        FileWriter file(local_file);
        begin(path);
        transfer_->receive_into(
            [&](QByteArrayView bytes) { return file.device().write(bytes.data(), bytes.size()) == bytes.size(); });
        if (!run(progress))
            return false;
        // Reached only after a complete transfer; a failed one returns with the writer
        // uncommitted.
        file.commit();
        return true;
    } catch (const FileError& error) {
        return fail(error.message());
    }
}

bool FtpClient::upload(const QString& local_file, const QString& path, Progress* progress) {
    QFile file(local_file);
    if (!file.open(QIODevice::ReadOnly))
        return fail(local_file + ": " + file.errorString());
    begin(path);
    transfer_->set(CURLOPT_UPLOAD, 1);
    transfer_->set(CURLOPT_INFILESIZE, file.size());
    curl_easy_setopt(transfer_->handle(), CURLOPT_READFUNCTION, read_from_file);
    // The callback reads from this local file, which outlives the transfer because run() finishes
    // first.
    curl_easy_setopt(transfer_->handle(), CURLOPT_READDATA, &file);
    return run(progress);
}

bool FtpClient::remove(const QString& path, Progress* progress) {
    begin(folder_of(path));
    transfer_->set(CURLOPT_NOBODY, 1);
    // Sent after libcurl has entered the folder in the address, so the bare file name is enough.
    transfer_->set(CURLOPT_POSTQUOTE, QStringList{"DELE " + file_name(path)});
    return run(progress);
}

}
