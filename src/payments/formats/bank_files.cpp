/*
 * Turns a list of crown payments into the bytes of five bank formats, one function for each. Payee
 * accounts go through rozloz_ucet, whose predcis, ucet and banka are then written at the widths
 * the format wants. The text is gathered as Unicode, in four of the formats through Lines, and
 * passes through encode once at the end. The functions share no state and have no way to report an
 * error, so a payment that must not go out has to be held back by the caller.
 */
#include "payments/formats/bank_files.h"

#include "platform/base/code_page.h"
#include "platform/base/text.h"
#include "vat/bank_account.h"

#include <map>

namespace vorn {
namespace {

constexpr const char* line_end = "\r\n";
constexpr char end_of_file = 26;
constexpr int abo_group_size = 15;
constexpr int best_record = 351;
constexpr int savings_bank_record = 255;

// Rounds after multiplying and before the conversion: 12.344 crowns become 1234.4 and then 1234.
// Totals are summed from these integers, so they agree with the amounts written in the records.
qint64 hellers(const Decimal& crowns) {
    return (crowns * 100).rounded().to_int64();
}

/// The account without leading zeros, and its prefix before a dash when it has one.
QString abo_account(const BankAccount& account) {
    return (account.predcis != 0 ? QString::number(account.predcis) + "-" : QString()) + QString::number(account.ucet);
}

/// The lines of one file, each closed by CR LF.
class Lines {
public:
    // Closes every piece separately, so file << a << b gives two lines, not one.
    Lines& operator<<(const QString& line) {
        text_ += line + line_end;
        return *this;
    }
    QString text() const { return text_; }

private:
    QString text_;
};

// An empty date still takes its full width in blanks, which keeps the fields after it in their
// columns.
QString digits_or_blanks(Date date, const QString& pattern, int width) {
    return pad_right(date.is_empty() ? QString() : date.to_text(pattern), width);
}

}

QByteArray abo_file(const std::vector<CrownPayment>& payments, const QString& payer_account, int accounting_file,
                    bool av_text, Date created) {
    const BankAccount payer = rozloz_ucet(payer_account);
    Lines file;
    file << "UHL1" + created.to_text("ddMMyy") + QString(30, u' ') + "000" + "999" + "000000" + "000000";
    file << "1 1501 " + zero_padded(accounting_file, 3) + "000" + " " + zero_padded(payer.banka, 4);

    // The map supplies the ascending dates, and payments of one date keep the order they came in.
    // It holds pointers into payments, which therefore must not change while the file is built.
    std::map<Date, std::vector<const CrownPayment*>> by_date;
    for (const CrownPayment& payment : payments)
        by_date[payment.datum].push_back(&payment);
    for (const auto& [date, of_date] : by_date) {
        // Thirty-two payments of one date make groups of 15, 15 and 2; min stops the last one at
        // the end of the list.
        for (std::size_t first = 0; first < of_date.size(); first += abo_group_size) {
            const auto last = std::min(of_date.size(), first + abo_group_size);
            qint64 total = 0;
            // The items wait here because the group's opening line carries their total and has to
            // be written before them.
            QStringList items;
            for (auto index = first; index < last; ++index) {
                const CrownPayment& payment = *of_date[index];
                const BankAccount payee = rozloz_ucet(payment.ucet);
                total += hellers(payment.castka);
                // Bank code and constant symbol stand together without a blank: bank 100 and
                // symbol 308 give 01000308.
                items << abo_account(payee) + " " + QString::number(hellers(payment.castka)) + " " +
                             QString::number(payment.vs) + " " + zero_padded(payee.banka, 4) +
                             zero_padded(payment.ks, 4) + " " + QString::number(payment.ss) +
                             (av_text ? " AV:" + pad_right(payment.popis1.trimmed(), 33) : QString(" "));
            }
            file << "2 " + abo_account(payer) + " " + QString::number(total) + " " + date.to_text("ddMMyy");
            for (const QString& item : items)
                file << item;
            file << "3 +";
        }
    }
    file << "5 +";
    return encode(file.text());
}

QByteArray best_file(const std::vector<CrownPayment>& payments, const QString& payer_account, Date created) {
    const BankAccount payer = rozloz_ucet(payer_account);
    const QString today = created.to_text("yyMMdd");
    Lines file;
    file << pad_right("HI" + QString(9, u' ') + today, best_record);
    qint64 total = 0;
    int sequence = 0;
    for (const CrownPayment& payment : payments) {
        const BankAccount payee = rozloz_ucet(payment.ucet);
        total += hellers(payment.castka);
        const QString symbols = zero_padded(payment.vs, 10) + zero_padded(payment.ss, 10);
        // The pieces add up to exactly 351 characters when the creation date takes eight digits.
        // This record is not padded to best_record as the header and trailer are, so a change in
        // one width has to be made up in another. The number is raised before use, so the first
        // record is 00001.
        file << "01" + zero_padded(++sequence, 5) + created.to_digits() +
                    digits_or_blanks(payment.datum, "yyyyMMdd", 8) + "CZK" + zero_padded(hellers(payment.castka), 15) +
                    "0" + "000" + "0" + zero_padded(payment.ks, 10) + QString(140 + 3, u' ') +
                    zero_padded(payer.banka, 4) + zero_padded(payer.predcis, 6) + zero_padded(payer.ucet, 10) +
                    symbols + pad_right(payment.popis1.trimmed() + payment.popis2.trimmed(), 30) + QString(3, u' ') +
                    zero_padded(payee.banka, 4) + zero_padded(payee.predcis, 6) + zero_padded(payee.ucet, 10) +
                    symbols + QString(30 + 9, u' ');
    }
    // By now sequence equals the number of payment records; with no payments it is zero and the
    // trailer is still written.
    file << pad_right("TI" + QString(9, u' ') + today + zero_padded(sequence, 6) + zero_padded(total, 18), best_record);
    return encode(file.text());
}

QByteArray citidirect_file(const std::vector<CrownPayment>& payments, const QString& payer_account) {
    const BankAccount payer = rozloz_ucet(payer_account);
    Lines file;
    for (const CrownPayment& payment : payments) {
        const BankAccount payee = rozloz_ucet(payment.ucet);
        // Name and value become two lines of their own: tag 15 writes 15 and, on the next line,
        // PRIKAZ.
        const auto tag = [&file](const char* name, const QString& value) { file << name << value; };
        tag("0", "CZK");
        tag("1", payment.castka.rounded(2).to_string());
        tag("2", payment.datum.to_text("dd/MM/yy"));
        tag("3", QString::number(payment.vs));
        tag("4", QString::number(payer.ucet));
        // Zero is taken as no symbol, and the tag is then left out together with its value. Tag 3
        // above is written even for a zero variable symbol.
        if (payment.ss != 0)
            tag("6", QString::number(payment.ss));
        if (payment.vs != 0)
            tag("7", QString::number(payment.vs));
        tag("10", zero_padded(payee.banka, 4));
        tag("11", QString::number(payee.ucet));
        if (payee.predcis != 0)
            tag("12", QString::number(payee.predcis));
        if (payment.ss != 0)
            tag("13", QString::number(payment.ss));
        if (payment.vs != 0)
            tag("14", QString::number(payment.vs));
        tag("15", "PRIKAZ");
        tag("16", "11");
        tag("17", QString::number(payment.ks));
        file << "-1";
    }
    // The closing byte is added after encode, so it does not pass through the code page
    // conversion.
    return encode(file.text()) + end_of_file;
}

QString savings_bank_account(const QString& account) {
    const BankAccount parts = rozloz_ucet(account);
    // Prefix 19, number 123457 and bank 100 give 00001900001234570100, twenty digits without a
    // separator.
    return zero_padded(parts.predcis, 6) + zero_padded(parts.ucet, 10) + zero_padded(parts.banka, 4);
}

QByteArray savings_bank_file(const std::vector<CrownPayment>& payments, const QString& payer_account,
                             Date working_date) {
    QString file = " Soubor pro CS-HB / vytvoreno Tarvenix s.r.o. RUZIz dne " + working_date.to_text() + line_end;
    QStringList records;
    for (const CrownPayment& payment : payments) {
        const QString record = pad_right(payer_account, 16) + savings_bank_account(payment.ucet) +
                               pad_left(payment.castka.rounded(2).to_text(), 14) +
                               pad_left(QString::number(payment.vs), 10) + pad_left(QString::number(payment.ks), 4) +
                               pad_left(QString::number(payment.ss), 10) + "CK " + pad_right(payment.popis1, 30) +
                               QString(10, u' ');
        records << record.left(savings_bank_record);
    }
    // join puts CR LF between the records but not after the last, so the closing byte follows
    // directly on the last record.
    file += records.join(line_end);
    return encode(file) + end_of_file;
}

QByteArray multicash_file(const std::vector<CrownPayment>& payments, const QString& payer_account,
                          const QString& payer_short_name) {
    const BankAccount payer = rozloz_ucet(payer_account);
    Lines file;
    for (const CrownPayment& payment : payments) {
        const BankAccount payee = rozloz_ucet(payment.ucet);
        file << "HD:11 " + digits_or_blanks(payment.datum, "yyMMdd", 6) + " " + zero_padded(payer.banka, 4) + " 1 " +
                    zero_padded(payee.banka, 4);
        file << "KC:" + QString::number(hellers(payment.castka)) + " 000000 CZK";
        file << "UD:" + (payer.predcis != 0 ? QString::number(payer.predcis) : QString()) + " " +
                    zero_padded(payer.ucet, 10);
        file << "DI:" + payer_short_name;
        file << "UK:" + (payee.predcis != 0 ? QString::number(payee.predcis) : QString()) + " " +
                    QString::number(payee.ucet);
        // Without a specific symbol the line is still written, with nothing after its tag, which
        // keeps the payment at nine lines.
        file << "AK:" + (payment.ss != 0 ? QString::number(payment.ss) : QString());
        file << "KI:" + pad_right(winnic(payment.popis1).toUpper(), 20);
        file << "EC:" + zero_padded(payment.ks, 4);
        file << "ZK:" + QString::number(payment.vs);
    }
    return encode(file.text());
}

}
