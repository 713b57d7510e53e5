/*
 * Builds one file of foreign payments from the payments, the values agreed with the bank and the
 * firm's name and address. multicash_foreign_file sums the amounts for the header and then has
 * message write a block for each payment, numbered from 1. Accounts go through ucet_cm, which
 * picks the form by the kind of value it is given. The whole text is encoded once at the end.
 */
#include "payments/formats/foreign_file.h"

#include "platform/base/code_page.h"
#include "platform/base/text.h"

namespace vorn {
namespace {

constexpr int account_digits = 16;
constexpr int line_width = 35;

/// Without Czech diacritics and in capitals.
QString plain_capitals(const QString& text) {
    return winnic(text).toUpper();
}

QString amount_text(const Decimal& amount) {
    return amount.rounded(2).to_text();
}

// A text in pl_vsymb wins over the invoice number; when it is blank, invoice 2024015 gives
// INV.:2024015 filled to 35 characters. message writes the result in two places.
QString remittance(const ForeignPayment& payment) {
    const QString text =
        is_blank(payment.pl_vsymb) ? "INV.:" + QString::number(payment.cisfa) : plain_capitals(payment.pl_vsymb);
    return pad_right(text, line_width);
}

QString message(const ForeignPayment& payment, int number, const ForeignExportValues& values,
                const ForeignPayer& payer) {
    const auto trimmed = [](const QString& text) { return plain_capitals(text.trimmed()); };
    // Lines without a tag can be told apart by their position alone, so an empty value still has
    // to take its line. An empty date likewise leaves six blanks before the currency.
    QStringList lines{
        "{1:F01" + zero_padded(values.n2_kodb, 4) + QString(7, u' ') + "0001" + zero_padded(number, 6) + "}" +
            "{2:I100" + payment.pl_swift.trimmed().toUpper() + "N1}" + "{4:",
        ":20:",
        ":32A:" + (payment.datum.is_empty() ? QString(6, u' ') : payment.datum.to_text("yyMMdd")) +
            payment.menafa.toUpper() + amount_text(payment.castka),
        ":50:" + trimmed(payer.nazev),
        ":52D:" + ucet_cm(values.n2_ucet),
        ucet_cm(values.n2_ucetp),
        pad_right(values.n2_mena, 3),
        pad_right(payment.pl_statk, 3) + " " + pad_right(payment.pl_zemep, 2) + " " + pad_right(payment.pl_zemeb, 2),
        ":57A:" + pad_right(payment.pl_swift, 11),
        ":57D:" + trimmed(payment.pl_ba1),
        trimmed(payment.pl_ba2),
        trimmed(payment.pl_adrb1),
        trimmed(payment.pl_adrb2),
        ":59:/" + ucet_cm(payment.pl_ucet),
        trimmed(payment.ad1fa),
        trimmed(payment.ulifa),
        trimmed(payment.obefa),
        ":70:" + remittance(payment),
        ":71A:" + trimmed(payment.pl_vylohy),
        ":72:" + pad_right(payment.pl_klic[0], 2) + " " + pad_right(payment.pl_klic[1], 2) + " " +
            pad_right(payment.pl_klic[2], 2) + " " + pad_right(payment.pl_klic[3], 2),
        pad_right(payment.pl_osoba, line_width),
        remittance(payment),
        "-}",
    };
    return lines.join("\r\n");
}

}

QString ucet_cm(const Value& account) {
    if (account.is_number())
        return zero_padded(account.to_int64(), account_digits);
    // A value that is neither number nor text still fills its place, with sixteen zeros.
    if (!account.is_text())
        return QString(account_digits, u'0');
    const QString text = account.to_text().trimmed();
    // The dash has to be tested before the length: 000019-0000123457 has 17 characters and would
    // otherwise be returned unchanged. A short 19-123457 becomes 0000190000123457.
    if (const auto dash = text.indexOf(u'-'); dash >= 0)
        return pad_left(text.left(dash), 6, u'0') + pad_left(text.mid(dash + 1, 10), 10, u'0');
    // An IBAN is written as it stands, whatever its length: padding a short one would corrupt it.
    const bool iban = text.size() >= 2 && text[0].isLetter() && text[1].isLetter();
    if (iban || text.size() > account_digits)
        return text;
    return pad_left(text, account_digits, u'0');
}

QByteArray multicash_foreign_file(const std::vector<ForeignPayment>& payments, const ForeignExportValues& values,
                                  const ForeignPayer& payer, const QString& file_name) {
    Decimal total;
    for (const ForeignPayment& payment : payments)
        total += payment.castka;
    const QString name = plain_capitals(values.n2_nazev.trimmed());
    QStringList header{
        ":01:" + name,
        ":02:" + amount_text(total),
        ":03:" + QString::number(payments.size()),
        ":04:" + values.n2_swift.trimmed(),
        ":05:" + pad_right(name, line_width),
        plain_capitals(payer.ulice.trimmed()).left(line_width),
        plain_capitals(payer.obec.trimmed()).left(line_width),
        ":06:" + file_name.toUpper(),
    };
    QStringList messages;
    int number = 0;
    for (const ForeignPayment& payment : payments)
        messages << message(payment, ++number, values, payer);
    // The messages have no line end of their own, so where two of them meet the text reads
    // -}${1:F01 without a break.
    QString text = "\r\n" + header.join("\r\n") + "\r\n" + messages.join("$");
    return encode(text);
}

}
