#pragma once

#include "support/temp_folder.h"

#include <QProcess>

#include <optional>

namespace vorn {

/// A real server on this machine, running for as long as the object lives.
class LoopbackServer {
public:
    ~LoopbackServer();

    /// "127.0.0.1:port"
    const QString& host() const { return host_; }
    /// A host that refuses every connection.
    static QString dead_host() { return "127.0.0.1:1"; }

    /// The certificate of a server that offers encryption, which is its own authority.
    QString authorities() const { return folder_.path("cert.pem"); }
    /// How each session that logged in (FTP) or sent a message (SMTP) went: "TLS" or "plain", and for SMTP the login
    /// after a space.
    QStringList sessions() const { return received("session"); }

protected:
    explicit LoopbackServer(const QString& kind);
    QStringList received(const QString& name = "received") const;

    TempFolder folder_;
    /// What an FTP server serves.
    TempFolder served_;

private:
    QProcess process_;
    QString host_;
};

/// Gives the same answer whatever the path; 404 until it is told another.
class HttpServer : public LoopbackServer {
public:
    HttpServer() : LoopbackServer("http") { answer({}, 404); }

    QString url(const QString& path = {}) const { return "http://" + host() + path; }
    void answer(const QByteArray& body, int status = 200, int delay_milliseconds = 0);
    /// Each as "POST /path", its header lines, an empty line and its body.
    QStringList requests() const { return received(); }
};

/// A login goes to an FTP server only encrypted, so the server offers AUTH TLS unless told not to. While it runs, the
/// process trusts its certificate as one of the system's authorities, unless told not to.
class FtpServer : public LoopbackServer {
public:
    static constexpr const char* user = "user";
    static constexpr const char* password = "secret";

    enum class Kind { Encrypted, EncryptedUntrusted, Plain };

    explicit FtpServer(Kind kind = Kind::Encrypted);
    ~FtpServer();

    const TempFolder& root() const { return served_; }
    /// From now on every listing gives these names.
    void forge_listing(const QStringList& names) { folder_.write("listing", names.join("\r\n").toUtf8()); }

private:
    std::optional<QByteArray> trusted_before_;
};

/// Refuses mail for "nobody@...", and mail with an address header that names no address, as a strict server does.
/// With encryption it offers STARTTLS, and a login as "user" with "secret" only over it.
class SmtpServer : public LoopbackServer {
public:
    static constexpr const char* user = "user";
    static constexpr const char* password = "secret";

    explicit SmtpServer(bool encryption = false) : LoopbackServer(encryption ? "smtp-tls" : "smtp") {}

    /// Each as the lines sender, recipients, subject, body, and "name=content" for each attachment.
    QStringList messages() const { return received(); }
    /// Each message's From, To, Cc and Message-ID as a reader of mail decodes them, one a line as "From: value",
    /// then its header as it came, with every byte outside ASCII as U+FFFD.
    QStringList headers() const { return received("headers"); }
    /// Each message's lines that name its attachments, as they came.
    QStringList naming_lines() const { return received("naming"); }
};

}
