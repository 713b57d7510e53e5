/*
 * Builds an XLS file in two stages. While rows are added, each cell is encoded at once and
 * appended to a spool shared by all sheets, and only the styles, column widths and sheet sizes
 * stay in memory. Saving then writes the book's head from these, followed by each sheet's head,
 * its stretch of the spool and its tail. Style numbers are fixed in the spooled cells long before
 * the style records exist, so the numbering used while adding must match the order in which the
 * records are later written.
 */
#include "platform/sheet/workbook.h"

#include "platform/base/code_page.h"
#include "platform/base/error.h"
#include "platform/base/files.h"
#include "platform/sheet/compound_file.h"
#include "platform/sheet/little_endian.h"

namespace vorn {
namespace {

enum class Record {
    End = 0x0A,
    Font = 0x31,
    BookWindow = 0x3D,
    Pane = 0x41,
    CodePage = 0x42,
    ColumnInfo = 0x7D,
    SheetEntry = 0x85,
    Style = 0xE0,
    Dimensions = 0x200,
    Number = 0x203,
    Label = 0x204,
    Logical = 0x205,
    SheetWindow = 0x23E,
    NamedStyle = 0x293,
    Format = 0x41E,
    Begin = 0x809,
};
enum class Section { Book = 0x05, Sheet = 0x10 };

// The format reserves the first fonts, styles and number formats.
constexpr int reserved_fonts = 4;
// The format leaves font number 4 out, so the font after the four reserved ones, 0 to 3, is number
// 5.
constexpr int first_own_font = 5;
constexpr int default_cell_style = 15;
constexpr int first_own_style = 16;
constexpr int general_format = 0;
constexpr int short_date_format = 14;
constexpr int first_own_format = 164;

constexpr int widest_column = 60;

// Every record is its type, the length of its body and the body, the first two as 16-bit words.
QByteArray record(Record type, const LittleEndian& body = {}) {
    return LittleEndian().word(static_cast<int>(type)).word(body.bytes().size()).raw(body.bytes()).bytes();
}

// The length goes into one byte and counts characters, so the text may have at most 255 and must
// encode to one byte for each.
QByteArray counted(const QString& text) {
    return LittleEndian().byte(text.size()).raw(encode(text)).bytes();
}

QByteArray begin_record(Section section) {
    constexpr int excel_5 = 0x500;
    return record(Record::Begin, LittleEndian().word(excel_5).word(static_cast<int>(section)).word(0x096C).word(1993));
}

QByteArray font_record(const CellStyle& style) {
    constexpr int twips_a_point = 20;
    constexpr int automatic_colour = 0x7FFF;
    constexpr int east_european = 238;
    LittleEndian body;
    // Sizes are stored in twentieths of a point: 10 points become 200.
    body.word(style.font_size * twips_a_point).word(0).word(automatic_colour).word(style.bold ? 700 : 400);
    return record(Record::Font, body.double_word(0).byte(east_european).byte(0).raw(counted("Arial")));
}

QByteArray style_record(int font, int format, bool is_named) {
    constexpr int bottom_aligned = 0x20;
    constexpr int own_font_and_format = 0x0C;
    constexpr int default_colours = 0x20C0;
    LittleEndian body;
    body.word(font)
        .word(format)
        .word(is_named ? 0xFFF5 : 1)
        .byte(bottom_aligned)
        .byte(is_named ? 0 : own_font_and_format);
    return record(Record::Style, body.double_word(default_colours).double_word(0));
}

// The offset takes four bytes whatever its value, so an entry made with offset 0 has the size of
// the final one. The index does change the size: "List10" is a byte longer than "List9".
QByteArray sheet_entry(qsizetype offset, std::size_t index) {
    return record(Record::SheetEntry,
                  LittleEndian().double_word(offset).word(0).raw(counted("List" + QString::number(index + 1))));
}

/// Days since 30.12.1899.
double serial_number(const DateTime& moment) {
    constexpr double milliseconds_a_day = 86'400'000;
    // The whole part is the day and the fraction the time: noon on 31.1.2014 gives 41670.5.
    return (moment.date() - Date(1899, 12, 30)) + moment.milliseconds() / milliseconds_a_day;
}

}

Workbook::Workbook(std::vector<SheetCell> heading) : heading_(std::move(heading)) {
    add_sheet();
}

void Workbook::add_sheet() {
    // Only the last sheet ever grows, so its cells form one unbroken stretch of the spool from
    // here on.
    sheets_.push_back({.first_cell = cells_.size()});
    if (!heading_.empty())
        add_row(heading_);
}

void Workbook::add_row(const std::vector<SheetCell>& cells) {
    if (cells.size() > columns_a_sheet)
        throw Error("Tabulka má více sloupců, než soubor XLS pojme.");
    // A new sheet starts only when a further row comes, so an exactly full one leaves no empty
    // sheet behind it. The heading counts as a row, leaving 16383 for the others. Adding a sheet
    // calls back here for the heading, which ends there because the new sheet has no rows yet.
    if (sheets_.back().rows == rows_a_sheet)
        add_sheet();
    widths_.resize(std::max(widths_.size(), cells.size()));
    // Cleared only after a sheet may have been added, as its heading goes through the same buffer.
    row_cells_.clear();
    for (std::size_t column = 0; column < cells.size(); ++column)
        add_cell(static_cast<int>(column), cells[column]);
    cells_.append(row_cells_);
    // Taken after any new sheet, which could move the vector's elements. The row count goes up
    // last because the cells just encoded used it as their row number, counted from 0.
    Sheet& sheet = sheets_.back();
    sheet.cells_size += row_cells_.size();
    ++sheet.rows;
}

void Workbook::add_cell(int column, const SheetCell& cell) {
    const Value& value = cell.value;
    // The text is made for every kind of value: it tells an empty cell, which gets no record, and
    // gives the column its width. Only text cells store it, cut to 255 characters.
    const QString text = value.to_text().left(longest_text);
    if (text.isEmpty())
        return;
    CellStyle style = cell.style;
    const bool is_date = value.is_date() || value.is_date_time();
    if (is_date && style.number_format.isEmpty())
        style.number_format = CellStyle::short_date;

    LittleEndian body;
    // Row, column and style open the body of all three kinds of cell record.
    body.word(sheets_.back().rows).word(column).word(style_index(style));
    if (value.is_text())
        row_cells_ += record(Record::Label, body.word(text.size()).raw(encode(text)));
    else if (value.is_logical())
        row_cells_ += record(Record::Logical, body.byte(value.to_bool()).byte(0));
    else
        row_cells_ += record(Record::Number,
                             body.real(is_date ? serial_number(value.to_date_time()) : value.to_decimal().to_double()));

    // A quarter more allows for capitals and for thousands separators.
    const int width = static_cast<int>(text.size()) * style.font_size * 5 / (4 * CellStyle().font_size) + 2;
    // Ten characters at 10 points give 500 / 40 + 2 = 14, at 8 points 400 / 40 + 2 = 12. The width
    // so far is the lower bound, so a column never shrinks, and it stays within the upper bound of
    // 60.
    widths_[column] = std::clamp(width, widths_[column], widest_column);
}

int Workbook::style_index(const CellStyle& style) {
    // Styles are only ever appended, never sorted or removed, because cells already spooled carry
    // these numbers.
    const auto index = std::find(styles_.begin(), styles_.end(), style) - styles_.begin();
    if (index == std::ssize(styles_))
        styles_.push_back(style);
    return first_own_style + static_cast<int>(index);
}

QByteArray Workbook::style_records() const {
    QByteArray fonts = font_record({}).repeated(reserved_fonts);
    QByteArray formats;
    // Fifteen named styles and one cell style take numbers 0 to 15, so that the loop's first style
    // gets 16, as `style_index` promised.
    QByteArray styles =
        style_record(0, general_format, true).repeated(default_cell_style) + style_record(0, general_format, false);
    for (int index = 0; index < std::ssize(styles_); ++index) {
        const QString& pattern = styles_[index].number_format;
        // Each style with a pattern of its own gets its own format number, even if another has the
        // same pattern. The style at position 2 with "#,##0.00" has font 7, format 166 and style
        // number 18.
        const int format = pattern.isEmpty()                  ? general_format
                           : pattern == CellStyle::short_date ? short_date_format
                                                              : first_own_format + index;
        fonts += font_record(styles_[index]);
        if (format >= first_own_format)
            formats += record(Record::Format, LittleEndian().word(format).raw(counted(pattern)));
        styles += style_record(first_own_font + index, format, false);
    }
    constexpr int built_in = 0x8000;
    return fonts + formats + styles + record(Record::NamedStyle, LittleEndian().word(built_in).byte(0).byte(0xFF));
}

QByteArray Workbook::sheet_head(const Sheet& sheet) const {
    constexpr int units_a_character = 256;
    QByteArray out = begin_record(Section::Sheet);
    // The widths are those of all sheets together, so this is right only once all rows are in. A
    // column that never held anything has width 0 and gets no record.
    for (int column = 0; column < std::ssize(widths_); ++column)
        if (widths_[column] > 0)
            out += record(Record::ColumnInfo, LittleEndian()
                                                  .word(column)
                                                  .word(column)
                                                  .word(widths_[column] * units_a_character)
                                                  .word(default_cell_style)
                                                  .double_word(0));
    return out + record(Record::Dimensions,
                        LittleEndian().word(0).word(sheet.rows).word(0).word(std::ssize(widths_)).word(0));
}

QByteArray Workbook::sheet_tail(const Sheet& sheet) const {
    constexpr int usual_view = 0xB6, frozen = 0x108, selected = 0x600, lower_pane = 2;
    QByteArray out;
    // The first sheet is told by its address, so `sheet` must be the element of `sheets_` itself
    // and not a copy.
    const int view = usual_view | (heading_.empty() ? 0 : frozen) | (&sheet == &sheets_.front() ? selected : 0);
    out += record(Record::SheetWindow, LittleEndian().word(view).double_word(0).double_word(0));
    // One row stays above the split, and the pane below begins with row 1, the first after the
    // heading.
    if (!heading_.empty())
        out += record(Record::Pane, LittleEndian().word(0).word(1).word(1).word(0).word(lower_pane));
    return out + record(Record::End);
}

void Workbook::save(const QString& resolved_path) const {
    // The window's place and size, its scroll bars and tabs, and the first sheet as the open one.
    const QByteArray window = QByteArray::fromHex("00000000 0040 0020 3800 0000 0000 0100 5802");
    QByteArray book = begin_record(Section::Book) + record(Record::CodePage, LittleEndian().word(1250)) +
                      record(Record::BookWindow, LittleEndian().raw(window)) + style_records();

    // The entries hold the places of the sheets, counted from the start of the stream, so the size
    // of the whole book part must be known before the first entry is written.
    qsizetype book_size = book.size() + record(Record::End).size();
    for (std::size_t index = 0; index < sheets_.size(); ++index)
        book_size += sheet_entry(0, index).size();
    std::vector<std::pair<QByteArray, QByteArray>> frames; // Of each sheet, around its cells.
    qint64 sheets_size = 0;
    for (std::size_t index = 0; index < sheets_.size(); ++index) {
        // With a book part of 1000 bytes and a first sheet of 5000, the entries say 1000 and 6000.
        book += sheet_entry(book_size + sheets_size, index);
        frames.emplace_back(sheet_head(sheets_[index]), sheet_tail(sheets_[index]));
        sheets_size += frames.back().first.size() + sheets_[index].cells_size + frames.back().second.size();
    }
    book += record(Record::End);

    // The container is laid out for exactly this many bytes, so what is written between its head
    // and tail must add up to it.
    const CompoundFrame container = compound_frame("Book", book.size() + sheets_size);
    FileWriter out(resolved_path);
    out.write(container.head);
    out.write(book);
    for (std::size_t index = 0; index < sheets_.size(); ++index) {
        out.write(frames[index].first);
        cells_.read_in_pieces(sheets_[index].first_cell, sheets_[index].cells_size,
                              [&](const QByteArray& cells) { out.write(cells); });
        out.write(frames[index].second);
    }
    out.write(container.tail);
    out.commit();
}

}
