#pragma once

#include "platform/base/byte_spool.h"
#include "platform/base/value.h"

#include <QStringList>

#include <vector>

namespace vorn {

struct CellStyle {
    /// Spreadsheet programs show this format as the user's own short date.
    static constexpr const char* short_date = "m/d/yyyy";

    /// Such as "#,##0.00". Dates without one get the short date.
    QString number_format;
    bool bold = false;
    int font_size = 10;

    bool operator==(const CellStyle&) const = default;
};

struct SheetCell {
    /// Numbers, dates and logicals become cells of their own type, and a text is never a formula.
    Value value;
    CellStyle style;
};

/// An XLS workbook in the Excel 5 format, filled row by row. Rows beyond a sheet's limit go on to a further sheet.
/// Columns are made wide enough for what they hold. The cells go to a temporary file as they come, so that a long
/// workbook is not held in memory; `save` joins them to the book's head, which comes first but is known only then.
class Workbook {
public:
    static constexpr int rows_a_sheet = 16384;
    static constexpr int columns_a_sheet = 256;
    static constexpr int longest_text = 255;

    /// The heading, if any, opens every sheet and stays in view.
    explicit Workbook(std::vector<SheetCell> heading = {});

    void add_row(const std::vector<SheetCell>& cells);
    /// Replaces an old file only when the new one is complete. Throws FileError.
    void save(const QString& resolved_path) const;

private:
    struct Sheet {
        qint64 first_cell = 0; ///< Where its cells begin among `cells_`.
        qint64 cells_size = 0;
        int rows = 0;
    };

    void add_sheet();
    void add_cell(int column, const SheetCell& cell);
    int style_index(const CellStyle& style);
    QByteArray style_records() const;
    /// The records of a sheet before its cells, and after them.
    QByteArray sheet_head(const Sheet& sheet) const;
    QByteArray sheet_tail(const Sheet& sheet) const;

    std::vector<SheetCell> heading_;
    std::vector<Sheet> sheets_;
    /// The cell records of all sheets, one sheet after another.
    ByteSpool cells_;
    QByteArray row_cells_; ///< Of the row being added.
    std::vector<CellStyle> styles_;
    /// In characters of the ten-point font.
    std::vector<int> widths_;
};

}
