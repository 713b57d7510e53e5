/*
 * Runs a Python script as the server and exchanges files with it through a folder. The script's
 * first line of output completes the host's address, so the constructor waits for it.
 */
#include "support/loopback_server.h"

#include "support/python.h"
#include "support/time_limit.h"

#include <gtest/gtest.h>

namespace vorn {

LoopbackServer::LoopbackServer(const QString& kind) {
    qputenv("no_proxy", "127.0.0.1");
    start_python(process_, "loopback_servers.py", {kind, folder_.path(), served_.path()});
    while (!process_.canReadLine() && process_.waitForReadyRead(wait_limit())) {
    }
    EXPECT_TRUE(process_.canReadLine()) << "The server did not start.";
    host_ = "127.0.0.1:" + process_.readLine().trimmed();
}

LoopbackServer::~LoopbackServer() {
    process_.kill();
    process_.waitForFinished();
}

// Reads "received0", "received1" and so on, up to the first number without a file.
QStringList LoopbackServer::received(const QString& name) const {
    QStringList all;
    for (QString file; folder_.exists(file = name + QString::number(all.size()));)
        all << QString::fromUtf8(folder_.read(file));
    return all;
}

FtpServer::FtpServer(Kind kind) : LoopbackServer(kind == Kind::Plain ? "ftp" : "ftp-tls") {
    if (kind == Kind::Encrypted) {
        trusted_before_ = qgetenv("SSL_CERT_FILE");
        qputenv("SSL_CERT_FILE", authorities().toLocal8Bit());
    }
}

FtpServer::~FtpServer() {
    // An empty saved value stands for a variable that was not set; the other kinds saved nothing
    // and restore nothing.
    if (trusted_before_)
        trusted_before_->isEmpty() ? qunsetenv("SSL_CERT_FILE") : qputenv("SSL_CERT_FILE", *trusted_before_);
}

// Status 404 without delay or body is written as "404\n0\n".
void HttpServer::answer(const QByteArray& body, int status, int delay_milliseconds) {
    folder_.write("answer", QByteArray::number(status) + '\n' + QByteArray::number(delay_milliseconds) + '\n' + body);
}

}
