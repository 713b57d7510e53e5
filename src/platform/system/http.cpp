/*
 * Sends one HTTP request over a Transfer of its own and gathers the answer in memory, up to 64
 * MiB.
 */
#include "platform/system/http.h"

#include "platform/system/transfer.h"

namespace vorn {

HttpResponse http_send(const HttpRequest& request, Progress* progress) {
    constexpr qsizetype longest_answer = 64 << 20;
    constexpr long most_redirections = 5;

    Transfer transfer;
    transfer.begin(request.url.trimmed().toUtf8(), "http,https");
    transfer.set(CURLOPT_TIMEOUT_MS, request.time_limit.count());
    transfer.set(CURLOPT_FOLLOWLOCATION, 1);
    transfer.set(CURLOPT_MAXREDIRS, most_redirections);
    // Otherwise libcurl would repeat a POST as a GET after these redirections.
    transfer.set(CURLOPT_POSTREDIR, CURL_REDIR_POST_301 | CURL_REDIR_POST_302);
    transfer.set(CURLOPT_HTTPHEADER, request.headers + QStringList{"Expect:"});
    if (request.body) {
        // The size must come first: COPYPOSTFIELDS copies that many bytes, zero bytes included.
        transfer.set(CURLOPT_POSTFIELDSIZE, request.body->size());
        transfer.set(CURLOPT_COPYPOSTFIELDS, *request.body);
    }
    QByteArray body;
    transfer.receive_into([&](QByteArrayView bytes) { return body.append(bytes).size() <= longest_answer; });
    // Status stays 0 and any partial body is dropped.
    if (!transfer.run(progress))
        return {.error = transfer.error()};
    return {static_cast<int>(transfer.status()), body};
}

}
