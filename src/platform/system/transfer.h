#pragma once

#include <QStringList>

#include <curl/curl.h>

#include <functional>
#include <memory>

namespace vorn {

class Progress;

/// How much a connection must be encrypted.
enum class Tls {
    /// TLS when the server offers it (STARTTLS, AUTH TLS), else in the clear, as older servers speak.
    WhenOffered,
    /// Never in the clear.
    Required,
};

/// One libcurl connection, shared by the HTTP, FTP and SMTP clients. Every transfer has time limits, and reports to
/// its progress window several times a second, which keeps the program alive and lets the user cancel.
class Transfer {
public:
    /// Takes received bytes; false ends the transfer.
    using Sink = std::function<bool(QByteArrayView)>;

    Transfer();

    /// Forgets the last transfer's options and keeps its connection.
    void begin(const QByteArray& url, const char* protocols);
    void set(CURLoption option, long value) { curl_easy_setopt(easy_.get(), option, value); }
    void set(CURLoption option, const QByteArray& text) { curl_easy_setopt(easy_.get(), option, text.constData()); }
    /// Each line is one command or header: a line break in it would start another.
    void set(CURLoption option, const QStringList& lines);
    /// Header lines of a message, each of which may be folded by a line break and a blank, which continue it.
    void set_headers(const QStringList& lines);
    /// The server's certificate is checked against the system's authorities (those of the file that SSL_CERT_FILE
    /// names, where it is set), or those of the file given; a failed check ends the transfer. Set after begin.
    void secure(Tls tls, const QString& authorities = {});
    void receive_into(Sink sink) { sink_ = std::move(sink); }
    CURL* handle() const { return easy_.get(); }

    bool run(Progress* progress);
    /// Why the last run failed, in the library's own words.
    QString error() const;
    CURLcode result() const { return result_; }
    long status() const;
    /// -1 when unknown.
    qint64 measure(CURLINFO what) const;

    /// A host with an optional port, and nothing that would change the rest of an address.
    static bool is_host(const QString& host);

private:
    void set_list(CURLoption option, const QStringList& lines);
    bool report(Progress& progress) const;

    Sink sink_;
    std::vector<std::shared_ptr<curl_slist>> lists_;
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> multi_;
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> easy_;
    CURLcode result_ = CURLE_OK;
    char details_[CURL_ERROR_SIZE] = {};
};

}
