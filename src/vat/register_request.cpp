/*
 * Sends XML requests to a register and stores texts in files, logging failures through kh.chyba
 * instead of passing them on.
 */
#include "vat/register_request.h"

#include "frame/kh.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/system/http.h"

namespace vorn {

QString register_address(QString host, const QString& path) {
    host = host.trimmed();
    // One closing slash is dropped, so "host/" and "host" with "/path" both give "host/path". The
    // path must bring its own leading slash.
    return (host.endsWith(u'/') ? host.chopped(1) : host) + path;
}

std::optional<QByteArray> ask_register(Kh& kh, const QString& address, const QString& request,
                                       const QString& soap_action) {
    HttpRequest post{address, request.toUtf8(), {"Content-Type: text/xml; charset=utf-8"}};
    if (!soap_action.isEmpty())
        post.headers << "SOAPAction: " + soap_action;
    const auto progress = kh.prompts().progress(kh.tx("Moment prosím"), 0, Cancel::Offered);
    const HttpResponse response = http_send(post, progress.get());
    // Status 0 means that no HTTP answer came. Others, such as 500, still return the body, since
    // SOAP sends its faults that way.
    if (response.status != 0)
        return response.body;
    kh.chyba(0, address + ": " + response.error, "ask_register");
    return std::nullopt;
}

void keep_register_file(Kh& kh, const QString& path, const QByteArray& content) {
    try {
        kh.paths().make_folder(folder_of(path));
        write_file(kh.paths().resolve(path), content);
    } catch (const FileError& failure) {
        kh.chyba(0, failure.message(), "keep_register_file");
    }
}

}
