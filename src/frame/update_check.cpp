/*
 * Asks the web server named in the settings for this program's version description and keeps
 * whatever answer came as a file. The text is handed back only when it holds the tag with this
 * program's code, since a server can also answer with some other page.
 */
#include "frame/update_check.h"

#include "frame/kh.h"
#include "platform/base/files.h"
#include "platform/system/http.h"

#include <QStringDecoder>

namespace vorn {
namespace {

HttpResponse fetch(const Kh& kh) {
    QString server = kh.settings().maker_web.trimmed();
    if (server.isEmpty())
        return {};
    if (!server.contains("://"))
        server.prepend("http://");
    if (server.endsWith(u'/'))
        server.chop(1);
    const auto progress = kh.prompts().progress("Zjišťuji dostupnou verzi programu", 0, Cancel::Offered);
    return http_get(server + "/aktualizace/" + QString(program_code).toLower() + ".id", progress.get());
}

QString text_of(const QByteArray& body) {
    // Strict UTF-8 is tried first, because accented text in a single-byte code page rarely passes
    // as valid UTF-8; `decode` gets the raw bytes when it fails.
    QStringDecoder from_utf8(QStringDecoder::Utf8);
    const QString text = from_utf8(body);
    return from_utf8.hasError() ? decode(body) : text;
}

}

std::optional<QString> stahni_www(Kh& kh) {
    const QString code = program_code;
    const HttpResponse response = fetch(kh);
    if (response.status != 0)
        write_file(kh.paths().resolve(code + ".id"), response.body);
    if (const QString description = text_of(response.body); description.contains("<PROGRAM>" + code))
        return description;
    kh.stop("Nepodařilo se stáhnout informace k programu " + code + ".\nOvěřte připojení k internetu.");
    return std::nullopt;
}

}
