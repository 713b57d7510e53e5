#pragma once

#include "bank/statement_reader.h"

#include <QList>

// The pieces of reading that several statement formats share. Positions in a line count from 1, as the banks'
// descriptions of their formats do; a position beyond the line's end reads as nothing.
namespace vorn::bank::parsing {

using Lines = QList<QByteArray>;

/// Breaks at CR LF, CR or LF; a break at the very end gives no empty last line. Lines are not trimmed.
Lines split_lines(const QByteArray& bytes);
/// The characters from position `first` to `last`, both included.
QByteArray at(const QByteArray& line, int first, int last);
/// From position `first` to the end of the line.
QByteArray from(const QByteArray& line, int first);
/// Without blanks at either end (tabs and line breaks stay).
QByteArray trimmed(QByteArrayView text);
bool starts_with(const QByteArray& line, const char* mark);

/// Leading blanks, a sign, digits and one decimal comma; reading stops at any other character. No digits give 0.
Decimal number(QByteArrayView text);
/// The same, after trimming, turning points into commas and dropping every blank.
Decimal val(QByteArrayView text);
/// The whole part of `number`.
qint64 whole(QByteArrayView text);
/// Hellers: the whole number divided by 100.
Decimal hellers(QByteArrayView text);

/// Empty when the parts are no digits or make no day.
Date make_date(QByteArrayView day, QByteArrayView month, QByteArrayView year);
/// "31.01.2014", read as it stands.
Date dmy(QByteArrayView text);
/// "20140131", or ten characters with any separators at 5 and 8.
Date rrrrmmdd(QByteArrayView text);
/// "310114" (year 20..) or "31012014".
Date ddmmrr(QByteArrayView text);
/// The day of the year, 1 for 1 January; 0 for the empty date.
int day_of_year(const Date& date);

/// The double-quoted texts of a line, in order.
Lines csv(const QByteArray& line);
/// Up to 50 fields at the separator; a field that begins with a double quote runs to the next one.
Lines txt(const QByteArray& line, char separator = ',');
/// The field of that number, counted from 1; empty where the line has fewer.
QByteArray field(const Lines& fields, int number);

QByteArray vrat_tag(const QByteArray& text, const QByteArray& first, const QByteArray& second, int occurrence);
QByteArray vrat_1tag(const QByteArray& text, const QByteArray& name);
/// A field of text separated by the character of code 4.
QByteArray tab_string(const QByteArray& text, int number);
/// The text with a hyphen before its last ten characters.
QByteArray rf_xuct(const QByteArray& text);
/// The four-digit code of a bank's abbreviation, or the abbreviation itself.
QByteArray zkr_bank(const QByteArray& abbreviation);
/// The text after a key up to the next tilde.
QByteArray ob_xsubst(const QByteArray& text, const QByteArray& key);
/// The text after a mark up to the next "?".
QByteArray xsubst(const QByteArray& text, const QByteArray& mark);
/// Without leading blanks, zeros and hyphens.
QByteArray xucet(const QByteArray& text);

/// An account as prefix, number and bank code.
struct Account {
    qint64 prefix = 0;
    qint64 number = 0;
    int bank = 0;
};

/// An account written as 16 digits in the internal order of some banks.
Account int_format(QByteArrayView digits);
/// From "prefix-number/bank", or from plain digits.
Account ucet_tx(QByteArrayView text);
/// The account as text; empty when prefix and number are both 0. `konv_uctb` leaves the number whole.
QString ucet(const Account& account, bool konv_uctb);

/// windows-1250 bytes as text.
QString text(QByteArrayView bytes);

/// Where a reader writes, with the line it is on for the messages.
struct Context {
    explicit Context(const ReaderQuestions& questions) : ask(questions) {}

    /// Cuts texts to their fields; a number too wide for its field is a damaged file.
    void add(StatementRow row);
    void add(ImportItem item);

    const ReaderQuestions& ask;
    int line = 0;
    ReadStatement out;
};

// The readers, one for each format or family.
void read_gpc(Context& context, const Lines& lines, int format);
void read_fixed_line(Context& context, const Lines& lines, int format);
void read_best(Context& context, const Lines& lines);
void read_cs_csv(Context& context, const Lines& lines);
void read_dsk(Context& context, const Lines& lines);
void read_xml(Context& context, const QByteArray& bytes);
void read_ppl(Context& context, const Lines& lines);
void read_posta(Context& context, const Lines& lines);
void read_oberbank(Context& context, const Lines& lines);
void read_era(Context& context, const Lines& lines);
void read_multicash(Context& context, const Lines& lines, int format);
void read_citibank(Context& context, const Lines& lines);

}
