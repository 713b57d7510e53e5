#include "platform/base/code_page.h"
#include "platform/base/error.h"
#include "platform/sheet/compound_file.h"
#include "platform/sheet/little_endian.h"
#include "platform/sheet/sheet_cells.h"

#include <map>

// An XLS workbook is a stream of records in a compound file: first those of the whole book (formats, cell styles,
// shared texts, the list of sheets), then a run of records for each sheet. Excel 5 to 95 and Excel 97 and later write
// the same records, except that the later ones keep texts in UTF-16 and in a shared table.

namespace vorn::sheet_cells {
namespace {

enum Record {
    Formula = 0x0006,
    End = 0x000A,
    DateSystem = 0x0022,
    Password = 0x002F,
    Continue = 0x003C,
    CodePageRecord = 0x0042,
    SheetEntry = 0x0085,
    MultipleNumbers = 0x00BD,
    RichLabel = 0x00D6,
    CellStyle = 0x00E0,
    SharedTextTable = 0x00FC,
    SharedLabel = 0x00FD,
    Number = 0x0203,
    Label = 0x0204,
    LogicalOrError = 0x0205,
    FormulaText = 0x0207,
    CompactNumber = 0x027E,
    Format = 0x041E,
    Begin = 0x0809,
};
constexpr int excel_5 = 0x0500, excel_97 = 0x0600;
constexpr int book_part = 0x0005, worksheet_part = 0x0010;

struct RecordView {
    int type = 0;
    qsizetype at = 0; ///< Where the record begins in the stream.
    QByteArrayView body;
};

/// The records of the stream from a place on, each checked to lie within it.
class Records {
public:
    Records(const LittleEndianReader& stream, qsizetype from) : stream_(stream), at_(from) {}

    std::optional<RecordView> next() {
        if (!stream_.has(at_, 4))
            return std::nullopt;
        const RecordView found{stream_.word(at_), at_, stream_.raw(at_ + 4, stream_.word(at_ + 2))};
        at_ += 4 + found.body.size();
        return found;
    }
    /// The next record, without moving past it.
    std::optional<RecordView> peek() const { return Records(*this).next(); }

private:
    const LittleEndianReader& stream_;
    qsizetype at_;
};

/// Reads across a record and the CONTINUE records after it, as long texts run on. A text's characters take up a
/// flag of their width again where they cross into the next piece.
class PiecedReader {
public:
    PiecedReader(std::vector<QByteArrayView> pieces, const LittleEndianReader& stream)
        : pieces_(std::move(pieces)), stream_(stream) {}

    bool at_end() {
        while (piece_ < pieces_.size() && at_ == pieces_[piece_].size())
            ++piece_, at_ = 0;
        return piece_ == pieces_.size();
    }
    quint8 byte() {
        if (at_end())
            stream_.refuse();
        return quint8(pieces_[piece_][at_++]);
    }
    int word() {
        const int low = byte();
        return low | byte() << 8;
    }
    quint32 double_word() {
        const quint32 low = word();
        return low | quint32(word()) << 16;
    }
    void skip(qint64 count) {
        for (; count > 0; --count)
            byte();
    }

    /// A text as Excel 97 stores it: its length, its flags, then its characters and what it carries along.
    QString text(int length) {
        const int flags = byte();
        const int runs = flags & 0x08 ? word() : 0;
        const qint64 extension = flags & 0x04 ? double_word() : 0;
        QString text = characters(length, flags & 0x01);
        constexpr int run_size = 4;
        skip(qint64{runs} * run_size + extension);
        return text;
    }

private:
    QString characters(int length, bool wide) {
        QString text;
        while (text.size() < length) {
            if (at_ == pieces_[piece_].size()) {
                if (at_end())
                    stream_.refuse();
                wide = byte() & 0x01;
            }
            text += wide ? QChar(char16_t(word())) : QChar(byte());
        }
        return text;
    }

    std::vector<QByteArrayView> pieces_;
    const LittleEndianReader& stream_;
    size_t piece_ = 0;
    qsizetype at_ = 0;
};

/// What the records of the whole book say, as far as the cells of a sheet need it.
struct Book {
    explicit Book(Budget& budget) : shared(budget) {}

    int version = excel_97;
    CodePage code_page = CodePage::Windows1250;
    bool latin = false; ///< Texts of an Excel 5 book in a code page that is none of ours.
    bool from_1904 = false;
    std::map<int, QString> formats;
    std::vector<int> style_formats;
    SharedTexts shared;
    std::optional<quint32> first_sheet;
    QString sheet_name;

    /// A text of the book's code page or, in Excel 97, of either width, from its length on.
    QString text(PiecedReader& in, bool long_length) const {
        const int length = long_length ? in.word() : in.byte();
        if (version == excel_97)
            return in.text(length);
        QByteArray bytes;
        for (int index = 0; index < length; ++index)
            bytes += char(in.byte());
        return latin ? QString::fromLatin1(bytes) : decode(bytes, code_page);
    }

    Shown shown(int style) const {
        if (style < 0 || style >= int(style_formats.size()))
            return Shown::Number;
        const int format = style_formats[style];
        const auto custom = formats.find(format);
        return custom != formats.end() ? shown_by_code(custom->second) : shown_by_builtin(format);
    }
};

PiecedReader piece(const RecordView& record, const LittleEndianReader& stream) {
    return PiecedReader({record.body}, stream);
}

void read_code_page(Book& book, int number) {
    switch (number) {
    case 1250:
        book.code_page = CodePage::Windows1250;
        break;
    case 852:
        book.code_page = CodePage::Dos852;
        break;
    case 895:
        book.code_page = CodePage::Kamenicky895;
        break;
    default:
        book.latin = true;
    }
}

Book read_book(const LittleEndianReader& stream, const QString& path, Budget& budget) {
    Records records(stream, 0);
    const auto begin = records.next();
    if (!begin || begin->type != Begin || !stream.has(begin->at + 4, 4))
        stream.refuse();
    Book book(budget);
    book.version = stream.word(begin->at + 4);
    if ((book.version != excel_5 && book.version != excel_97) || stream.word(begin->at + 6) != book_part)
        stream.refuse();
    while (const auto record = records.next()) {
        PiecedReader in = piece(*record, stream);
        switch (record->type) {
        case End:
            return book;
        case Password:
            throw FileError(path, "je chráněný heslem, a tak jej nelze přečíst.");
        case CodePageRecord:
            read_code_page(book, in.word());
            break;
        case DateSystem:
            book.from_1904 = in.word() == 1;
            break;
        case Format: {
            const int id = in.word();
            QString code = book.text(in, book.version == excel_97);
            budget.take(code.size());
            book.formats[id] = std::move(code);
            break;
        }
        case CellStyle:
            budget.take();
            in.word(); // The font.
            book.style_formats.push_back(in.word());
            break;
        case SheetEntry: {
            const quint32 offset = in.double_word();
            in.byte(); // Whether it is hidden.
            constexpr int worksheet = 0;
            if (in.byte() == worksheet && !book.first_sheet) {
                book.first_sheet = offset;
                book.sheet_name = book.text(in, false);
            }
            break;
        }
        case SharedTextTable: {
            std::vector<QByteArrayView> pieces{record->body};
            while (records.peek() && records.peek()->type == Continue)
                pieces.push_back(records.next()->body);
            PiecedReader texts(std::move(pieces), stream);
            texts.double_word(); // How many cells refer to them.
            const quint32 count = texts.double_word();
            budget.expect(count);
            while (book.shared.size() < count && !texts.at_end())
                book.shared.add(texts.text(texts.word()));
            break;
        }
        default:
            break;
        }
    }
    stream.refuse();
}

/// Reads the cells of one sheet into their rows, as far as rows and columns are asked for.
class SheetCells {
public:
    SheetCells(Book& book, const QString& path, int rows, int columns)
        : book_(book), path_(path), sheet_{blank_rows(rows, columns), {}}, columns_(columns) {}

    void read(const LittleEndianReader& stream) {
        Records records(stream, *book_.first_sheet);
        const auto begin = records.next();
        if (!begin || begin->type != Begin || !stream.has(begin->at + 4, 4) ||
            stream.word(begin->at + 6) != worksheet_part)
            stream.refuse();
        // A chart or another object within the sheet has a run of records of its own, from its Begin to its End.
        int depth = 0;
        while (const auto record = records.next()) {
            if (record->type == Begin)
                ++depth;
            else if (record->type == End && depth-- == 0)
                return;
            else if (depth == 0)
                read_record(*record, stream);
        }
    }

    Sheet sheet() && { return std::move(sheet_); }

private:
    void read_record(const RecordView& record, const LittleEndianReader& stream) {
        PiecedReader in = piece(record, stream);
        if (record.type == FormulaText) {
            if (pending_text_)
                put(pending_text_->first, pending_text_->second, book_.text(in, true));
            pending_text_.reset();
            return;
        }
        if (record.type == MultipleNumbers || is_cell(record.type))
            pending_text_.reset();
        if (record.type == MultipleNumbers) {
            const int row = in.word();
            const int first = in.word();
            constexpr int item_size = 6;
            const qsizetype items = (record.body.size() - 6) / item_size;
            for (qsizetype index = 0; index < items; ++index) {
                const int style = in.word();
                put_number(row, int(first + index), style, compact_number(in.double_word()));
            }
            return;
        }
        if (!is_cell(record.type))
            return;
        const int row = in.word();
        const int column = in.word();
        const int style = in.word();
        if (!wanted(row, column))
            return;
        switch (record.type) {
        case Number:
            put_number(row, column, style, qFromLittleEndian<double>(in_bytes(in, 8).constData()));
            break;
        case CompactNumber:
            put_number(row, column, style, compact_number(in.double_word()));
            break;
        case Label:
        case RichLabel:
            put(row, column, book_.text(in, true));
            break;
        case SharedLabel: {
            const auto text = book_.shared.at(in.double_word());
            if (!text)
                place(row, column).refuse("odkazuje na text, který sešit nemá.");
            put(row, column, *text);
            break;
        }
        case LogicalOrError: {
            const int value = in.byte();
            if (in.byte() == 0)
                put(row, column, value != 0);
            break;
        }
        case Formula:
            read_result(row, column, style, in_bytes(in, 8));
            break;
        }
    }

    static bool is_cell(int type) {
        return type == Number || type == CompactNumber || type == Label || type == RichLabel || type == SharedLabel ||
               type == LogicalOrError || type == Formula;
    }

    static QByteArray in_bytes(PiecedReader& in, int count) {
        QByteArray bytes;
        for (int index = 0; index < count; ++index)
            bytes += char(in.byte());
        return bytes;
    }

    /// A formula's last result: a number, or by the marker in its last two bytes a text that follows in a record of
    /// its own, a logical, an error or an empty text.
    void read_result(int row, int column, int style, const QByteArray& result) {
        if (quint8(result[6]) != 0xFF || quint8(result[7]) != 0xFF)
            return put_number(row, column, style, qFromLittleEndian<double>(result.constData()));
        enum { text = 0, logical = 1 };
        if (result[0] == text)
            pending_text_ = {row, column};
        else if (result[0] == logical)
            put(row, column, result[2] != 0);
    }

    /// A number packed into 30 bits: an integer or the leading bits of a double, either perhaps in hundredths.
    static double compact_number(quint32 packed) {
        double value = 0;
        if (packed & 0x02) {
            value = double(qint32(packed) >> 2);
        } else {
            const quint64 bits = quint64(packed & 0xFFFFFFFC) << 32;
            std::memcpy(&value, &bits, sizeof value);
        }
        return packed & 0x01 ? value / 100 : value;
    }

    CellPlace place(int row, int column) const { return {path_, book_.sheet_name, cell_name(row, column)}; }

    /// Of the rows below those asked for, only the first cell is kept.
    bool wanted(int row, int column) const { return row < int(sheet_.rows.size()) ? column < columns_ : column == 0; }

    void put_number(int row, int column, int style, double value) {
        if (!wanted(row, column))
            return;
        const Shown shown = book_.shown(style);
        put(row, column,
            shown == Shown::Number ? number(value, place(row, column))
                                   : serial_date(value, shown, book_.from_1904, place(row, column)));
    }

    void put(int row, int column, Value value) {
        if (!wanted(row, column))
            return;
        if (row < int(sheet_.rows.size())) {
            sheet_.rows[row][column] = std::move(value);
            return;
        }
        std::vector<Value>& below = sheet_.first_cells_below;
        const size_t index = size_t(row) - sheet_.rows.size();
        if (index >= below.size())
            below.resize(index + 1);
        below[index] = std::move(value);
    }

    Book& book_;
    const QString& path_;
    Sheet sheet_;
    int columns_;
    std::optional<std::pair<int, int>> pending_text_;
};

}

std::optional<Sheet> read_xls(const QByteArray& content, const QString& path, int rows, int columns) {
    const auto stream = compound_stream(content, {"Workbook", "Book"}, path);
    if (!stream)
        throw FileError(path, not_a_workbook);
    const LittleEndianReader records(*stream, path, not_a_workbook);
    Budget budget(path);
    Book book = read_book(records, path, budget);
    if (!book.first_sheet)
        return std::nullopt;
    SheetCells cells(book, path, rows, columns);
    cells.read(records);
    return std::move(cells).sheet();
}

}
