// statement FORMAT FILE prints what the reader of a bank statement format makes of a file, as tab-separated UTF-8
// under a heading line. It stores nothing and asks nothing: every account counts as the firm's, every rate is the
// one proposed, and what a reader would tell the user goes to the error output.

#include "bank/statement_reader.h"

#include <QFile>
#include <cstdio>

namespace vorn {
namespace {

// Keeps a text within one cell of one line. The backslash has to be replaced first: done later, it
// would double the backslashes that the other replacements add, and a tab, written as \t, would
// come out as \\t.
QString cell(QString text) {
    return text.replace('\\', "\\\\").replace('\t', "\\t").replace('\r', "\\r").replace('\n', "\\n");
}

QString cell(const Decimal& number) {
    return number.to_string();
}

QString cell(const Date& date) {
    return date.to_iso();
}

QString cell(bool flag) {
    return flag ? "T" : "F";
}

// A bool is integral too, but overload resolution prefers the plain function on an equal match, so
// flags still print as T or F, not as 1 or 0.
template <class T>
requires std::integral<T> QString cell(T number) {
    return QString::number(number);
}

// An empty list joins to an empty text and so gives a blank line. The result of fwrite is not
// looked at here; show() checks the stream once, at the end.
void print(const QStringList& cells) {
    const QByteArray bytes = (cells.join('\t') + '\n').toUtf8();
    std::fwrite(bytes.constData(), 1, bytes.size(), stdout);
}

void print_rows(const std::vector<bank::StatementRow>& rows) {
    // Heading and cells are matched by position alone, so a column added, removed or moved here
    // needs the same change in the row below.
    print({"hlavicka", "pocatek",  "konec",    "menauctu", "kl_nazev", "kl_predc", "kl_nucet", "kl_banka",
           "kl_ucet",  "c_vypisu", "d_vypisu", "ps_predc", "ps_nucet", "ps_banka", "ps_ucet",  "mena",
           "castka",   "storno",   "vs",       "ks",       "ss",       "text1",    "text2"});
    for (const bank::StatementRow& r : rows)
        print({cell(r.hlavicka), cell(r.pocatek),  cell(r.konec),    cell(r.menauctu), cell(r.kl_nazev),
               cell(r.kl_predc), cell(r.kl_nucet), cell(r.kl_banka), cell(r.kl_ucet),  cell(r.c_vypisu),
               cell(r.d_vypisu), cell(r.ps_predc), cell(r.ps_nucet), cell(r.ps_banka), cell(r.ps_ucet),
               cell(r.mena),     cell(r.castka),   cell(r.storno),   cell(r.vs),       cell(r.ks),
               cell(r.ss),       cell(r.text1),    cell(r.text2)});
}

void print_items(const bank::ReadStatement& read) {
    print({"banpl", "cvupl", "datpl", "caspl", "cizmpl", "menapl", "kurspl", "cispl", "konpl", "spepl", "uctpl",
           "adrpl"});
    for (const bank::ImportItem& i : read.items)
        print({cell(i.banpl), cell(i.cvupl), cell(i.datpl), cell(i.caspl), cell(i.cizmpl), cell(i.menapl),
               cell(i.kurspl), cell(i.cispl), cell(i.konpl), cell(i.spepl), cell(i.uctpl), cell(i.adrpl)});
    // The blank line separates the items from the headers, which have a heading and columns of
    // their own.
    print({});
    print({"datuc", "druuc", "nazuc", "uctuc", "szustuc", "nzustuc"});
    for (const bank::ImportHeader& h : read.headers)
        print({cell(h.datuc), cell(h.druuc), cell(h.nazuc), cell(h.uctuc), cell(h.szustuc), cell(h.nzustuc)});
}

void show(int format, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileError(path, "nelze otevřít.");
    bank::ReaderQuestions ask;
    ask.inform = [](const QString& text) { std::fprintf(stderr, "%s\n", text.toUtf8().constData()); };
    // The code is made up from the number itself, without a lookup: prefix 19 and number 2000 give
    // "19-2000", and a zero prefix stays visible as "0-2000".
    ask.own_account = [](qint64 prefix, qint64 number) {
        return bank::OwnAccount{.code = QString::number(prefix) + "-" + QString::number(number)};
    };
    ask.rate = [](const QString&, const Date&, const Decimal& proposal) { return proposal; };
    const bank::ReadStatement read = bank::read_statement(format, file.readAll(), path, ask);
    // The reader fills in which kind of result it made; only that kind is printed.
    if (read.direct)
        print_items(read);
    else
        print_rows(read.rows);
    // Output is buffered, so a full disk may show only at the flush; ferror also reports a failure
    // of an earlier write. Either one ends the program with code 1.
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
        throw Error("The output cannot be written.");
}

}
}

int main(int argc, char** argv) {
    bool is_number = false;
    // With a wrong number of arguments argv[1] is not touched and is_number stays false, so the
    // check below refuses the call just as it does a FORMAT that is not a number.
    const int format = argc == 3 ? QString(argv[1]).toInt(&is_number) : 0;
    if (!is_number || format < vorn::bank::first_format || format > vorn::bank::last_format) {
        // The range is written out in the text and has to follow first_format and last_format by
        // hand.
        std::fputs("Usage: statement FORMAT FILE, FORMAT 1 to 19\n", stderr);
        return 2;
    }
    try {
        vorn::show(format, QFile::decodeName(argv[2]));
        return 0;
    } catch (const vorn::Error& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
