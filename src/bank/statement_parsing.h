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
/// A field that holds an amount alone, read as `val`: an optional sign, digits with blanks between the thousands and
/// one decimal point or comma. An empty field reads as 0; any other text is refused, naming `what`.
Decimal amount(QByteArrayView text, const char* what);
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

/// One line of a format of fixed positions, checked as it is read: a line that does not reach the last number its
/// record holds, or runs past the record's width, is refused, and so is a field that does not hold what its position
/// means. A file saved in UTF-8, which shifts every position behind a letter with a diacritic, is refused too.
class Record {
public:
    /// `longest` 0 where the format fixes no width.
    Record(const QByteArray& line, int shortest, int longest = 0);

    const QByteArray& line() const { return line_; }
    QByteArray at(int first, int last) const { return parsing::at(line_, first, last); }
    char at(int position) const { return position <= line_.size() ? line_[position - 1] : '\0'; }
    /// Digits, with blanks around them; blanks alone give empty text.
    QByteArray digits(int first, int last, const char* what) const;
    /// The value of `digits`: blanks alone read as 0.
    qint64 whole(int first, int last, const char* what) const;
    /// Digits alone: an amount in hellers.
    Decimal hellers(int first, int last, const char* what) const;
    /// An amount of `val`: an optional sign, digits with blanks between the thousands, one point or comma.
    Decimal val(int first, int last, const char* what) const;
    /// A date as `read` makes it; blanks or zeros give the empty date.
    Date date(Date (*read)(QByteArrayView), int first, int last) const;
    /// A one-character code of those allowed.
    char code(int position, const char* allowed, const char* what) const;

    /// The message of a field that does not hold what it should.
    [[noreturn]] void refuse(int first, int last, const char* what) const;

private:
    const QByteArray& line_;
};

/// Whether the bytes hold the UTF-8 form of a letter with a diacritic or of a typographic mark.
bool looks_like_utf8(QByteArrayView bytes);

/// windows-1250 bytes as text.
QString text(QByteArrayView bytes);

/// What a format states of each of its statements, which what is read of the statement must make. A format declares
/// it once, in its row; the one check of the figures compares it for every reader.
struct Stated {
    /// Where the statement's balances stand.
    enum class Balances {
        /// The format states none.
        none,
        /// Every header states both: each header row, or header of the import list, brings them.
        in_header,
        /// A statement may state them; where it does, its reader hands them to the check.
        where_given,
        /// The tagged records state them, and the reading of those records checks them.
        in_records,
    };

    /// The record that opens a statement, as a message names it; a movement that none precedes is refused. None
    /// where the format has no such record.
    const char* header = nullptr;
    Balances balances = Balances::none;
    /// The header may state each side's turnover, which the movements must make as well.
    bool turnovers = false;
    /// What a message calls the statement: "výpisu", or "účtu" where a record of an account opens it.
    const char* called = "výpisu";
};

/// What one statement says of itself.
struct StatementFigures {
    /// The line of its header, where its figures are told.
    int line = 0;
    /// What a message names it by behind its kind: " č. 5", " č. 5 účtu 2700/0123456789", or nothing.
    QString name;
    std::optional<Decimal> opening;
    std::optional<Decimal> closing;
    std::optional<Decimal> debit_turnover;
    std::optional<Decimal> credit_turnover;
};

/// The one check of what a file states of itself: each statement's header opens it, with what it states, and every
/// movement is counted into the statement that it follows. A statement is compared when the next one opens and at
/// the end of the file, and a file in which nothing at all was found is refused.
class FigureCheck {
public:
    explicit FigureCheck(const Stated& stated) : stated_(stated) {}

    const Stated& stated() const { return stated_; }
    /// A header: the statement before it is compared, and this one opens.
    void open(int& line, StatementFigures figures);
    /// The statement open now, for a reader that learns more of its figures after its header.
    StatementFigures& current();
    /// A movement, signed as it moves the balance; refused where the format requires a header and none preceded it.
    /// In the turnovers a reversal counts against its own side, or on the other one, as banks differ in it.
    void movement(const Decimal& amount, bool storno = false);
    /// Compares the open statement now, where its closing balance ends it.
    void close(int& line);
    /// The end of the file: the last statement is compared, and a file in which nothing was found is refused.
    void finish(int& line, const QString& format_caption);

private:
    void compare(int& line) const;

    const Stated& stated_;
    std::optional<StatementFigures> open_;
    Decimal debits_;
    Decimal credits_;
    Decimal reversed_debits_;
    Decimal reversed_credits_;
    bool met_ = false;
};

/// A date that a field states: blanks give the empty date where `may_be_empty`, anything else must make a day, or
/// the file is refused naming the field.
Date stated_date(Date (*read)(QByteArrayView), QByteArrayView text, const char* what, bool may_be_empty = true);
/// A number that a field states: blanks give 0, anything else must be digits.
qint64 stated_number(QByteArrayView text, const char* what);

/// Where a reader writes, with the line it is on for the messages.
struct Context {
    explicit Context(const ReaderQuestions& questions, const Stated& stated = no_figures())
        : ask(questions), figures(stated) {}

    /// Cuts texts to their fields; a number too wide for its field is a damaged file. A header row opens its
    /// statement in the check of the figures, and a movement is counted into it.
    void add(StatementRow row);
    void add(ImportItem item);
    /// A header of the import list from a format that matches accounts itself; it opens its statement as a header
    /// row does.
    void add(ImportHeader header, int number = 0);

    static const Stated& no_figures() {
        static const Stated none;
        return none;
    }

    const ReaderQuestions& ask;
    int line = 0;
    ReadStatement out;
    FigureCheck figures;
};

/// What the GPC statements of the three banks write differently.
struct GpcLayout {
    int own_bank = 0;
    /// The accounts stand as 16 digits in the bank's internal order, and the header carries the account's text.
    bool internal_order = false;
    /// Each movement carries its own date; otherwise it takes the statement's.
    bool movement_dates = false;
};

/// The record of a statement's number in MT940.
inline constexpr const char* statement_number_tag = ":28C:";

/// What the MultiCash statements of the three banks write differently.
struct MultiCashLayout {
    /// The record of the statement number, and where its number stands; ":28C:" takes ":28:" too.
    const char* statement_tag = statement_number_tag;
    int statement_from = 6;
    /// The statement number counts only while the statement's account is one of the firm's.
    bool number_needs_account = false;
    /// The information follows in ČSOB's layout: partner and description on one line, the symbols on the next.
    bool csob_information = false;
    /// The opening and closing balances are kept, and the file gives one statement header.
    bool balances = false;
    /// A description missing from its subfield is looked for after "999", and descriptions are UTF-8.
    bool unicredit_description = false;
};

struct Input {
    const QByteArray& bytes;
    Lines lines;

    /// No line break ends the file, so its last line may have been cut anywhere: it counts only where it is whole.
    bool open_end() const { return !bytes.isEmpty() && bytes.back() != '\n' && bytes.back() != '\r'; }
    /// Whether the line of that index is the last one, open at its end.
    bool open_at(qsizetype index) const { return open_end() && index == lines.size() - 1; }
};

/// The message of a line that ends the file without a line break and lacks fields that its kind has: it was cut.
[[noreturn]] void refuse_cut_line(qsizetype fields, qsizetype needed);

/// The message of a file whose figures do not add up: the movements read of it do not make what it states of itself,
/// so it was cut short or damaged.
[[noreturn]] void refuse_figures(const QString& what, const Decimal& stated, const Decimal& read);

/// The figures of a movement record `:61:` of MT940.
struct TaggedMovement {
    /// Empty where the date makes no day.
    Date value_date;
    /// Signed by the mark: positive for a credit and for the reversal of a debit.
    Decimal amount;
};

/// The one reading of a movement record: the value date YYMMDD (year 20YY), the entry date MMDD that may follow it
/// (or four blanks in its place), the mark C or D, or RC or RD for a reversal, the funds code that may follow the mark
/// as the third letter of the currency, and the amount with its decimal comma; what follows the amount is not read.
/// None where the record does not hold them so.
std::optional<TaggedMovement> tagged_movement(QByteArrayView record);

/// The balance of a record `:60F:`, `:62M:` and the like: its amount behind the mark, date and currency, negative
/// for the mark D.
Decimal tagged_balance(QByteArrayView record);

/// The lines of a file of tagged records (MT940) as its readers take them, one for each line of the file: the wrapping
/// of a page (control characters, the blocks {1:…}, {2:…}, {3:…} and {4: before the records, on one line or on lines
/// of their own, "-}" and the trailer blocks after them) is taken off, and each statement's end, however written ("-",
/// "-}", "-XXX"), reads as its closing line "-". A dash alone on a line inside a statement is a line of its text.
/// Every statement must come to its closing balance (`:62F:` or `:62M:`: its mark, date, currency and an amount with
/// its comma), and what follows the end of one statement and begins another must hold a whole one; otherwise the file
/// is cut short and is refused, naming the line where its unfinished statement begins. Every movement must read as
/// `tagged_movement` reads it, and each opening balance with the movements behind it must make the closing balance
/// that follows them, or the file is refused naming the statement, the balance it states and the one its movements
/// give. Behind the last statement's closing balance stand only its ends, trailers, further balances and information.
/// A last line without a line break counts only as a whole record: a closing balance; a further balance with its
/// comma; information with some text, or a line that continues it; an end, or the end of a page.
Lines tagged_records(const Input& input, Context& context);

struct FormatRow;
using Reader = void (*)(Context& context, const Input& input, const FormatRow& format);
/// One movement of a format that writes one line for each.
using LineReader = StatementRow (*)(const QByteArray& line, const ReaderQuestions& ask);

/// A statement format: how it is offered and how it is read.
struct FormatRow {
    const char* caption;
    QStringList masks;
    Reader read;
    /// The reader matches the firm's accounts itself and gives the import list's rows directly.
    bool direct = false;
    /// The reader takes the file whole; the others take its lines, and a file without lines gives nothing.
    bool whole_text = false;
    /// The descriptions are converted by the shipped table.
    bool converts_by_table = false;
    /// What the format states of its statements.
    Stated stated{};
    GpcLayout gpc{};
    MultiCashLayout multicash{};
    LineReader line_reader = nullptr;
    /// Whether a line of one movement that ends the file without a line break is whole: it reaches the last field of
    /// its layout.
    bool (*whole_line)(const QByteArray& line) = nullptr;
};

/// The row of a format, none for a number outside 1 to 19.
const FormatRow* format_row(int format);

// The readers, one for each format or family.
void read_gpc(Context& context, const Input& input, const FormatRow& format);
void read_fixed_line(Context& context, const Input& input, const FormatRow& format);
void read_best(Context& context, const Input& input, const FormatRow& format);
void read_cs_csv(Context& context, const Input& input, const FormatRow& format);
void read_dsk(Context& context, const Input& input, const FormatRow& format);
void read_xml(Context& context, const Input& input, const FormatRow& format);
void read_ppl(Context& context, const Input& input, const FormatRow& format);
void read_posta(Context& context, const Input& input, const FormatRow& format);
void read_oberbank(Context& context, const Input& input, const FormatRow& format);
void read_era(Context& context, const Input& input, const FormatRow& format);
void read_multicash(Context& context, const Input& input, const FormatRow& format);
void read_citibank(Context& context, const Input& input, const FormatRow& format);

// The movements of the formats of one line each.
StatementRow cs_dat(const QByteArray& line, const ReaderQuestions& ask);
StatementRow ziba(const QByteArray& line, const ReaderQuestions& ask);
StatementRow gem_intb(const QByteArray& line, const ReaderQuestions& ask);
StatementRow gem_rf(const QByteArray& line, const ReaderQuestions& ask);
bool gem_rf_whole(const QByteArray& line);

}
