#include "bank/statement_parsing.h"

#include "bank/statement_import.h"
#include "platform/base/code_page.h"

#include <cstring>

namespace vorn::bank::parsing {
namespace {

// More digits than any field of a statement holds, yet safe for the arithmetic.
constexpr int longest_number = 30;

// A stored text field is filled with blanks, so the blanks at the end of a text carry nothing.
QString cut_to(const QString& text, int width) {
    qsizetype end = std::min<qsizetype>(text.size(), width);
    while (end > 0 && text[end - 1] == u' ')
        --end;
    return text.left(end);
}

void check_width(qint64 value, int digits, const char* what) {
    qint64 limit = 1;
    for (int i = 0; i < digits; ++i)
        limit *= 10;
    if (value >= limit || value <= -limit)
        throw Error(QString("%1 %2 má více než %3 číslic.").arg(what).arg(value).arg(digits));
}

void check_amount(const Decimal& amount, int whole_digits, const char* what) {
    Decimal limit = 1;
    for (int i = 0; i < whole_digits; ++i)
        limit = limit * 10;
    if (amount.abs() >= limit)
        throw Error(QString("%1 %2 je příliš velká.").arg(what, amount.to_text()));
}

}

Lines split_lines(const QByteArray& bytes) {
    Lines lines;
    qsizetype start = 0;
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        lines.append(bytes.mid(start, i - start));
        if (bytes[i] == '\r' && i + 1 < size && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < size)
        lines.append(bytes.mid(start));
    return lines;
}

QByteArray at(const QByteArray& line, int first, int last) {
    if (first > line.size() || last < first)
        return {};
    return line.mid(first - 1, last - first + 1);
}

QByteArray from(const QByteArray& line, int first) {
    return first > line.size() ? QByteArray() : line.mid(first - 1);
}

QByteArray trimmed(QByteArrayView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == ' ')
        ++begin;
    while (end > begin && text[end - 1] == ' ')
        --end;
    return text.sliced(begin, end - begin).toByteArray();
}

bool starts_with(const QByteArray& line, const char* mark) {
    return line.startsWith(mark);
}

Decimal number(QByteArrayView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+'))
        negative = text[i++] == '-';
    Decimal::Units units = 0;
    int digits = 0;
    int decimals = 0;
    bool behind_comma = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ',' && !behind_comma) {
            behind_comma = true;
            continue;
        }
        if (c < '0' || c > '9')
            break;
        if (digits == 0 && c == '0' && !behind_comma)
            continue;
        if (++digits > longest_number)
            throw Error("Číslo „" + parsing::text(text) + "“ je příliš dlouhé.");
        units = units * 10 + (c - '0');
        decimals += behind_comma;
    }
    const Decimal result = Decimal::from_units(units, decimals);
    return negative ? -result : result;
}

Decimal val(QByteArrayView text) {
    QByteArray plain = trimmed(text);
    plain.replace('.', ',');
    plain.replace(" ", "");
    return number(plain);
}

namespace {

bool is_amount(QByteArrayView field) {
    qsizetype i = 0;
    if (i < field.size() && (field[i] == '-' || field[i] == '+'))
        ++i;
    bool digit = false;
    bool separator = false;
    for (; i < field.size(); ++i) {
        const char c = field[i];
        if (c >= '0' && c <= '9')
            digit = true;
        else if ((c == '.' || c == ',') && !separator)
            separator = true;
        else if (c != ' ')
            return false;
    }
    return digit;
}

}

Decimal amount(QByteArrayView text, const char* what) {
    const QByteArray field = trimmed(text);
    if (field.isEmpty())
        return {};
    if (!is_amount(field))
        throw Error(QString("%1 „%2“ není částka.").arg(QString::fromUtf8(what), parsing::text(field)));
    return val(field);
}

qint64 whole(QByteArrayView text) {
    return number(text).truncated().to_int64();
}

Decimal hellers(QByteArrayView text) {
    return divide(number(text).truncated(), 100, 2);
}

Date make_date(QByteArrayView day, QByteArrayView month, QByteArrayView year) {
    const auto digits = [](QByteArrayView part) {
        if (part.isEmpty() || part.size() > 4)
            return -1;
        int value = 0;
        for (const char c : part) {
            if (c < '0' || c > '9')
                return -1;
            value = value * 10 + (c - '0');
        }
        return value;
    };
    const int d = digits(day);
    const int m = digits(month);
    const int y = digits(year);
    if (d < 0 || m < 0 || y < 0)
        return {};
    return Date(y, m, d);
}

Date dmy(QByteArrayView text) {
    const QByteArray plain = trimmed(text);
    const QList<QByteArray> parts = plain.split('.');
    if (parts.size() != 3)
        return {};
    return make_date(trimmed(parts[0]), trimmed(parts[1]), trimmed(parts[2]));
}

Date rrrrmmdd(QByteArrayView text) {
    if (text.size() == 8)
        return make_date(text.sliced(6, 2), text.sliced(4, 2), text.sliced(0, 4));
    if (text.size() == 10)
        return make_date(text.sliced(8, 2), text.sliced(5, 2), text.sliced(0, 4));
    return {};
}

Date ddmmrr(QByteArrayView text) {
    if (text.size() == 6)
        return make_date(text.sliced(0, 2), text.sliced(2, 2), QByteArray("20") + text.sliced(4, 2).toByteArray());
    if (text.size() == 8)
        return make_date(text.sliced(0, 2), text.sliced(2, 2), text.sliced(4, 4));
    return {};
}

int day_of_year(const Date& date) {
    return date.is_empty() ? 0 : date - Date(date.year(), 1, 1) + 1;
}

Lines csv(const QByteArray& line) {
    Lines fields;
    qsizetype open = -1;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] != '"')
            continue;
        if (open < 0) {
            open = i;
        } else {
            fields.append(line.mid(open + 1, i - open - 1));
            open = -1;
        }
    }
    return fields;
}

Lines txt(const QByteArray& line, char separator) {
    constexpr int most_fields = 50;
    Lines fields;
    qsizetype i = 0;
    while (fields.size() < most_fields) {
        QByteArray value;
        if (i < line.size() && line[i] == '"') {
            const qsizetype close = line.indexOf('"', i + 1);
            const qsizetype end = close < 0 ? line.size() : close;
            value = line.mid(i + 1, end - i - 1);
            i = close < 0 ? line.size() : close + 1;
            // What stands between the closing quote and the separator belongs to no field.
            const qsizetype next = line.indexOf(separator, i);
            i = next < 0 ? line.size() + 1 : next + 1;
        } else {
            const qsizetype next = line.indexOf(separator, i);
            value = line.mid(i, (next < 0 ? line.size() : next) - i);
            i = next < 0 ? line.size() + 1 : next + 1;
        }
        fields.append(value);
        if (i > line.size())
            break;
    }
    return fields;
}

QByteArray field(const Lines& fields, int number) {
    return number >= 1 && number <= fields.size() ? fields[number - 1] : QByteArray();
}

QByteArray vrat_1tag(const QByteArray& text, const QByteArray& name) {
    const QByteArray upper = name.toUpper();
    const QByteArray opening = "<" + upper + ">";
    const qsizetype start = text.indexOf(opening);
    if (start < 0)
        return {};
    const qsizetype end = text.indexOf("</" + upper + ">");
    const qsizetype content = start + opening.size();
    if (end < content)
        return {};
    return text.mid(content, end - content);
}

QByteArray tab_string(const QByteArray& text, int number) {
    constexpr char separator = 4;
    constexpr int looked_at = 100;
    qsizetype start = 0;
    for (int n = 1; n < number; ++n) {
        const qsizetype next = text.indexOf(separator, start);
        if (next < 0) {
            const qsizetype first = text.indexOf(separator);
            return first < 0 ? text : text.left(first);
        }
        start = next + 1;
    }
    const QByteArray window = text.mid(start, looked_at);
    const qsizetype end = window.indexOf(separator);
    return end < 0 ? QByteArray() : window.left(end);
}

QByteArray rf_xuct(const QByteArray& text) {
    if (text.size() <= 10)
        return text;
    return text.left(text.size() - 10) + "-" + text.right(10);
}

QByteArray zkr_bank(const QByteArray& abbreviation) {
    static const std::pair<const char*, const char*> codes[] = {
        {"KOMB", "0100"}, {"CEKO", "0300"}, {"ZIBA", "0400"}, {"AGBA", "0600"}, {"CNBA", "0710"}, {"CSPO", "0800"},
        {"SOGE", "1900"}, {"CMHB", "2100"}, {"BHAN", "2200"}, {"EXPA", "2400"}, {"INPA", "2500"}, {"CITI", "2600"},
        {"CABV", "2700"}, {"KOBP", "3300"}, {"UNBO", "3400"}, {"INGB", "3500"}, {"BVBE", "3800"}, {"BNDB", "4000"},
        {"CMZR", "4300"}, {"GIBA", "4400"}, {"PLBA", "4600"}, {"CRLY", "5000"}, {"INBA", "5100"}, {"ABNA", "5400"},
        {"RZBC", "5500"}, {"POBN", "5800"}, {"PMBA", "6000"}, {"ICBN", "6100"}, {"COBA", "6200"}, {"SUBACA", "6700"},
        {"VBOE", "6800"}, {"DEUT", "7910"}, {"SPWT", "7940"}, {"ARSS", "7950"}, {"CMSS", "7960"}, {"SSWT", "7970"},
        {"VSPO", "7990"}, {"DRBW", "8030"}, {"SMWR", "8040"}, {"CSST", "8060"}, {"HYPS", "8070"}, {"CEXB", "8090"},
        {"MIDL", "8150"},
    };
    for (const auto& [name, code] : codes)
        if (abbreviation == name)
            return code;
    return abbreviation;
}

QByteArray ob_xsubst(const QByteArray& text, const QByteArray& key) {
    const qsizetype start = text.indexOf(key);
    if (start < 0)
        return {};
    const QByteArray rest = text.mid(start + key.size(), 128);
    const qsizetype tilde = rest.indexOf('~');
    return tilde < 0 ? trimmed(rest) : rest.left(tilde);
}

QByteArray xsubst(const QByteArray& text, const QByteArray& mark) {
    const qsizetype start = text.indexOf(mark);
    if (start < 0)
        return {};
    const QByteArray rest = text.mid(start + mark.size(), 128);
    const qsizetype stop = rest.indexOf('?');
    return stop < 0 ? trimmed(rest) : rest.left(stop);
}

QByteArray xucet(const QByteArray& text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '0' || text[i] == '-'))
        ++i;
    return text.mid(i);
}

Account int_format(QByteArrayView digits) {
    const auto c = [&](int n) { return n <= digits.size() ? digits.sliced(n - 1, 1).toByteArray() : QByteArray(); };
    Account account;
    account.prefix = whole(digits.size() >= 11 ? digits.sliced(10).first(std::min<qsizetype>(6, digits.size() - 10))
                                               : QByteArrayView());
    account.number = whole(c(5) + c(6) + c(7) + c(8) + c(9) + c(4) + c(10) + c(2) + c(3) + c(1));
    return account;
}

Account ucet_tx(QByteArrayView text) {
    Account account;
    QByteArray rest = trimmed(text);
    if (const qsizetype slash = rest.indexOf('/'); slash >= 0) {
        account.bank = int(whole(rest.mid(slash + 1, 4)));
        rest = rest.left(slash);
    }
    if (const qsizetype dash = rest.indexOf('-'); dash >= 0) {
        account.prefix = whole(rest.left(dash));
        account.number = whole(rest.mid(dash + 1, 10));
    } else {
        const Decimal value = number(rest).truncated();
        const Decimal ten_digits = 10'000'000'000LL;
        account.number = modulo(value, ten_digits).to_int64();
        account.prefix = divide(value - modulo(value, ten_digits), ten_digits, 0).to_int64();
    }
    return account;
}

QString ucet(const Account& account, bool konv_uctb) {
    if (account.prefix == 0 && account.number == 0)
        return {};
    const QString bank = "/" + QString::number(account.bank).rightJustified(4, u'0');
    const QString prefix = account.prefix != 0 ? QString::number(account.prefix) + "-" : QString();
    if (konv_uctb)
        return prefix + QString::number(account.number) + bank;
    return prefix + QString::number(account.number / 1000) + "-" +
           QString::number(account.number % 1000).rightJustified(3, u'0') + bank;
}

QString text(QByteArrayView bytes) {
    return decode(bytes);
}

namespace {

/// What a line of a tagged file is, once the wrapping of its page is taken off.
struct TaggedLine {
    QByteArray text;
    /// The line opens a page: the start of a transmission, or the blocks before the records ({1:…}, {2:…}, {3:…}, {4:),
    /// which may stand on one line or on lines of their own.
    bool page_header = false;
    /// A control character, "-}" or "-XXX" stood behind its text.
    bool marked_end = false;
    /// A block of the line does not close: the line was cut in it.
    bool open_block = false;
    /// A page of a transmission is open behind the line: its last control of a page is the start (SOH).
    bool opens_page = false;
    /// The line holds the end of a page (ETX).
    bool closes_page = false;
    /// The line begins with the end of a statement ("-}" and its trailer blocks), and what follows it on the line (as
    /// behind the "$" that joins messages) begins the next one: its page's blocks, and perhaps its first record.
    bool ends_first = false;
    /// The blocks of a page stood before that end: a page without records.
    bool header_before_end = false;
};

bool is_page_control(char c) {
    // The start and end of a transmission, and the end of a file as some systems write it.
    return c == '\x01' || c == '\x02' || c == '\x03' || c == '\x1a';
}

/// The length of the block that begins the text, braces within it counted; -1 where it does not close.
qsizetype block_length(QByteArrayView text) {
    int depth = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '{')
            ++depth;
        else if (text[i] == '}' && --depth == 0)
            return i + 1;
    }
    return -1;
}

/// Without the blanks that begin the text.
QByteArrayView without_leading_blanks(QByteArrayView text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    return text.sliced(i);
}

/// Without the blanks before a block, an end or a record's tag. Other blanks stay, since a record's continuation is
/// joined as it stands.
QByteArrayView without_blanks_before_mark(QByteArrayView text) {
    const QByteArrayView plain = without_leading_blanks(text);
    return plain.startsWith('{') || plain.startsWith('-') || plain.startsWith(':') ? plain : text;
}

TaggedLine tagged_line(const QByteArray& line) {
    TaggedLine result;
    // The controls of a page, in the order in which they stand.
    const auto page_control = [&](char c) {
        if (c == '\x01') {
            result.opens_page = true;
        } else if (c == '\x03') {
            result.opens_page = false;
            result.closes_page = true;
        }
    };
    const auto leading_controls = [&](QByteArrayView text) {
        qsizetype begin = 0;
        while (begin < text.size() && is_page_control(text[begin])) {
            // The start of a transmission opens a page, whatever follows it.
            result.page_header = result.page_header || text[begin] == '\x01';
            page_control(text[begin++]);
        }
        return text.sliced(begin);
    };
    QByteArrayView text = leading_controls(line);
    qsizetype end = text.size();
    while (end > 0 && is_page_control(text[end - 1]))
        --end;
    const QByteArrayView trailing = text.sliced(end);
    text = text.first(end);
    // Each part of the line read below runs to the line's end, so the blanks there are counted once.
    qsizetype blanks_at_end = 0;
    while (blanks_at_end < text.size() && text[text.size() - 1 - blanks_at_end] == ' ')
        ++blanks_at_end;
    const auto without_blanks_at_end = [&](QByteArrayView part) {
        return part.first(std::max<qsizetype>(0, part.size() - blanks_at_end));
    };
    // Messages joined on one line: what follows the end of one is read as a line of its own would be.
    for (;;) {
        text = without_blanks_before_mark(text);
        // The blocks before the records: the basic header, the application header, the user header, and the opening
        // of the text block, behind which the records may follow on the same line. A trailer block ({5:…}, {S:…}) that
        // stands on a line of its own opens nothing.
        while (text.startsWith('{')) {
            if (text.startsWith("{4:")) {
                result.page_header = true;
                text = text.sliced(3);
                break;
            }
            result.page_header =
                result.page_header || text.startsWith("{1:") || text.startsWith("{2:") || text.startsWith("{3:");
            const qsizetype length = block_length(text);
            if (length < 0) {
                result.open_block = true;
                text = {};
                break;
            }
            text = text.sliced(length);
        }
        if (!text.startsWith('-'))
            break;
        // The end of the text block and its trailer blocks, or the closing line as some programs write it.
        QByteArrayView rest = without_leading_blanks(text.sliced(1));
        if (const QByteArrayView plain = without_blanks_at_end(rest); plain.isEmpty() || plain == "XXX") {
            result.marked_end = result.marked_end || !plain.isEmpty();
            text = "-";
            break;
        }
        if (!rest.startsWith('}'))
            break;
        result.marked_end = true;
        text = "-";
        for (rest = without_leading_blanks(rest.sliced(1)); rest.startsWith('{');) {
            const qsizetype length = block_length(rest);
            if (length < 0) {
                result.open_block = true;
                rest = {};
                break;
            }
            rest = without_leading_blanks(rest.sliced(length));
        }
        if (without_blanks_at_end(rest).isEmpty())
            break;
        // The next message follows, behind the "$" with which some banks join their messages.
        if (rest.startsWith('$'))
            rest = rest.sliced(1);
        if (!result.ends_first)
            result.header_before_end = result.page_header;
        result.ends_first = true;
        result.page_header = false;
        text = leading_controls(rest);
    }
    for (const char c : trailing)
        page_control(c);
    result.marked_end = result.marked_end || !trailing.isEmpty();
    result.text = text.toByteArray();
    return result;
}

/// A balance record (`:62F:`, `:64:`, …) with its mark of credit or debit, its date, its currency and an amount, which
/// always has its comma.
bool is_whole_balance(const QByteArray& record) {
    const QByteArray balance = record.mid(record.indexOf(':', 1) + 1);
    const auto all = [&](qsizetype first, qsizetype last, char low, char high) {
        return std::all_of(balance.begin() + first, balance.begin() + last + 1,
                           [&](char c) { return c >= low && c <= high; });
    };
    return balance.size() >= 12 && (balance[0] == 'C' || balance[0] == 'D') && all(1, 6, '0', '9') &&
           all(7, 9, 'A', 'Z') && all(10, 10, '0', '9') && balance.indexOf(',', 11) > 0;
}

bool is_cut_tag(const QByteArray& record, const char* tag) {
    return record.size() < qsizetype(std::strlen(tag)) && QByteArrayView(tag).startsWith(record);
}

/// The number of a statement, and of its page behind a slash: "00005", "5/2".
bool is_statement_number(const QByteArray& number) {
    const qsizetype slash = number.indexOf('/');
    const auto digits = [](QByteArrayView part) {
        return !part.isEmpty() && std::ranges::all_of(part, [](char c) { return c >= '0' && c <= '9'; });
    };
    return slash < 0 ? digits(number) : digits(number.left(slash)) && digits(number.mid(slash + 1));
}

/// A record's text as a message shows it.
QString shown(const QByteArray& record) {
    constexpr int longest = 40;
    return record.size() > longest ? text(record.left(longest)) + "…" : text(record);
}

}

std::optional<TaggedMovement> tagged_movement(QByteArrayView record) {
    if (!record.startsWith(":61:"))
        return {};
    const QByteArrayView body = record.sliced(4);
    const auto digit = [&](qsizetype i) { return i < body.size() && body[i] >= '0' && body[i] <= '9'; };
    qsizetype i = 0;
    while (i < 6 && digit(i))
        ++i;
    if (i < 6)
        return {};
    // The entry date, or the blanks that some banks write in its place.
    if (body.sliced(i).startsWith("    "))
        i += 4;
    else
        while (digit(i))
            ++i;
    const bool reversal = i < body.size() && body[i] == 'R';
    i += reversal;
    if (i >= body.size() || (body[i] != 'C' && body[i] != 'D'))
        return {};
    const bool debit = body[i++] == 'D';
    // The funds code, the third letter of the currency.
    if (i < body.size() && body[i] >= 'A' && body[i] <= 'Z')
        ++i;
    const qsizetype start = i;
    while (digit(i))
        ++i;
    if (i == start || i >= body.size() || body[i] != ',')
        return {};
    ++i;
    while (digit(i))
        ++i;
    const Decimal amount = number(body.sliced(start, i - start));
    const Date value_date = make_date(body.sliced(4, 2), body.sliced(2, 2), "20" + body.sliced(0, 2).toByteArray());
    return TaggedMovement{value_date, debit != reversal ? -amount : amount};
}

Decimal tagged_balance(QByteArrayView record) {
    const QByteArrayView balance = record.sliced(record.indexOf(':', 1) + 1);
    const Decimal amount = balance.size() > 10 ? number(balance.sliced(10)) : Decimal();
    return balance.startsWith('D') ? -amount : amount;
}

void refuse_cut_line(qsizetype fields, qsizetype needed) {
    throw Error(QString("Poslední řádek souboru má jen %1 polí, jeho záznam jich má nejméně %2; soubor je neúplný.")
                    .arg(fields)
                    .arg(needed));
}

void refuse_figures(const QString& what, const Decimal& stated, const Decimal& read) {
    throw Error(QString("%1 uvádí %2, ale z pohybů v souboru vychází %3; soubor je zkrácený nebo poškozený.")
                    .arg(what, stated.normalized().to_text(), read.normalized().to_text()));
}

Lines tagged_records(const Input& input, Context& context) {
    int& line = context.line;
    FigureCheck& figures = context.figures;
    // The records that a statement holds before its closing balance; what follows that (:64:, :65:, :86:) opens
    // nothing. All but the movement begin a statement also behind a line of a dash alone.
    static constexpr const char* body[] = {":20:", ":21:", ":25:", ":28", ":60", ":61:"};
    const Lines& lines = input.lines;
    Lines records;
    records.reserve(lines.size());
    enum class State { outside, statement, balanced } state = State::outside;
    int statement_line = 0;
    // A page opened by the start of a transmission ends with its end.
    int open_page = 0;
    // The blocks that open a page stand before its first record, on one line or on several.
    bool page_blocks = false;
    // A dash alone on a line inside a statement continues a text (as a line of the information may be), unless the
    // records of a statement's beginning follow it: then it was the statement's end.
    bool dash_inside = false;
    // The record read last is the information `:86:`, whose text the lines without a tag continue.
    bool information = false;
    bool last_continues_information = false;
    // The statement as a message names it, and its figures: the opening balance and the movements behind it, which
    // must make the closing balance that follows them.
    QByteArray statement_number;
    QByteArray account;
    bool opening = false;
    // Behind a closing balance, the first line that is none of what may follow the last statement: an end, a trailer,
    // a further balance, information. Such a line begins the next statement, so the file cannot end behind it.
    bool balanced_once = false;
    int foreign_line = 0;
    TaggedLine last;
    const auto unfinished = [&] {
        line = statement_line;
        throw Error("Výpis nemá konečný zůstatek (:62F:), soubor je neúplný.");
    };
    const auto begin_statement = [&](qsizetype i) {
        state = State::statement;
        statement_line = int(i) + 1;
        dash_inside = false;
        statement_number.clear();
        account.clear();
    };
    const auto page_header = [&](qsizetype i) {
        if (state == State::statement && !page_blocks)
            unfinished();
        if (state != State::statement)
            begin_statement(i);
        page_blocks = true;
        information = false;
    };
    const auto statement_end = [&](bool marked) {
        if (state != State::statement)
            state = State::outside;
        else if (marked)
            unfinished();
        else
            dash_inside = true;
    };
    const auto check_figures = [&](qsizetype i, const QByteArray& closing) {
        QString statement;
        if (!statement_number.isEmpty())
            statement += " č. " + text(statement_number);
        if (!account.isEmpty())
            statement += " účtu " + text(account);
        // Without its account a statement's movements would be taken as those of the account before it.
        const char* missing = account.isEmpty() ? "číslo účtu (:25:)"
                              : !opening        ? "před konečným zůstatkem počáteční zůstatek (:60F:)"
                                                : nullptr;
        if (missing) {
            line = statement_line;
            throw Error("Výpis" + statement + " nemá " + missing + ", soubor je zkrácený nebo poškozený.");
        }
        StatementFigures& stated = figures.current();
        stated.line = int(i) + 1;
        stated.name = statement;
        stated.closing = tagged_balance(closing);
        figures.close(line);
        opening = false;
    };
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const TaggedLine tagged = tagged_line(lines[i]);
        records.append(tagged.text);
        last = tagged;
        last_continues_information = information;
        if (tagged.opens_page) {
            if (tagged.closes_page || open_page == 0)
                open_page = int(i) + 1;
        } else if (tagged.closes_page) {
            open_page = 0;
        }
        if (tagged.ends_first) {
            if (tagged.header_before_end)
                page_header(i);
            statement_end(true);
            information = false;
        }
        if (tagged.page_header)
            page_header(i);
        const QByteArray record = trimmed(tagged.text);
        if (record.isEmpty())
            continue;
        page_blocks = false;
        const bool continues_information = information && !record.startsWith(':');
        if (record.startsWith(":62")) {
            if (!is_whole_balance(record)) {
                line = int(i) + 1;
                throw Error("Konečný zůstatek „" + text(record) + "“ není celý, soubor je neúplný.");
            }
            if (state == State::outside)
                statement_line = int(i) + 1;
            check_figures(i, record);
            state = State::balanced;
            dash_inside = false;
            balanced_once = true;
            foreign_line = 0;
        } else if (record == "-") {
            statement_end(tagged.marked_end);
        } else if (std::ranges::any_of(body, [&](const char* tag) {
                       return record.startsWith(tag) || (record.startsWith(':') && is_cut_tag(record, tag));
                   })) {
            if (state == State::statement && dash_inside && !record.startsWith(":61:"))
                unfinished();
            if (state != State::statement)
                begin_statement(i);
        } else if (state != State::statement && balanced_once && foreign_line == 0 && !continues_information &&
                   !record.startsWith(":64:") && !record.startsWith(":65:") && !record.startsWith(":86:")) {
            foreign_line = int(i) + 1;
        }
        if (record.startsWith(":25:")) {
            account = trimmed(record.sliced(4));
        } else if (record.startsWith(":28")) {
            // The number without the zeros that fill its field: "00005/2" is statement 5, page 2.
            statement_number = trimmed(record.mid(record.indexOf(':', 1) + 1));
            if ((record.startsWith(":28C:") || record.startsWith(":28:")) && !input.open_at(i) &&
                !is_statement_number(statement_number)) {
                line = int(i) + 1;
                throw Error("Číslo výpisu „" + shown(statement_number) + "“ (" +
                            text(record.left(record.indexOf(':', 1) + 1)) +
                            ") není číslo, případně s číslem stránky za lomítkem.");
            }
            while (statement_number.size() > 1 && statement_number[0] == '0' && statement_number[1] != '/')
                statement_number.remove(0, 1);
        } else if (record.startsWith(":60") && !input.open_at(i)) {
            if (!is_whole_balance(record)) {
                line = int(i) + 1;
                throw Error("Počáteční zůstatek „" + text(record) + "“ není celý, soubor je poškozený.");
            }
            // A second opening balance: the closing balance of the one before it is missing.
            if (opening)
                unfinished();
            opening = true;
            figures.open(line, {.line = int(i) + 1, .opening = tagged_balance(record)});
        } else if (record.startsWith(":61:") && !input.open_at(i)) {
            const std::optional<TaggedMovement> movement = tagged_movement(record);
            line = int(i) + 1;
            if (!movement)
                throw Error("Řádek pohybu „" + shown(record) +
                            "“ nemá za datem označení C, D, RC nebo RD a částku s desetinnou čárkou.");
            // A bank item is never kept without its day.
            if (movement->value_date.is_empty())
                throw Error("Řádek pohybu „" + shown(record) + "“ má datum valuty „" + text(record.mid(4, 6)) +
                            "“, které není platným dnem.");
            figures.movement(movement->amount);
        }
        information = record.startsWith(":86:") ||
                      (information && !record.startsWith(':') && (record != "-" || state == State::statement));
    }
    if (state == State::statement)
        unfinished();
    if (open_page > 0) {
        line = open_page;
        throw Error("Stránka výpisu nemá svůj konec (znak ETX), soubor je neúplný.");
    }
    if (input.open_end()) {
        // A last line without a line break may have been cut anywhere: it counts only as a whole record. Behind a
        // statement's closing balance stand its further balances, its information, whose text may end anywhere, and
        // its end; behind its end only the end of a page.
        const QByteArray record = trimmed(last.text);
        bool whole = !last.open_block && (record.isEmpty() || record == "-");
        if (!last.open_block && !whole && state == State::balanced) {
            if (record.startsWith(":62"))
                whole = true;
            else if (record.startsWith(":64:") || record.startsWith(":65:"))
                whole = is_whole_balance(record);
            else if (record.startsWith(":86:"))
                whole = record.size() > 4;
            else
                whole = !record.startsWith(':') && last_continues_information;
        }
        if (!whole) {
            line = int(lines.size());
            throw Error("Poslední řádek souboru „" + shown(record) + "“ není celý záznam, soubor je neúplný.");
        }
    }
    if (foreign_line > 0) {
        line = foreign_line;
        throw Error("Za koncem posledního výpisu stojí „" + shown(trimmed(records[foreign_line - 1])) +
                    "“, ale další výpis nenásleduje; soubor je neúplný.");
    }
    return records;
}

bool looks_like_utf8(QByteArrayView bytes) {
    for (qsizetype i = 0; i + 1 < bytes.size(); ++i) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const auto next = static_cast<unsigned char>(bytes[i + 1]);
        // Windows-1250 text puts none of these pairs together: Ă, Ä or Ĺ before one of the upper half's first row.
        const bool letter = lead >= 0xC3 && lead <= 0xC5 && next >= 0x80 && next <= 0xBF;
        const bool mark = lead == 0xE2 && next == 0x80 && i + 2 < bytes.size() &&
                          static_cast<unsigned char>(bytes[i + 2]) >= 0x80 &&
                          static_cast<unsigned char>(bytes[i + 2]) <= 0xBF;
        if (letter || mark)
            return true;
    }
    return false;
}

Record::Record(const QByteArray& line, int shortest, int longest) : line_(line) {
    if (looks_like_utf8(line))
        throw Error("Řádek je zapsán v kódování UTF-8, takže jeho pole nestojí na svých pozicích. Soubor musí být "
                    "v kódování windows-1250, jak ho banka vydává.");
    if (line.size() < shortest)
        throw Error(QString("Řádek má jen %1 znaků, jeho záznam jich má nejméně %2.").arg(line.size()).arg(shortest));
    if (longest > 0 && line.size() > longest)
        throw Error(QString("Řádek má %1 znaků, jeho záznam jich má nejvýše %2.").arg(line.size()).arg(longest));
}

void Record::refuse(int first, int last, const char* what) const {
    const QString where =
        first == last ? QString("Na pozici %1").arg(first) : QString("Na pozicích %1-%2").arg(first).arg(last);
    throw Error(QString("%1 (%2) stojí „%3“.").arg(where, QString::fromUtf8(what), text(at(first, last))));
}

QByteArray Record::digits(int first, int last, const char* what) const {
    const QByteArray field = trimmed(at(first, last));
    for (const char c : field)
        if (c < '0' || c > '9')
            refuse(first, last, what);
    return field;
}

qint64 Record::whole(int first, int last, const char* what) const {
    return parsing::whole(digits(first, last, what));
}

Decimal Record::hellers(int first, int last, const char* what) const {
    const QByteArray field = at(first, last);
    if (field.size() != last - first + 1)
        refuse(first, last, what);
    for (const char c : field)
        if (c < '0' || c > '9')
            refuse(first, last, what);
    return parsing::hellers(field);
}

Decimal Record::val(int first, int last, const char* what) const {
    const QByteArray field = trimmed(at(first, last));
    if (!is_amount(field))
        refuse(first, last, what);
    return parsing::val(field);
}

Date Record::date(Date (*read)(QByteArrayView), int first, int last) const {
    const QByteArray field = at(first, last);
    const Date date = read(field);
    if (!date.is_empty())
        return date;
    for (const char c : field)
        if (c != ' ' && c != '0' && c != '.')
            refuse(first, last, "datum");
    return {};
}

char Record::code(int position, const char* allowed, const char* what) const {
    const char c = at(position);
    if (c == '\0' || !std::strchr(allowed, c))
        refuse(position, position, what);
    return c;
}

void FigureCheck::open(int& line, StatementFigures figures) {
    if (open_)
        compare(line);
    met_ = true;
    open_ = std::move(figures);
    debits_ = credits_ = reversed_debits_ = reversed_credits_ = Decimal();
}

StatementFigures& FigureCheck::current() {
    if (!open_)
        throw Error("Výpis nemá záhlaví, ke kterému by patřily jeho údaje.");
    return *open_;
}

void FigureCheck::movement(const Decimal& amount, bool storno) {
    met_ = true;
    if (!open_) {
        if (stated_.header)
            throw Error("Pohyb nemá před sebou " + QString::fromUtf8(stated_.header) +
                        ", soubor je zkrácený nebo poškozený.");
        return;
    }
    // A reversal's sign is already in its amount: a reversed debit adds, a reversed credit takes away.
    const bool adds = amount.sign() >= 0;
    (storno ? (adds ? reversed_debits_ : reversed_credits_) : (adds ? credits_ : debits_)) += amount.abs();
}

void FigureCheck::close(int& line) {
    if (open_)
        compare(line);
    open_.reset();
}

void FigureCheck::finish(int& line, const QString& format_caption) {
    close(line);
    if (!met_) {
        line = 0;
        throw Error("V souboru není žádný výpis ani pohyb, jak je zapisuje formát „" + format_caption +
                    "“; je to jiný soubor, nebo je prázdný.");
    }
}

void FigureCheck::compare(int& line) const {
    const StatementFigures& stated = *open_;
    const QString called = QString::fromUtf8(stated_.called);
    const QString statement = (called.isEmpty() ? QString() : " " + called) + stated.name;
    const auto refuse = [&](const QString& what, const Decimal& given, const Decimal& made) {
        line = stated.line;
        refuse_figures(what, given, made);
    };
    if (stated.opening && stated.closing) {
        const Decimal made = *stated.opening + credits_ - debits_ + reversed_debits_ - reversed_credits_;
        if (made != *stated.closing)
            refuse("Konečný zůstatek" + statement, *stated.closing, made);
    }
    if (stated_.turnovers && stated.debit_turnover && stated.credit_turnover) {
        const Decimal own_debits = debits_ - reversed_debits_;
        const Decimal own_credits = credits_ - reversed_credits_;
        const Decimal other_debits = debits_ + reversed_credits_;
        const Decimal other_credits = credits_ + reversed_debits_;
        const Decimal& debit = *stated.debit_turnover;
        const Decimal& credit = *stated.credit_turnover;
        const bool own_side = debit == own_debits && credit == own_credits;
        const bool other_side = debit == other_debits && credit == other_credits;
        // The message names the turnover that disagrees, on the side where the other one agrees.
        if (!own_side && !other_side) {
            if (debit == own_debits)
                refuse("Obrat" + statement + " ve prospěch", credit, own_credits);
            if (debit == other_debits)
                refuse("Obrat" + statement + " ve prospěch", credit, other_credits);
            refuse("Obrat" + statement + " na vrub", debit, own_debits);
        }
    }
}

Date stated_date(Date (*read)(QByteArrayView), QByteArrayView text, const char* what, bool may_be_empty) {
    const QByteArray plain = trimmed(text);
    if (plain.isEmpty() && may_be_empty)
        return {};
    const Date date = read(plain);
    if (date.is_empty())
        throw Error(QString("%1 „%2“ není platné datum.").arg(QString::fromUtf8(what), parsing::text(plain)));
    return date;
}

qint64 stated_number(QByteArrayView text, const char* what) {
    const QByteArray plain = trimmed(text);
    if (plain.size() > longest_number || !std::ranges::all_of(plain, [](char c) { return c >= '0' && c <= '9'; }))
        throw Error(QString("%1 „%2“ není číslo.").arg(QString::fromUtf8(what), parsing::text(plain)));
    return whole(plain);
}

void Context::add(ImportHeader header, int number) {
    StatementFigures stated{.line = line, .name = number != 0 ? " č. " + QString::number(number) : QString()};
    if (figures.stated().balances == Stated::Balances::in_header) {
        stated.opening = header.szustuc;
        stated.closing = header.nzustuc;
    }
    figures.open(line, std::move(stated));
    out.headers.push_back(std::move(header));
}

void Context::add(StatementRow row) {
    if (row.hlavicka) {
        StatementFigures stated{.line = line,
                                .name = row.c_vypisu != 0 ? " č. " + QString::number(row.c_vypisu) : QString()};
        if (figures.stated().balances == Stated::Balances::in_header) {
            stated.opening = row.pocatek;
            stated.closing = row.konec;
        }
        figures.open(line, std::move(stated));
    } else if (figures.stated().balances != Stated::Balances::in_records) {
        figures.movement(row.castka, row.storno);
    }
    check_amount(row.pocatek, 12, "Počáteční zůstatek");
    check_amount(row.konec, 12, "Konečný zůstatek");
    check_amount(row.castka, 11, "Částka");
    check_width(row.kl_predc, 6, "Předčíslí účtu");
    check_width(row.kl_nucet, 10, "Číslo účtu");
    check_width(row.kl_banka, 4, "Kód banky");
    check_width(row.ps_predc, 6, "Předčíslí protiúčtu");
    check_width(row.ps_nucet, 10, "Číslo protiúčtu");
    check_width(row.ps_banka, 4, "Kód banky protiúčtu");
    check_width(row.c_vypisu, 5, "Číslo výpisu");
    check_width(row.vs, 10, "Variabilní symbol");
    check_width(row.ks, 4, "Konstantní symbol");
    check_width(row.ss, 10, "Specifický symbol");
    row.menauctu = cut_to(row.menauctu, 3);
    row.kl_nazev = cut_to(row.kl_nazev, 30);
    row.kl_ucet = cut_to(row.kl_ucet, 23);
    row.ps_ucet = cut_to(row.ps_ucet, 23);
    row.mena = cut_to(row.mena, 3);
    row.text1 = cut_to(row.text1, 30);
    row.text2 = cut_to(row.text2, 30);
    out.rows.push_back(std::move(row));
}

void Context::add(ImportItem item) {
    using namespace PLATBYD;
    if (figures.stated().balances != Stated::Balances::in_records)
        figures.movement(item.caspl);
    check_amount(item.caspl, CASPL.width - CASPL.decimals, "Částka");
    check_width(item.cvupl, CVUPL.width, "Číslo výpisu");
    check_width(item.cispl, CISPL.width, "Variabilní symbol");
    check_width(item.spepl, SPEPL.width, "Specifický symbol");
    check_width(item.konpl, KONPL.width, "Konstantní symbol");
    item.adrpl = cut_to(item.adrpl, ADRPL.width);
    item.uctpl = cut_to(item.uctpl, UCTPL.width);
    item.menapl = cut_to(item.menapl, MENAPL.width);
    out.items.push_back(std::move(item));
}

}
