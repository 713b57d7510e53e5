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

/// One recipient or sender: the name shown for it, which may be empty, its address, and the text that gave it.
struct Mailbox {
    QString name;
    QString address;
    QString written;
};

/// An address as a server and a mail client both take it: a plain local part, an "@" and a host name, in ASCII. A
/// name outside ASCII would need an extension that not every server speaks, and what begins like an option or holds
/// a "?" could tell the mail client more than an address.
bool is_address(const QString& address) {
    constexpr int longest_local_part = 64;
    constexpr int longest_address = 254;
    static const QRegularExpression form(
        R"(\A(?!-)[A-Za-z0-9!#$%&'*+/=^_`{|}~-]+(\.[A-Za-z0-9!#$%&'*+/=^_`{|}~-]+)*)"
        R"(@[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?(\.[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?)*\z)");
    return address.size() <= longest_address && address.indexOf(u'@') <= longest_local_part && address.contains(form);
}

/// The pieces of a list between the commas and semicolons that stand outside quotes and angle brackets.
QStringList items_of(const QString& list) {
    QStringList items{QString()};
    bool quoted = false;
    bool in_angle = false;
    for (qsizetype at = 0; at < list.size(); ++at) {
        const QChar letter = list.at(at);
        if (quoted && letter == u'\\' && at + 1 < list.size())
            items.back() += QString(letter) + list.at(++at);
        else if ((letter == u',' || letter == u';') && !quoted && !in_angle)
            items << QString();
        else
            items.back() += letter;
        if (letter == u'"' && !in_angle)
            quoted = !quoted;
        else if (!quoted && (letter == u'<' || letter == u'>'))
            in_angle = letter == u'<';
    }
    return items;
}

/// The mailboxes of one piece of a list: `Name <address>`, `"Name, quoted" <address>` or `<address>`, or bare
/// addresses apart by spaces. What cannot be read so gives a mailbox without an address.
std::vector<Mailbox> mailboxes_of(const QString& item) {
    QStringList words;
    QString word;
    bool quoted = false;
    std::optional<QString> angled;
    bool is_broken = false;
    const auto end_word = [&] {
        if (!word.isEmpty())
            words << word;
        word.clear();
    };
    for (qsizetype at = 0; at < item.size(); ++at) {
        const QChar letter = item.at(at);
        if (quoted) {
            if (letter == u'\\' && at + 1 < item.size())
                word += item.at(++at);
            else if (letter == u'"')
                quoted = false;
            else
                word += letter;
        } else if (angled) {
            is_broken = is_broken || !letter.isSpace(); // Nothing follows the address of a mailbox.
        } else if (letter == u'"') {
            quoted = true;
        } else if (letter == u'<') {
            end_word();
            const qsizetype closing = item.indexOf(u'>', at);
            angled = item.mid(at + 1, (closing < 0 ? item.size() : closing) - at - 1).trimmed();
            is_broken = closing < 0 || angled->contains(u'<');
            at = closing < 0 ? item.size() : closing;
        } else if (letter.isSpace()) {
            end_word();
        } else {
            word += letter;
        }
    }
    end_word();
    if (quoted) // A quote that does not close.
        return {{{}, {}, item.trimmed()}};
    if (angled)
        return {{words.join(u' '), is_broken ? QString() : *angled, item.trimmed()}};
    std::vector<Mailbox> bare;
    for (const QString& address : std::as_const(words))
        bare.push_back({{}, address, address});
    return bare;
}

/// The mailboxes of a list, read as mail reads them; pieces left empty between separators are skipped.
std::vector<Mailbox> mailboxes_in(const QString& list) {
    std::vector<Mailbox> found;
    for (const QString& item : items_of(list))
        std::ranges::move(mailboxes_of(item), std::back_inserter(found));
    return found;
}

QStringList addresses_in(const QString& list) {
    QStringList addresses;
    for (const Mailbox& mailbox : mailboxes_in(list))
        addresses << mailbox.address;
    return addresses;
}

/// Header text outside ASCII, in encoded words short enough that each fits a folded line, and never a letter split
/// between two words.
QString encoded_words(const QString& text) {
    constexpr qsizetype bytes_a_word = 42; // In 56 letters of base64, so that a word fits after "Subject: ".
    QStringList words;
    QByteArray piece;
    const auto end_word = [&] {
        if (!piece.isEmpty())
            words << "=?UTF-8?B?" + piece.toBase64() + "?=";
        piece.clear();
    };
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype length = text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
        const QByteArray letter = text.mid(at, length).toUtf8();
        if (piece.size() + letter.size() > bytes_a_word)
            end_word();
        piece += letter;
        at += length;
    }
    end_word();
    return words.join(u' ');
}

/// A header line folded at its blanks, so that no line is longer than mail allows; a piece without a blank that is
/// longer still stays whole.
QString folded(const QString& line) {
    constexpr qsizetype longest_line = 78;
    const QStringList pieces = line.split(u' ');
    QString result = pieces.front();
    qsizetype length = result.size();
    for (const QString& piece : pieces.mid(1)) {
        const bool folds = !piece.isEmpty() && length + 1 + piece.size() > longest_line;
        result += folds ? "\r\n " : " ";
        length = (folds ? 1 : length + 1) + piece.size();
        result += piece;
    }
    return result;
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

/// The header that names an attachment by its escaped UTF-8 name. A name too long for one line of mail goes in
/// numbered parts on lines of their own, which readers of mail join again; no escape is split.
curl_slist* disposition_of(const QByteArray& escaped) {
    constexpr int longest_line = 78;
    const QByteArray start = "Content-Disposition: attachment; filename*=UTF-8''";
    if (start.size() + escaped.size() <= longest_line)
        return curl_slist_append(nullptr, start + escaped);
    curl_slist* headers = curl_slist_append(nullptr, "Content-Disposition: attachment;");
    for (qsizetype at = 0, number = 0; at < escaped.size(); ++number) {
        const QByteArray head = " filename*" + QByteArray::number(number) + "*=" + (number == 0 ? "UTF-8''" : "");
        qsizetype end = std::min(at + longest_line - head.size() - 1, escaped.size()); // and ";"
        if (const qsizetype escape = escaped.lastIndexOf('%', end - 1); end < escaped.size() && escape > end - 3)
            end = escape;
        const QByteArray line = head + escaped.mid(at, end - at) + (end < escaped.size() ? ";" : "");
        headers = curl_slist_append(headers, line.constData());
        at = end;
    }
    return headers;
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
        curl_mime_headers(part, disposition_of(QUrl::toPercentEncoding(name, "!#$&+^`|")), 1);
    }
    return mime;
}

}

QString address_fault(const QString& list) {
    static const QRegularExpression control(R"([\x00-\x08\x0a-\x1f\x7f])");
    if (list.contains(control))
        return "Adresa \"" + QString(list).replace(control, " ").simplified() + "\" obsahuje konec řádku.";
    for (const Mailbox& mailbox : mailboxes_in(list))
        if (!is_address(mailbox.address))
            return "Adresa \"" + mailbox.written + "\" není platná e-mailová adresa.";
    return {};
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
    headers << "Subject: " + encoded_words(message.subject);
    std::ranges::transform(headers, headers.begin(), folded);
    transfer.set_headers(headers);
    if (transfer.run(progress))
        return {};
    // A server that never took the message over a trusted connection was not reached.
    const bool reached = transfer.status() != 0 && transfer.result() != CURLE_PEER_FAILED_VERIFICATION &&
                         transfer.result() != CURLE_SSL_CONNECT_ERROR && transfer.result() != CURLE_USE_SSL_FAILED;
    return {reached ? SmtpResult::Refused : SmtpResult::NoConnection, transfer.error()};
}

}
