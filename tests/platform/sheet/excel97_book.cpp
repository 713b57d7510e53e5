/*
 * Builds the bytes of an Excel 97 workbook for the reader's tests. Calls append finished records
 * to two strings, one for the book and one for the sheet's cells, in the order they are made;
 * nothing is sorted or checked, so a test can write what a reader must refuse. Formats and styles
 * come first, since the cells take the numbers they return. stream() then joins the parts and
 * works out where the sheet begins, and file() or small_file() wraps the result in a container.
 */
#include "excel97_book.h"

#include "platform/sheet/compound_file.h"

namespace vorn {
namespace {

/// A text that Latin-1 holds takes a byte a character, any other two.
QByteArray characters(const QString& text) {
    const bool wide = std::ranges::any_of(text, [](QChar c) { return c.unicode() > 0xFF; });
    LittleEndian out;
    // The flag of the width: 1 for two bytes a character, 0 for one. In "Příjem" the ř lies above
    // 0xFF, so all six characters take two bytes: 13 bytes with the flag.
    out.byte(wide);
    for (const QChar c : text)
        wide ? out.word(c.unicode()) : out.byte(c.unicode());
    return out.bytes();
}

QByteArray long_text(const QString& text) {
    // The length counts characters, not bytes: "Č." gives 02 00, the flag 01, then 0C 01 2E 00.
    return LittleEndian().word(text.size()).raw(characters(text)).bytes();
}

}

QByteArray Excel97Book::record(int type, const QByteArray& body) {
    return LittleEndian().word(type).word(body.size()).raw(body).bytes();
}

QByteArray Excel97Book::cell(int type, int row, int column, int style, const QByteArray& rest) {
    return record(type, LittleEndian().word(row).word(column).word(style).raw(rest).bytes());
}

int Excel97Book::style(int format) {
    // stream() writes 16 styles ahead of these, so the first call returns 16 and the next 17.
    // Changing their number there means changing it here.
    constexpr int first_own_style = 16;
    styles_.push_back(format);
    return first_own_style + int(styles_.size()) - 1;
}

int Excel97Book::format(const QString& code) {
    const int id = 164 + formats_++;
    book_ += record(0x041E, LittleEndian().word(id).raw(long_text(code)).bytes());
    return id;
}

void Excel97Book::shared(const QStringList& texts, int split_after) {
    // Where the break falls within a text's characters, the next record repeats the flag of their width.
    QList<QByteArray> pieces{LittleEndian().double_word(texts.size()).double_word(texts.size()).bytes()};
    // Three bytes, the length and the flag, head each text and stay together. The size is checked
    // before each character, so a break never parts the two bytes of a wide one, and a piece may
    // end a little past `split_after`.
    for (const QString& text : texts) {
        const QByteArray encoded = long_text(text);
        const bool wide = encoded[2] != 0;
        pieces.back() += encoded.left(3);
        for (qsizetype at = 3; at < encoded.size(); at += wide ? 2 : 1) {
            if (pieces.back().size() >= split_after)
                pieces.push_back(QByteArray(1, char(wide)));
            pieces.back() += encoded.mid(at, wide ? 2 : 1);
        }
    }
    book_ += record(0x00FC, pieces.takeFirst());
    for (const QByteArray& piece : pieces)
        book_ += record(0x003C, piece);
}

void Excel97Book::shared_repeated(const QString& text, int count) {
    const QByteArray encoded = long_text(text);
    QByteArray body = LittleEndian().double_word(count).double_word(count).bytes();
    int type = 0x00FC;
    for (int left = count; left > 0; type = 0x003C, body.clear()) {
        // Whole copies only, so a continuing record starts with a new text and needs no flag of
        // its own. "a" takes 4 bytes: the first record holds (8224 - 8) / 4 = 2054 copies, the
        // later ones 2056. One copy must fit beside the two counts, or the loop would not advance.
        const int here = std::min(left, int((8224 - body.size()) / encoded.size()));
        book_ += record(type, body + encoded.repeated(here));
        left -= here;
    }
}

void Excel97Book::date_system_1904() {
    book_ += record(0x0022, LittleEndian().word(1).bytes());
}

Excel97Book& Excel97Book::number(int row, int column, double value, int style) {
    cells_ += cell(0x0203, row, column, style, LittleEndian().real(value).bytes());
    return *this;
}

// The value comes already packed: bit 1 marks a whole number in the upper 30 bits, bit 0 a
// division by 100.
Excel97Book& Excel97Book::packed(int row, int column, quint32 value, int style) {
    cells_ += cell(0x027E, row, column, style, LittleEndian().double_word(value).bytes());
    return *this;
}

Excel97Book& Excel97Book::packed_row(int row, int column, const std::vector<quint32>& values) {
    LittleEndian body;
    body.word(row).word(column);
    for (const quint32 value : values)
        body.word(0).double_word(value);
    // The record ends with its last column: two values from column 0 end in column 1.
    cells_ += record(0x00BD, body.word(column + int(values.size()) - 1).bytes());
    return *this;
}

// The index counts from 0 in the texts given to shared() and is not checked against them.
Excel97Book& Excel97Book::shared_label(int row, int column, int index) {
    cells_ += cell(0x00FD, row, column, 0, LittleEndian().double_word(index).bytes());
    return *this;
}

Excel97Book& Excel97Book::label(int row, int column, const QString& text) {
    cells_ += cell(0x0204, row, column, 0, long_text(text));
    return *this;
}

Excel97Book& Excel97Book::logical(int row, int column, bool value) {
    cells_ += cell(0x0205, row, column, 0, LittleEndian().byte(value).byte(0).bytes());
    return *this;
}

Excel97Book& Excel97Book::error(int row, int column) {
    // Shares its record type with logical(); the second byte, 1 here and 0 there, tells an error
    // from a logical.
    cells_ += cell(0x0205, row, column, 0, LittleEndian().byte(0x07).byte(1).bytes());
    return *this;
}

Excel97Book& Excel97Book::formula_text(int row, int column, const QString& text) {
    // The closing FFFF says that the result is no number; the text follows in a record of its own,
    // which must come directly after the formula's.
    const QByteArray result = QByteArray::fromHex("000000000000FFFF");
    cells_ += cell(0x0006, row, column, 0, LittleEndian().raw(result).word(0).double_word(0).word(0).bytes());
    cells_ += record(0x0207, long_text(text));
    return *this;
}

Excel97Book& Excel97Book::formula_number(int row, int column, double value) {
    cells_ += cell(0x0006, row, column, 0, LittleEndian().real(value).word(0).double_word(0).word(0).bytes());
    return *this;
}

QByteArray Excel97Book::stream(const QString& sheet_name) const {
    const auto begin = [](int part) {
        return record(
            0x0809,
            LittleEndian().word(0x0600).word(part).word(0x0DBB).word(1996).double_word(0).double_word(6).bytes());
    };
    const QByteArray end = record(0x000A, {});
    QByteArray globals = begin(0x0005) + record(0x0042, LittleEndian().word(1200).bytes()) + book_;
    for (int index = 0; index < 16; ++index) // The styles that every book has, and the default cell style.
        globals += record(0x00E0, LittleEndian().word(0).word(0).raw(QByteArray(16, 0)).bytes());
    // In the order of the style() calls, which the numbers returned there rely on.
    for (const int format : styles_)
        globals += record(0x00E0, LittleEndian().word(0).word(format).raw(QByteArray(16, 0)).bytes());
    const QByteArray name = LittleEndian().byte(sheet_name.size()).raw(characters(sheet_name)).bytes();
    // The record's head, the sheet's offset, two single bytes and the name. "List1" takes 7 bytes
    // with its length and flag, which makes 17.
    const int entry_size = 4 + 4 + 2 + name.size();
    // The offset is part of the globals that it measures, so the size of its own record and of the
    // end record is added beforehand. Another record put between them must be counted too, or the
    // sheet would not be found.
    const qsizetype sheet_at = globals.size() + entry_size + end.size();
    globals += record(0x0085, LittleEndian().double_word(sheet_at).byte(0).byte(0).raw(name).bytes()) + end;
    return globals + begin(0x0010) + cells_ + end;
}

QByteArray Excel97Book::file(const QString& sheet_name) const {
    return compound_file("Workbook", stream(sheet_name));
}

QByteArray Excel97Book::small_file() const {
    // The directory, the allocation table, the table of small sectors, then the small sectors in the root's stream.
    constexpr int sector = 512, small = 64, end = -2, free = -1, table = -3;
    const QByteArray data = stream();
    // Both divisions round up: 700 bytes take 11 small sectors, 704 bytes, and those take 2
    // sectors.
    const int smalls = int((data.size() + small - 1) / small);
    const int sectors = (smalls * small + sector - 1) / sector;
    // An entry is 128 bytes: 64 for the name padded with zeros, then its length in bytes with the
    // closing zero (18 for "Workbook"), the type, the links, the start and the size.
    const auto entry = [](const QString& name, int type, int child, int start, qint64 size) {
        LittleEndian out;
        for (const QChar c : name.leftJustified(32, u'\0'))
            out.word(c.unicode());
        out.word(2 * (name.size() + 1)).byte(type).byte(1).double_word(free).double_word(free).double_word(child);
        return out.raw(QByteArray(36, 0)).double_word(start).double_word(size).double_word(0).bytes();
    };
    LittleEndian out;
    out.raw(QByteArray::fromHex("D0CF11E0A1B11AE1")).raw(QByteArray(16, 0));
    out.word(0x3E).word(3).word(0xFFFE).word(9).word(6).raw(QByteArray(10, 0));
    // These point to the sectors laid out below: the directory in 0, the table of small sectors in
    // 2. The 1 that closes the next line places the allocation table, and the loop fills the other
    // 108 places for such tables, which brings the header to 512 bytes.
    out.double_word(1).double_word(0).double_word(0).double_word(4096).double_word(2).double_word(1);
    out.double_word(end).double_word(0).double_word(1);
    for (int index = 1; index < 109; ++index)
        out.double_word(free);
    out.raw(entry("Root Entry", 5, 1, 3, qint64{smalls} * small) + entry("Workbook", 2, free, 0, data.size()));
    out.align(sector);
    // Sectors 0 to 2 each stand alone; the root's stream starts at 3, so its links are shifted by
    // 3.
    out.double_word(end).double_word(table).double_word(end);
    for (int index = 0; index < sectors; ++index)
        out.double_word(index + 1 < sectors ? 3 + index + 1 : end);
    // Filling with 0xFF marks the unused entries as free, since -1 is four such bytes.
    out.align(sector, char(0xFF));
    for (int index = 0; index < smalls; ++index)
        out.double_word(index + 1 < smalls ? index + 1 : end);
    out.align(sector, char(0xFF));
    return out.raw(data).align(sector).bytes();
}

}
