#pragma once

#include "platform/sheet/sheet_reader.h"

#include <unordered_map>

namespace vorn::sheet_cells {

/// What a cell's number format makes of its number.
enum class Shown { Number, Date, DateTime, Time };

Shown shown_by_code(const QString& code);
/// The number formats that every workbook knows without listing them.
Shown shown_by_builtin(int id);

/// "C12" for row 11 and column 2, both counted from 0.
QString cell_name(int row, int column);

/// Where a cell lies, for the errors that name it.
struct CellPlace {
    const QString& path;
    const QString& sheet;
    QString cell;

    [[noreturn]] void refuse(const QString& reason) const;
};

/// A number as the program stores it; refuses one that is not finite or too large.
Value number(double value, const CellPlace& place);
/// A day number shown by a date format; a time of day alone is empty. Refuses a number that is no day, nor a moment
/// rounded to its second, between the first of the date system and the 31st of December 9999.
Value serial_date(double serial, Shown shown, bool from_1904, const CellPlace& place);
/// A date written as text, "2014-01-31" or with a time behind a "T"; refuses any other text, and a day before the first
/// of the date system, which no day number could give.
Value text_date(QStringView text, bool from_1904, const CellPlace& place);

/// What reading one workbook may make in all, whichever of its parts it comes from: the texts that its cells share,
/// its number formats and cell styles, and the characters of all of these and of the cells read. No cash book comes
/// near; a file that would go beyond is refused by name before it takes much memory or time.
class Budget {
public:
    static constexpr qint64 most_items = 4'000'000;
    static constexpr qint64 most_characters = 64 << 20;

    explicit Budget(const QString& path) : path_(path) {}

    /// Counts one item of so many characters.
    void take(qint64 characters = 0) {
        if (++items_ > most_items || (characters_ += characters) > most_characters)
            refuse();
    }
    /// Refuses at once a part that says it holds more items than the budget allows.
    void expect(qint64 items) const {
        if (items > most_items - items_)
            refuse();
    }
    const QString& path() const { return path_; }

private:
    [[noreturn]] void refuse() const;

    const QString& path_;
    qint64 items_ = 0;
    qint64 characters_ = 0;
};

/// The texts that a workbook's cells share. The short ones lie in one run of characters, so that millions of them take
/// little more than their letters; each becomes a text of its own once, when a cell first takes it, and cells that
/// take the same one share it.
class SharedTexts {
public:
    explicit SharedTexts(Budget& budget) : budget_(budget) {}

    void add(QString text);
    qsizetype size() const { return qsizetype(ends_.size()); }
    /// None for an index beyond the table.
    std::optional<QString> at(qsizetype index);

private:
    /// A longer text is kept as it came.
    static constexpr qsizetype longest_pooled = 256;

    Budget& budget_;
    QString pooled_;
    /// Where each text ends in `pooled_`; a text kept on its own ends where the one before it does.
    std::vector<quint32> ends_;
    std::unordered_map<qsizetype, QString> made_;
};

SheetRows blank_rows(int rows, int columns);

// Each reader is handed the whole file and returns its first sheet, throwing FileError naming `path`.
std::optional<Sheet> read_xls(const QByteArray& content, const QString& path, int rows, int columns);
std::optional<Sheet> read_xlsx(const QByteArray& content, const QString& path, int rows, int columns);

/// What both readers say of a file that is not a workbook or is damaged.
inline constexpr auto not_a_workbook = "není sešit XLS ani XLSX, nebo je poškozený.";

}
