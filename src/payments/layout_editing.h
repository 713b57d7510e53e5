#pragma once

#include "payments/formats/fixed_width.h"
#include "platform/xbase/memory_rows.h"

namespace vorn {

class Kh;

/// The items of a fixed-width layout as the editor lists them, with their order and start columns.
namespace PEXPORT {
// clang-format off
#define VORN_LIST(F) \
    F(PORADI, number, 3) \
    F(POLE, text, 30)     /* a column, a quotation mark and a text, or "=" and a formula */ \
    F(POPIS, text, 30) \
    F(TYP, text, 1) \
    F(DELKA, number, 3) \
    F(DES, number, 1) \
    F(ZAC, number, 3)     /* the start column, from the lengths before it */ \
    F(ZAROVNAT, number, 1) \
    F(DOPLNIT, number, 1) /* the fill, or of a date its form */
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// What the layout editor does with the items of a fixed-width layout. It works on a copy; `layout` gives the text
/// to store.
class LayoutEditing {
public:
    enum class ItemKind { Value = 1, Formula = 2, Column = 3 };
    /// The longest item that a length cell takes.
    static constexpr int longest_item = 30;

    explicit LayoutEditing(const QString& text);

    MemoryRows& items() { return items_; }
    FixedLayout layout() const;
    /// Replaces the items and the header by those of another text.
    void replace(const QString& text);

    /// Numbers the items and gives each its start column.
    void recount();
    /// Inserts an item before the row, or at the end for 0; false when nothing was added.
    bool add(ItemKind kind, const QString& text, QChar type, int length, const FixedColumn* column,
             RecordNumber before);
    /// Swaps the item with its neighbour; answers where it went.
    RecordNumber move(RecordNumber item, int direction);
    void remove(RecordNumber item);
    /// A length cell takes at most the longest item; a text has no decimals.
    void settle(RecordNumber item);

    /// The item's formatting, as "L<__" or "DD.MM.RR".
    static QString code(const Row& item);

private:
    static FixedItem item_of(const Row& row);
    void fill(const FixedLayout& layout);

    FixedLayout header_;
    MemoryRows items_;
};

/// Prints the items of a layout.
void print_layout(Kh& kh, LayoutEditing& editing);

}
