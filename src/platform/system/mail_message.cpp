#include "platform/system/mail_message.h"

#include "platform/system/programs.h"
#include "platform/system/transfer.h"

#include <QDateTime>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QRegularExpression>
#include <QUrl>
#include <QUuid>

namespace vorn {
namespace {

/// One recipient or sender: the name shown for it, which may be empty, and its address.
struct Mailbox {
    QString name;
    QString address;
};

/// What begins like an option or a whole link could tell the mail client more than an address.
bool is_address(const QString& address) {
    static const QRegularExpression not_an_address("^-|[:?]");
    return !address.isEmpty() && !address.contains(not_an_address);
}

/// The mailboxes of a list, read as mail reads them: `Name <address>`, `"Name, quoted" <address>`, `<address>` and
/// bare addresses, separated by commas or semicolons; bare addresses may also stand apart by spaces alone.
std::vector<Mailbox> mailboxes_in(const QString& list) {
    std::vector<Mailbox> found;
    QStringList words; // Of the name that a following address in angle brackets takes, or bare addresses.
    QString word;
    bool quoted = false;
    const auto end_word = [&] {
        if (!word.isEmpty())
            words << word;
        word.clear();
    };
    const auto take = [&](Mailbox mailbox) {
        if (is_address(mailbox.address))
            found.push_back(std::move(mailbox));
    };
    const auto take_bare_words = [&] {
        end_word();
        for (const QString& address : std::as_const(words))
            take({{}, address});
        words.clear();
    };
    for (qsizetype at = 0; at < list.size(); ++at) {
        const QChar letter = list.at(at);
        if (quoted) {
            if (letter == u'\\' && at + 1 < list.size())
                word += list.at(++at);
            else if (letter == u'"')
                quoted = false;
            else
                word += letter;
        } else if (letter == u'"') {
            quoted = true;
        } else if (letter == u'<') {
            const qsizetype closing = list.indexOf(u'>', at);
            end_word();
            take({words.join(u' '), list.mid(at + 1, (closing < 0 ? list.size() : closing) - at - 1).trimmed()});
            words.clear();
            at = closing < 0 ? list.size() : closing;
        } else if (letter == u',' || letter == u';') {
            take_bare_words();
        } else if (letter.isSpace()) {
            end_word();
        } else {
            word += letter;
        }
    }
    take_bare_words();
    return found;
}

QStringList addresses_in(const QString& list) {
    QStringList addresses;
    for (const Mailbox& mailbox : mailboxes_in(list))
        addresses << mailbox.address;
    return addresses;
}

/// Header text outside ASCII, in pieces short enough for every reader.
QString encoded_words(const QString& text) {
    constexpr int letters_a_word = 20;
    QStringList words;
    for (qsizetype start = 0, length = 0; start < text.size(); start += length) {
        length = std::min<qsizetype>(letters_a_word, text.size() - start);
        if (text.at(start + length - 1).isHighSurrogate() && start + length < text.size())
            ++length; // A letter is never split between two words.
        words << "=?UTF-8?B?" + text.mid(start, length).toUtf8().toBase64() + "?=";
    }
    return words.join(u' ');
}

/// A mailbox as an address header holds it: a name outside ASCII in encoded words, one with mail's special signs in
/// quotes.
QString header_form(const Mailbox& mailbox) {
    if (mailbox.name.isEmpty())
        return mailbox.address;
    static const QRegularExpression plain_ascii(R"(\A[A-Za-z0-9!#$%&'*+/=?^_`{|}~ -]*\z)");
    static const QRegularExpression ascii(R"(\A[\x20-\x7e]*\z)");
    QString name = mailbox.name;
    if (!name.contains(ascii))
        name = encoded_words(name);
    else if (!name.contains(plain_ascii))
        name = '"' + name.replace(u'\\', "\\\\").replace(u'"', "\\\"") + '"';
    return name + " <" + mailbox.address + ">";
}

QString header_list(const std::vector<Mailbox>& mailboxes) {
    QStringList forms;
    for (const Mailbox& mailbox : mailboxes)
        forms << header_form(mailbox);
    return forms.join(", ");
}

/// Unique for every message, under the sender's own domain.
QString message_id(const QString& sender) {
    const QString domain = sender.section(u'@', 1).trimmed();
    return "<" + QUuid::createUuid().toString(QUuid::WithoutBraces) + "@" + (domain.isEmpty() ? "localhost" : domain) +
           ">";
}

using Mime = std::unique_ptr<curl_mime, decltype(&curl_mime_free)>;

/// Null when an attachment cannot be read.
Mime content_of(const MailMessage& message, CURL* handle) {
    Mime mime(curl_mime_init(handle), curl_mime_free);
    curl_mimepart* part = curl_mime_addpart(mime.get());
    curl_mime_data(part, message.text.toUtf8(), CURL_ZERO_TERMINATED);
    curl_mime_type(part, "text/plain; charset=utf-8");
    curl_mime_encoder(part, "base64");
    static const QRegularExpression ascii(R"(\A[\x20-\x7e]*\z)");
    for (const QString& path : message.attachments) {
        part = curl_mime_addpart(mime.get());
        curl_mime_encoder(part, "base64");
        if (curl_mime_filedata(part, QFile::encodeName(path)) != CURLE_OK)
            return {nullptr, curl_mime_free};
        const QString name = QFileInfo(path).fileName();
        if (name.contains(ascii))
            continue;
        // A name outside ASCII goes as its letters' UTF-8 bytes in the header's own escapes, which every reader of
        // mail decodes.
        curl_mime_filename(part, nullptr);
        curl_mime_type(part, QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension).name().toUtf8());
        curl_slist* headers = curl_slist_append(nullptr, "Content-Disposition: attachment; filename*=UTF-8''" +
                                                             QUrl::toPercentEncoding(name, "!#$&+^`|"));
        curl_mime_headers(part, headers, 1);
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
    const std::vector<Mailbox> to = mailboxes_in(message.addr_to);
    const std::vector<Mailbox> cc = mailboxes_in(message.addr_cc);
    const std::vector<Mailbox> senders = mailboxes_in(account.sender);
    const Mailbox from = senders.empty() ? Mailbox() : senders.front();
    const QStringList recipients = addresses_in(message.addr_to) + addresses_in(message.addr_cc);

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
    if (recipients.isEmpty())
        return {SmtpResult::Refused, "Zpráva nemá adresáta."};
    curl_easy_setopt(transfer.handle(), CURLOPT_MIMEPOST, content.get());
    transfer.set(CURLOPT_MAIL_FROM, from.address.toUtf8());
    transfer.set(CURLOPT_MAIL_RCPT, recipients);
    // A header without a value is not valid mail, and libcurl sends it as it is given.
    QStringList headers{"Date: " + QDateTime::currentDateTime().toString(Qt::RFC2822Date), "From: " + header_form(from),
                        "Message-ID: " + message_id(from.address)};
    if (!to.empty())
        headers << "To: " + header_list(to);
    if (!cc.empty())
        headers << "Cc: " + header_list(cc);
    transfer.set(CURLOPT_HTTPHEADER, headers << "Subject: " + encoded_words(message.subject));
    if (transfer.run(progress))
        return {};
    // A server that never took the message over a trusted connection was not reached.
    const bool reached = transfer.status() != 0 && transfer.result() != CURLE_PEER_FAILED_VERIFICATION &&
                         transfer.result() != CURLE_SSL_CONNECT_ERROR && transfer.result() != CURLE_USE_SSL_FAILED;
    return {reached ? SmtpResult::Refused : SmtpResult::NoConnection, transfer.error()};
}

}
