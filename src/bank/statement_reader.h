#pragma once

#include "platform/base/date.h"
#include "platform/base/decimal.h"
#include "platform/base/error.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace vorn::bank {

/// One row that a statement reader writes: the header of one statement of an account, or one movement. A field that
/// a format does not give keeps its blank value.
struct StatementRow {
    bool hlavicka = false;
    Decimal pocatek;
    Decimal konec;
    QString menauctu;
    QString kl_nazev;
    qint64 kl_predc = 0;
    qint64 kl_nucet = 0;
    int kl_banka = 0;
    QString kl_ucet;
    int c_vypisu = 0;
    Date d_vypisu;
    qint64 ps_predc = 0;
    qint64 ps_nucet = 0;
    int ps_banka = 0;
    QString ps_ucet;
    /// Empty for the currency of the account.
    QString mena;
    /// Positive for money received; a reversal's sign is already in it.
    Decimal castka;
    bool storno = false;
    qint64 vs = 0;
    int ks = 0;
    qint64 ss = 0;
    QString text1;
    QString text2;
};

/// One movement of the import list, as stored later in the bank book.
struct ImportItem {
    int obdpl = 0;
    /// The statement's number, not yet multiplied by the items per statement.
    int cvupl = 0;
    qint64 cispl = 0;
    /// In the currency of the row.
    Decimal caspl;
    Date datpl;
    QString adrpl;
    QString uctpl;
    qint64 spepl = 0;
    int anupl = 0;
    int strpl = 0;
    QString banpl;
    int konpl = 0;
    bool cizmpl = false;
    QString menapl;
    Decimal kurspl;
    /// The currency whose rate `kurspl` is: the account's, or the row's own where the reader asked that one.
    QString kurs_meny;
    bool vyber = false;
};

/// One statement met in a file: its account, date and balances.
struct ImportHeader {
    Date datuc;
    QString druuc;
    QString nazuc;
    int uctuc = 0;
    Decimal szustuc;
    Decimal nzustuc;
};

/// One of the firm's bank accounts, as the readers that match accounts themselves need it.
struct OwnAccount {
    QString code;
    QString name;
    int account = 0;
    int centre = 0;
};

/// What a reader must ask while it reads. Each may be left empty where the format does not ask it.
struct ReaderQuestions {
    /// The firm keeps its account numbers without a dash before the last three digits.
    bool konv_uctb = false;
    /// A partner's name by one of its bank accounts, or empty.
    std::function<QString(const QString& counter_account)> partner_name;
    /// An information box that the user confirms.
    std::function<void(const QString& text)> inform;
    /// A passing note of how far the reading has got.
    std::function<void(const QString& text)> note;
    /// The firm's account of that prefix and number, for the readers that leave out other accounts themselves.
    std::function<std::optional<OwnAccount>(qint64 prefix, qint64 number)> own_account;
    /// The rate of a currency in the currency list, when it is listed.
    std::function<std::optional<Decimal>(const QString& currency)> listed_rate;
    /// The rate that the user confirms for a currency and a date, proposed as given.
    std::function<Decimal(const QString& currency, const Date& date, const Decimal& proposal)> rate;
    /// The windows-1250 code of a two-byte UTF-8 form, from the shipped conversion table.
    std::function<std::optional<int>(int first, int second)> table_character;
    /// True once the user wants the reading abandoned; the rows read so far stay.
    std::function<bool()> cancelled;
};

/// What a reader made of a file. Most formats give `rows`; the few that match the firm's accounts themselves give
/// `items` and `headers` directly.
struct ReadStatement {
    std::vector<StatementRow> rows;
    std::vector<ImportItem> items;
    std::vector<ImportHeader> headers;
    /// The format matched accounts itself and filled `items`.
    bool direct = false;
};

/// A file that cannot be read as its format; the message names it and its line.
class StatementError : public FileError {
public:
    StatementError(const QString& path, int line, const QString& reason)
        : FileError(path, line > 0 ? QString("řádek %1: %2").arg(line).arg(reason) : reason), line_(line) {}

    int line() const { return line_; }

private:
    int line_;
};

inline constexpr int first_format = 1;
inline constexpr int last_format = 19;

/// The caption of a format, "" for a number outside 1 to 19.
QString format_caption(int format);
/// The file masks that the file choice offers for a format.
QStringList format_masks(int format);
/// Whether the format matches the firm's accounts itself.
bool is_direct_format(int format);
/// Whether the format's descriptions are converted from UTF-8 by the shipped table.
bool converts_by_table(int format);

/// Reads the bytes of a statement file in one of the formats. `file` names it in messages. Throws StatementError.
ReadStatement read_statement(int format, const QByteArray& bytes, const QString& file, const ReaderQuestions& ask);

// The conversions of UTF-8 text that two formats need. Both pass through whatever Czech text does not need.
/// By the built-in list of the thirty Czech letters with diacritics.
QByteArray utf8_1250(const QByteArray& text);
/// By the shipped table, on the text trimmed of blanks.
QByteArray utf8_1250_by_table(const QByteArray& text, const std::function<std::optional<int>(int, int)>& table);
/// The rows of the shipped conversion table: the two bytes of a UTF-8 form and the windows-1250 code of its character.
std::vector<std::array<int, 3>> conversion_table();

}
