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

QString address_fault(const QString& list) {
    static const QRegularExpression control(R"([\x00-\x08\x0a-\x1f\x7f])");
    if (!list.contains(control))
        return {};
    return "Adresa \"" + QString(list).replace(control, " ").simplified() + "\" obsahuje konec řádku.";
}

bool hand_over_mail(const MailMessage& message) {
    if (!address_fault(message.addr_to).isEmpty() || !address_fault(message.addr_cc).isEmpty())
        return false;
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

SmtpOutcome send_by_smtp(const SmtpAccount& account, const MailMessage& message, Progress* progress) {
    if (!Transfer::is_host(account.server))
        return {SmtpResult::NoConnection, "Název serveru není platný."};
    for (const QString& list : {message.addr_to, message.addr_cc, account.sender})
        if (const QString fault = address_fault(list); !fault.isEmpty())
            return {SmtpResult::Refused, fault};
    const QStringList to = addresses_in(message.addr_to);
    const QStringList cc = addresses_in(message.addr_cc);
    const QString from = addresses_in(account.sender).value(0);

    Transfer transfer;
    transfer.begin("smtp://" + account.server.toUtf8(), "smtp");
    const bool logs_in = !account.user.isEmpty();
    transfer.secure(logs_in ? Tls::Required : Tls::WhenOffered, account.authorities);
    if (logs_in) {
        transfer.set(CURLOPT_USERNAME, account.user.toUtf8());
        transfer.set(CURLOPT_PASSWORD, account.password.toUtf8());
    }
    const Mime content = content_of(message, transfer.handle());
    if (!content)
        return {SmtpResult::Refused, "Příloha nejde přečíst."};
    if ((to + cc).isEmpty())
        return {SmtpResult::Refused, "Zpráva nemá adresáta."};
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
        return {};
    // A server that never took the message over a trusted connection was not reached.
    const bool reached = transfer.status() != 0 && transfer.result() != CURLE_PEER_FAILED_VERIFICATION &&
                         transfer.result() != CURLE_SSL_CONNECT_ERROR && transfer.result() != CURLE_USE_SSL_FAILED;
    return {reached ? SmtpResult::Refused : SmtpResult::NoConnection, transfer.error()};
}

}
