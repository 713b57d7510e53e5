/*
 * Turns the payment and offset files of retail chains into uniform rows of symbol, date, amount,
 * settled sum and discount. The user picks a file, its bytes are decoded and split into lines, and
 * the Kind chosen by ChainFile checks the header before its reader collects the rows. Two families
 * of readers exist: those splitting lines at semicolons and those cutting fixed columns. All
 * numbers pass through chain_number, which gives 0 for text without leading digits, and several
 * readers rely on that to skip headings and totals.
 */
#include "ledger/chain_files.h"

#include "frame/kh.h"
#include "platform/base/code_page.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/base/text.h"

namespace vorn {
namespace {

using namespace XFA_AHOLD;

constexpr auto invoice_issued = "O";
constexpr auto invoice_received = "D";

/// The columns from `first` to `last`, both counted from 1 and included, trimmed.
QString columns(const QString& line, int first, int last) {
    return cut(line, first, last - first + 1).trimmed();
}

/// "31.01.2014"; anything else gives the empty date.
Date day_month_year(const QString& text) {
    // The year needs four digits, so "31.1.14" gives the empty date, while day and month may have
    // one digit.
    const QStringList parts = text.trimmed().split(u'.');
    if (parts.size() != 3 || parts[2].size() != 4 || !is_digits(parts[0]) || !is_digits(parts[1]) ||
        !is_digits(parts[2]))
        return {};
    return Date(parts[2].toInt(), parts[1].toInt(), parts[0].toInt());
}

/// "2014-01-31", read by the positions of its parts.
Date year_month_day(const QString& text) {
    // The characters between the parts are not looked at, so "2014/01/31" reads the same.
    const QString year = cut(text, 1, 4), month = cut(text, 6, 2), day = cut(text, 9, 2);
    if (!is_digits(year) || !is_digits(month) || !is_digits(day))
        return {};
    return Date(year.toInt(), month.toInt(), day.toInt());
}

// Matches the two decimals of the amount columns in the rows.
Decimal cents(const Decimal& amount) {
    return amount.rounded(2);
}

void add_row(ChainFileContent& content, const QString& side, qint64 symbol, const Date& date, const Decimal& amount,
             const Decimal& settled, const Decimal& discount = 0) {
    content.rows.append(content.rows.blank()
                            .set(SMER, side)
                            .set(VS, symbol)
                            .set(DATUM, date)
                            .set(CASTKA, cents(amount))
                            .set(ZAPOC, cents(settled))
                            .set(PL_SKONTO, cents(discount)));
}

// Both texts must stand on the same line, in this exact case.
bool holds(const QString& line, const char* first, const char* second = nullptr) {
    return line.contains(QString::fromUtf8(first)) && (!second || line.contains(QString::fromUtf8(second)));
}

void ahold_payment(const QStringList& lines, ChainFileContent& content) {
    for (qsizetype i = 1; i < lines.size(); ++i)
        if (const auto fields = nacti_radek_csv(lines[i], 9))
            add_row(content, invoice_issued, last_ten_digits((*fields)[0]), day_month_year((*fields)[2]),
                    csv_amount((*fields)[4]), csv_amount((*fields)[7]), csv_amount((*fields)[6]));
}

// Works as a two-state reader: outside a section it only looks for a heading, inside one it reads
// rows until "Celkem". The headings speak from the chain's point of view, so its payables are our
// issued invoices and its receivables our received ones.
void ahold_offset(const QStringList& lines, ChainFileContent& content) {
    QString section;
    for (const QString& line : lines) {
        if (section.isEmpty()) {
            if (holds(line, "Nase zavazky"))
                section = invoice_issued;
            if (holds(line, "Nase pohledavky"))
                section = invoice_received;
            continue;
        }
        if (holds(line, "Celkem")) {
            section.clear();
            continue;
        }
        const auto fields = nacti_radek_csv(line, 4);
        if (!fields)
            continue;
        // Column headings inside a section have no leading digits, read as 0 and drop out here.
        const qint64 symbol = last_ten_digits((*fields)[0]);
        if (symbol > 0)
            add_row(content, section, symbol, year_month_day((*fields)[1]), csv_amount((*fields)[2]),
                    csv_amount((*fields)[3]));
    }
}

// Fixed columns: symbol 1 to 10, reference 15 to 24, amount 67 to 80. A line counts only when all
// three read as nonzero, which passes over headings and text.
void tesco_payment(const QStringList& lines, ChainFileContent& content) {
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QString symbol = columns(lines[i], 1, 10), reference = columns(lines[i], 15, 24);
        const Decimal amount = tesco_amount(columns(lines[i], 67, 80));
        if (chain_number(symbol).is_zero() || chain_number(reference).is_zero() || amount.is_zero())
            continue;
        // Each accepted line overwrites the mark, so the reference of the last one is what gets
        // proposed.
        content.sparzn = reference;
        // The line has a single amount and no date, so the amount serves as both invoiced and
        // settled.
        if (const qint64 number = last_ten_digits(symbol); number > 0)
            add_row(content, invoice_issued, number, {}, amount, amount);
    }
}

// Rows count as issued until the heading of the chain's receivables, and as received from there to
// the end of the file; nothing switches back. The symbol is in columns 1 to 11, the amount in 37
// to 50 and the offset sum in 56 to 69.
void tesco_offset(const QStringList& lines, ChainFileContent& content) {
    QString side = invoice_issued;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        if (holds(lines[i], "Naše pohledávky:")) {
            side = invoice_received;
            continue;
        }
        const QString symbol = columns(lines[i], 1, 11);
        const Decimal amount = tesco_amount(columns(lines[i], 37, 50));
        if (chain_number(symbol).is_zero() || amount.is_zero())
            continue;
        if (const qint64 number = last_ten_digits(symbol); number > 0)
            add_row(content, side, number, {}, amount, tesco_amount(columns(lines[i], 56, 69)));
    }
}

// Fields count from 0: date 1, symbol 2, amount 7, settled 8.
void third_chain_payment(const QStringList& lines, ChainFileContent& content) {
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const auto fields = nacti_radek_csv(lines[i], 9);
        if (!fields)
            continue;
        // The symbol is read whole; one longer than ten digits names no invoice of ours.
        const QString text = (*fields)[2].trimmed();
        // Kept as Decimal until the range is checked, so that a long symbol is rejected by its
        // size and not cut to its last ten digits as in the other readers.
        const Decimal symbol = chain_number(text);
        if (symbol <= 0 || symbol >= Decimal(10'000'000'000LL))
            continue;
        add_row(content, invoice_issued, symbol.to_int64(), day_month_year((*fields)[1]), csv_amount((*fields)[7]),
                csv_amount((*fields)[8]));
    }
}

/// The first lines of a file, where a Tesco file has its header.
bool header_holds(const QStringList& lines, const char* first, const char* second) {
    // Stops after 20 lines, or sooner in a shorter file, so the same words further down do not
    // make a file pass.
    for (qsizetype i = 0; i < std::min<qsizetype>(lines.size(), 20); ++i)
        if (holds(lines[i], first, second))
            return true;
    return false;
}

// All that differs between the kinds of file: the dialog's extension and prompt, the header test
// with its refusal text, and the reader.
struct Kind {
    const char* extension;
    const char* prompt;
    std::function<bool(const QStringList&)> header_fits;
    const char* refusal;
    void (*read)(const QStringList&, ChainFileContent&);
};

// The enum value is the index, so the entries must keep the order of ChainFile, as must the menu
// captions. Header tests use lines.value(0), which gives an empty string for an empty list.
const Kind& kind_of(ChainFile file) {
    static const Kind kinds[] = {
        {"CSV", "Načíst soubor úhrady",
         [](const QStringList& lines) { return holds(lines.value(0), "Odesilatel:", "AHOLD"); },
         "První řádek souboru neobsahuje texty 'Odesilatel:' a 'AHOLD'.", ahold_payment},
        {"CSV", "Načíst soubor zápočtu",
         [](const QStringList& lines) { return holds(lines.value(0), "Oznameni o provedeni vzajemneho zapoctu"); },
         "První řádek souboru neobsahuje text 'Oznameni o provedeni vzajemneho zapoctu'.", ahold_offset},
        {"TXT", "TESCO - Načíst soubor úhrady",
         [](const QStringList& lines) { return header_holds(lines, "Hrazeno", "Tesco"); },
         "Soubor neobsahuje v hlavičce texty 'Hrazeno' a 'Tesco'.", tesco_payment},
        {"TXT", "TESCO - Načíst soubor úhrady",
         [](const QStringList& lines) { return header_holds(lines, "Oznamujeme", "Tesco"); },
         "Soubor neobsahuje v hlavičce texty 'Oznamujeme' a 'Tesco'.", tesco_offset},
        {"CSV", "Načíst soubor úhrady",
         [](const QStringList& lines) { return holds(lines.value(0), "Type of Record", "10"); },
         "První řádek souboru neobsahuje text 'Type of Record'.", third_chain_payment},
    };
    return kinds[static_cast<int>(file)];
}

}

QStringList chain_file_captions() {
    return {"Ahold - hromadná úhrada", "Ahold - zápočet", "Tesco - hromadná platba", "Tesco - zápočet",
            "Třetí řetězec - hromadná úhrada"};
}

// Reads the longest numeric start and ignores the rest: " -12,50 CZK" gives -12.50, "12,x" gives
// 12 and "CZK 12" gives 0.
Decimal chain_number(const QString& text) {
    qsizetype at = 0;
    while (at < text.size() && text[at] == u' ')
        ++at;
    QString number;
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+'))
        number += text[at++];
    const auto digits = [&] {
        const qsizetype start = number.size();
        // isDigit also accepts digits of other scripts; the limit of 128 leaves only 0 to 9.
        while (at < text.size() && text[at].isDigit() && text[at].unicode() < 128)
            number += text[at++];
        return number.size() > start;
    };
    if (!digits())
        return 0;
    // The comma is taken only when a digit follows, and is written as a point for Decimal::parse.
    if (at + 1 < text.size() && text[at] == u',' && text[at + 1].isDigit()) {
        ++at;
        number += u'.';
        digits();
    }
    return Decimal::parse(number.toStdString()).value_or(Decimal(0));
}

// Expects at most one point or comma, the decimal one; reading stops at a second. Only blanks may
// group thousands.
Decimal csv_amount(const QString& text) {
    QString mapped = text;
    mapped.replace(u'.', u',').remove(u' ');
    return chain_number(mapped);
}

// Goes character by character because both marks occur: turning points into commas first would
// make the decimal mark look like a thousands mark.
Decimal tesco_amount(const QString& text) {
    QString mapped;
    for (const QChar c : text)
        if (c == u'.')
            mapped += u',';
        else if (c != u',' && c != u' ')
            mapped += c;
    return chain_number(mapped);
}

// Cuts by characters, not digits: "00123456789012" gives 3456789012, but "FV 20140015" leaves "V
// 20140015", which starts with a letter and gives 0.
qint64 last_ten_digits(const QString& text) {
    return chain_number(text.trimmed().right(10)).to_int64();
}

// Quotes are simply dropped and do not protect a separator, so a semicolon inside quotes still
// splits the field.
std::optional<QStringList> nacti_radek_csv(const QString& line, int count) {
    QString text = line;
    if (text.contains(u'"'))
        text = trim_left(trim_right(text.remove(u'"')));
    // "a;b" becomes "a;b;" and splits into three parts, of which two are fields.
    const QStringList fields = (trim_left(trim_right(text)) + u';').split(u';');
    // The appended separator leaves one empty part after the last field.
    if (fields.size() - 1 < count)
        return std::nullopt;
    return fields.mid(0, count);
}

// The reader runs only after the header fits, since the readers themselves skip the first line or
// rely on its layout without checking it.
ChainFileReading read_chain_lines(ChainFile file, const QStringList& lines) {
    const Kind& kind = kind_of(file);
    if (!kind.header_fits(lines))
        return {std::nullopt, kind.refusal};
    ChainFileContent content;
    kind.read(lines, content);
    return {std::move(content), {}};
}

std::optional<ChainFileContent> nacti_soubor(Kh& kh, ChainFile file) {
    const Kind& kind = kind_of(file);
    // Lists both cases, as "CSV (*.csv *.CSV)", for file systems that tell them apart.
    const QString filter =
        QString("%1 (*.%2 *.%3)").arg(kind.extension, QString(kind.extension).toLower(), kind.extension);
    const auto path = kh.prompts().choose_file({kh.tx(kind.prompt), kh.paths().resolve(kh.folders().ccfimp), filter});
    if (!path || path->isEmpty()) {
        kh.prompts().show({kh.tx("Soubor nebyl načten."), {}, Icon::None});
        return std::nullopt;
    }
    QByteArray bytes;
    try {
        bytes = read_file(*path);
    } catch (const FileError& fault) {
        kh.stop(fault.what());
        return std::nullopt;
    }
    if (bytes.isEmpty()) {
        kh.inform("Soubor je prázdný.");
        return std::nullopt;
    }
    ChainFileReading reading = read_chain_lines(file, split_lines(decode(bytes)));
    if (!reading.content) {
        kh.inform(reading.refusal);
        return std::nullopt;
    }
    // Set here because read_chain_lines sees only the lines and not where they came from.
    reading.content->path = *path;
    // The content is a member and not a local variable, so without the move it would be copied.
    return std::move(reading.content);
}

}
