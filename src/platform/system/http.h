#pragma once

#include <QStringList>

#include <chrono>
#include <optional>

namespace vorn {

class Progress;

struct HttpRequest {
    /// With http:// or https://.
    QString url;
    /// With a body the request is a POST.
    std::optional<QByteArray> body;
    /// Such as "Content-Type: text/xml".
    QStringList headers;
    std::chrono::milliseconds time_limit = std::chrono::seconds(30);
};

struct HttpResponse {
    /// 0 when no complete answer came: no connection, the time limit, or the user cancelled.
    int status = 0;
    QByteArray body;
    /// Why there is no answer.
    QString error;

    bool is_ok() const { return status >= 200 && status < 300; }
};

/// Follows redirections. Given a progress window, the program stays alive meanwhile and the user may cancel.
HttpResponse http_send(const HttpRequest& request, Progress* progress = nullptr);
inline HttpResponse http_get(const QString& url, Progress* progress = nullptr) {
    return http_send({url}, progress);
}

}
