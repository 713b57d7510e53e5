#pragma once

#include "platform/xbase/declaration.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace vorn {

class RowSet;

/// One item of a fixed-width layout: a column, a constant text (after a quotation mark) or a formula (after "=").
struct FixedItem {
    enum Alignment { Left = 1, Right = 2 };
    enum Fill { Blanks = 1, Zeros = 2 };
    enum DateForm { Dotted = 1, DottedShort = 2, Digits = 3, DigitsShort = 4 };

    /// "L<__", "00>P", "DD.MM.RR" and so on, as the editor shows the item's formatting.
    QString code() const;
    bool is_date() const { return typ == u'D'; }

    QString pole;
    QString popis;
    QChar typ = u'C';
    int delka = 1;
    int des = 0;
    int zarovnat = Left;
    int doplnit = Blanks; ///< The date form for an item of type "D".
};

/// The user's layout of a fixed-width text file. The header values are carried through unchanged; the writer uses none
/// of them.
struct FixedLayout {
    /// Reads the layout as the editor stores it; what it cannot read yields the defaults.
    static FixedLayout read(const QString& text);
    /// A header line and one line per item, fields between TABs, lines closed by CR LF.
    QString to_text() const;

    QString alias;
    int file_type = 1;
    int code_page = 1;
    int separator = 1;
    int decimal_sign = 1;
    std::vector<FixedItem> items;
};

/// The lines of a fixed-width file, or why none can be written.
struct FixedWidthFile {
    QByteArray bytes;
    QString refusal; ///< A formula that does not compile, or a number wider than its item.
};

/// Renders every row through the layout, a line per row closed by CR LF. A number that does not fit its item is
/// refused with a message naming the item and the row; texts and dates are cut.
FixedWidthFile fixed_width_file(const FixedLayout& layout, const RowSet& rows);

/// The columns that a payment file of the fixed-width kind can carry, one row per payment. Other books keep work rows
/// of the same name, so these stand in a namespace of their own.
namespace payment_orders::XPLATBY {
// clang-format off
#define VORN_LIST(F) \
    F(POR_CIS, number, 3)         /* running number from 1 */ \
    F(OD_UCETP, long_number, 6)   /* payer's prefix */ \
    F(OD_UCETK, long_number, 10)  /* payer's base number */ \
    F(OD_BANKA, number, 4)        /* payer's bank code */ \
    F(KAM_UCETP, long_number, 6)  /* payee's prefix */ \
    F(KAM_UCETK, long_number, 10) /* payee's base number */ \
    F(KAM_BANKA, number, 4)       /* payee's bank code */ \
    F(DATUM, date)                /* payment date */ \
    F(CASTKA, decimal, 12, 2)     /* amount in crowns */ \
    F(VAR_S, long_number, 10)     /* variable symbol */ \
    F(KONST_S, number, 4)         /* constant symbol */ \
    F(SPECIF_S, long_number, 10)  /* specific symbol */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// What the layout editor offers of those columns.
struct FixedColumn {
    const char* name;
    const char* description;
    QChar typ;
    int delka;
    int des;
};
extern const std::vector<FixedColumn> fixed_width_columns;

}
