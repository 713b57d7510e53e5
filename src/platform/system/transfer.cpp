/*
 * Wraps one libcurl easy handle, driven through a multi handle so that a transfer can report
 * progress and be cancelled while it runs. A caller starts with begin, which wipes earlier
 * options, then adds security, options and lists, calls run, and asks for the status or error
 * afterwards. Lists and buffers that libcurl only points to are kept in the object for as long as
 * the handle may use them.
 */
#include "platform/system/transfer.h"

#include "platform/base/error.h"
#include "platform/base/prompts.h"

#include <QFile>
#include <QRegularExpression>

namespace vorn {
namespace {

constexpr long connect_seconds = 20;
constexpr long silence_seconds = 60;
constexpr int poll_milliseconds = 50;

// libcurl takes a returned count other than the size as a write error, so a sink that answers
// false stops the transfer. Without a sink the data is dropped.
std::size_t pass_to_sink(char* data, std::size_t, std::size_t size, void* target) {
    const auto& sink = *static_cast<Transfer::Sink*>(target);
    return !sink || sink(QByteArrayView(data, static_cast<qsizetype>(size))) ? size : 0;
}

}

Transfer::Transfer() : multi_(nullptr, curl_multi_cleanup), easy_(curl_easy_init(), curl_easy_cleanup) {
    multi_.reset(curl_multi_init()); // Second, because the easy handle starts the library.
    if (!easy_ || !multi_)
        throw Error("Síťové spojení nelze připravit.");
}

void Transfer::begin(const QByteArray& url, const char* protocols) {
    // The reset comes before the lists are freed, because the handle still points to them.
    curl_easy_reset(easy_.get());
    lists_.clear();
    sink_ = {};
    set(CURLOPT_URL, url);
    set(CURLOPT_PROTOCOLS_STR, QByteArray(protocols));
    set(CURLOPT_REDIR_PROTOCOLS_STR, QByteArray(protocols));
    set(CURLOPT_NOSIGNAL, 1);
    set(CURLOPT_CONNECTTIMEOUT, connect_seconds);
    set(CURLOPT_SERVER_RESPONSE_TIMEOUT, silence_seconds);
    set(CURLOPT_LOW_SPEED_LIMIT, 1);
    set(CURLOPT_LOW_SPEED_TIME, silence_seconds);
    curl_easy_setopt(easy_.get(), CURLOPT_WRITEFUNCTION, pass_to_sink);
    // The handle keeps the addresses of these members, so the object must stay where it is while
    // the handle is in use.
    curl_easy_setopt(easy_.get(), CURLOPT_WRITEDATA, &sink_);
    curl_easy_setopt(easy_.get(), CURLOPT_ERRORBUFFER, details_);
}

void Transfer::secure(Tls tls, const QString& authorities) {
    set(CURLOPT_USE_SSL, tls == Tls::Required ? CURLUSESSL_ALL : CURLUSESSL_TRY);
    set(CURLOPT_SSL_VERIFYPEER, 1);
    set(CURLOPT_SSL_VERIFYHOST, 2);
    // The library's own bundle would hide an installation's own authorities, named as for every OpenSSL program.
    const QString file = authorities.isEmpty() ? qEnvironmentVariable("SSL_CERT_FILE") : authorities;
    if (!file.isEmpty())
        set(CURLOPT_CAINFO, QFile::encodeName(file));
}

QString Transfer::error() const {
    const QString general = QString::fromUtf8(curl_easy_strerror(result_));
    QString details = QString::fromUtf8(details_).trimmed();
    // Without a message from libcurl, the server's response code serves as the detail.
    if (details.isEmpty() && status() != 0)
        details = "odpověď serveru " + QString::number(status());
    return details.isEmpty() || details == general ? general : general + ": " + details;
}

void Transfer::set(CURLoption option, const QStringList& lines) {
    QStringList commands;
    for (const QString& line : lines)
        commands << line.simplified(); // A line break would start another command.
    set_list(option, commands);
}

void Transfer::set_headers(const QStringList& lines) {
    static const QString fold = "\r\n ";
    QStringList headers;
    for (const QString& line : lines) {
        // Only the exact fold survives: each piece is cleaned by itself, so any other line break
        // turns into a space and cannot start a new header.
        QStringList pieces = line.split(fold);
        std::ranges::transform(pieces, pieces.begin(), [](const QString& piece) { return piece.simplified(); });
        headers << pieces.join(fold);
    }
    set_list(CURLOPT_HTTPHEADER, headers);
}

void Transfer::set_list(CURLoption option, const QStringList& lines) {
    curl_slist* list = nullptr;
    for (const QString& line : lines)
        list = curl_slist_append(list, line.toUtf8());
    // libcurl does not copy a list, so it is kept here until the next begin.
    lists_.emplace_back(list, curl_slist_free_all);
    curl_easy_setopt(easy_.get(), option, list);
}

bool Transfer::run(Progress* progress) {
    // libcurl may leave the buffer untouched, and an earlier run's message would then show up
    // again.
    details_[0] = 0;
    curl_multi_add_handle(multi_.get(), easy_.get());
    int running = 1;
    while (curl_multi_perform(multi_.get(), &running) == CURLM_OK && running && (!progress || report(*progress)))
        curl_multi_poll(multi_.get(), nullptr, 0, poll_milliseconds, nullptr);
    int queued = 0;
    const CURLMsg* outcome = curl_multi_info_read(multi_.get(), &queued);
    // A cancelled transfer has queued no message, so it counts as aborted. The result is copied
    // before the handle is removed, since the message does not outlive that.
    result_ = outcome ? outcome->data.result : CURLE_ABORTED_BY_CALLBACK;
    curl_multi_remove_handle(multi_.get(), easy_.get());
    return result_ == CURLE_OK;
}

bool Transfer::report(Progress& progress) const {
    // An unknown length is -1, so the direction in use wins: -1 and 5000 give 5000. With both
    // unknown the total becomes 0.
    const qint64 total =
        std::max(measure(CURLINFO_CONTENT_LENGTH_DOWNLOAD_T), measure(CURLINFO_CONTENT_LENGTH_UPLOAD_T));
    progress.set_total(std::max<qint64>(total, 0));
    return progress.advance(std::max(measure(CURLINFO_SIZE_DOWNLOAD_T), measure(CURLINFO_SIZE_UPLOAD_T)));
}

long Transfer::status() const {
    long code = 0;
    curl_easy_getinfo(easy_.get(), CURLINFO_RESPONSE_CODE, &code);
    return code;
}

qint64 Transfer::measure(CURLINFO what) const {
    curl_off_t value = -1;
    curl_easy_getinfo(easy_.get(), what, &value);
    return value;
}

// Takes a name or a bracketed IPv6 address with an optional port, such as "mail:587". A slash, "@"
// or blank is refused, so the text cannot add a path or login to the URL built from it.
bool Transfer::is_host(const QString& host) {
    static const QRegularExpression form(R"(\A([\w.-]+|\[[0-9a-fA-F:]+\])(:\d+)?\z)");
    return form.match(host).hasMatch();
}

}
