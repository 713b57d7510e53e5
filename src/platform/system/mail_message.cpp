#include "platform/system/mail_message.h"

#include "platform/system/programs.h"
#include "platform/system/transfer.h"

#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>

namespace vorn {
namespace {

QStringList addresses_in(const QString& list) {
    static const QRegularExpression separator(R"([\s,;]+)");
    // What begins like an option or a whole link could tell the mail client more than an address.
    static const QRegularExpression not_an_address("^-|[:?]");
    QStringList addresses = list.split(separator, Qt::SkipEmptyParts);
    addresses.removeIf([](const QString& address) { return address.contains(not_an_address); });
    return addresses;
}

/// Header text outside ASCII, in pieces short enough for every reader.
QString encoded_words(const QString& text) {
    constexpr int letters_a_word = 20;
    QStringList words;
    for (qsizetype start = 0; start < text.size(); start += letters_a_word)
        words << "=?UTF-8?B?" + text.mid(start, letters_a_word).toUtf8().toBase64() + "?=";
    return words.join(u' ');
}

using Mime = std::unique_ptr<curl_mime, decltype(&curl_mime_free)>;

/// Null when an attachment cannot be read.
Mime content_of(const MailMessage& message, CURL* handle) {
    Mime mime(curl_mime_init(handle), curl_mime_free);
    curl_mimepart* part = curl_mime_addpart(mime.get());
    curl_mime_data(part, message.text.toUtf8(), CURL_ZERO_TERMINATED);
    curl_mime_type(part, "text/plain; charset=utf-8");
    curl_mime_encoder(part, "base64");
    for (const QString& path : message.attachments) {
        part = curl_mime_addpart(mime.get());
        curl_mime_encoder(part, "base64");
        if (curl_mime_filedata(part, QFile::encodeName(path)) != CURLE_OK)
            return {nullptr, curl_mime_free};
    }
    return mime;
}

}

bool hand_over_mail(const MailMessage& message) {
    QStringList arguments{"--utf8"};
    for (const QString& address : addresses_in(message.addr_cc))
        arguments << "--cc" << address;
    if (!message.subject.isEmpty())
        arguments << "--subject" << message.subject;
    if (!message.text.isEmpty())
        arguments << "--body" << message.text;
    for (const QString& path : message.attachments) {
        if (!QFileInfo(path).isFile())
            return false;
        arguments << "--attach" << QFileInfo(path).absoluteFilePath();
    }
    return start_program({"xdg-email", arguments + addresses_in(message.addr_to)});
}

SmtpResult send_by_smtp(const QString& server, const QString& sender, const MailMessage& message, Progress* progress) {
    if (!Transfer::is_host(server))
        return SmtpResult::NoConnection;
    const QStringList to = addresses_in(message.addr_to);
    const QStringList cc = addresses_in(message.addr_cc);
    const QString from = addresses_in(sender).value(0);

    Transfer transfer;
    transfer.begin("smtp://" + server.toUtf8(), "smtp");
    const Mime content = content_of(message, transfer.handle());
    if (!content || (to + cc).isEmpty())
        return SmtpResult::Refused;
    curl_easy_setopt(transfer.handle(), CURLOPT_MIMEPOST, content.get());
    transfer.set(CURLOPT_MAIL_FROM, from.toUtf8());
    transfer.set(CURLOPT_MAIL_RCPT, to + cc);
    // A header without a value is not valid mail, and libcurl sends it as it is given.
    QStringList headers{"Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date), "From: " + from};
    if (!to.isEmpty())
        headers << "To: " + to.join(", ");
    if (!cc.isEmpty())
        headers << "Cc: " + cc.join(", ");
    transfer.set(CURLOPT_HTTPHEADER, headers << "Subject: " + encoded_words(message.subject));
    if (transfer.run(progress))
        return SmtpResult::Sent;
    return transfer.status() == 0 ? SmtpResult::NoConnection : SmtpResult::Refused;
}

}
