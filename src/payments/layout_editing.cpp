/*
 * Keeps a fixed-width layout as rows in memory that a grid can edit, and turns them back into a
 * FixedLayout for saving or printing. The items live in the rows and the rest of the layout in
 * header_. Each change of order or length ends in recount(), which keeps numbers and start places
 * right.
 */
#include "payments/layout_editing.h"

#include "frame/tiskw.h"
#include "platform/base/text.h"

namespace vorn {

using namespace PEXPORT;

LayoutEditing::LayoutEditing(const QString& text) : items_(columns) {
    replace(text);
}

void LayoutEditing::replace(const QString& text) {
    fill(FixedLayout::read(text));
}

void LayoutEditing::fill(const FixedLayout& layout) {
    header_ = layout;
    // The header keeps no items, otherwise layout() would return the old ones in front of the
    // edited ones.
    header_.items.clear();
    items_.clear();
    for (const FixedItem& item : layout.items)
        items_.append(items_.blank()
                          .set(POLE, item.pole)
                          .set(POPIS, item.popis)
                          .set(TYP, QString(item.typ))
                          .set(DELKA, item.delka)
                          .set(DES, item.des)
                          .set(ZAROVNAT, item.zarovnat)
                          .set(DOPLNIT, item.doplnit));
    recount();
}

FixedItem LayoutEditing::item_of(const Row& row) {
    const QString type = row[TYP];
    // An empty type counts as C.
    return {row[POLE],     row[POPIS],  type.isEmpty() ? QChar(u'C') : type[0], row[DELKA], row[DES],
            row[ZAROVNAT], row[DOPLNIT]};
}

FixedLayout LayoutEditing::layout() const {
    FixedLayout layout = header_;
    items_.scan([&](const Row& row) { layout.items.push_back(item_of(row)); });
    return layout;
}

// Starts count from 1 and each follows from the lengths before it: lengths 10, 3 and 5 start at 1,
// 11 and 14.
void LayoutEditing::recount() {
    int start = 1;
    int number = 0;
    for (Row row : items_.rows()) {
        items_.update(row.set(PORADI, ++number).set(ZAC, start));
        start += row[DELKA];
    }
}

bool LayoutEditing::add(ItemKind kind, const QString& text, QChar type, int length, const FixedColumn* column,
                        RecordNumber before) {
    Row item = items_.blank();
    switch (kind) {
    case ItemKind::Column:
        // Only fields of type C, N or D can be placed in a layout.
        if (!column || !QString("CND").contains(column->typ))
            return false;
        item.set(POLE, column->name)
            .set(POPIS, column->description)
            .set(TYP, QString(column->typ))
            .set(DELKA, column->delka)
            .set(DES, column->des);
        break;
    case ItemKind::Value:
        if (length <= 0)
            return false;
        // A leading quotation mark, with no closing one, marks a fixed value; the text is padded
        // on the right to the item's length.
        item.set(POLE, "\"" + pad_right(text, length)).set(POPIS, "\"" + pad_right(text, length));
        break;
    case ItemKind::Formula:
        if (length <= 0)
            return false;
        item.set(POLE, "=" + text).set(POPIS, "=" + text);
        break;
    }
    if (kind != ItemKind::Column)
        item.set(TYP, QString(type)).set(DELKA, length).set(DES, 0);
    // Comes after the type is set, because numbers align right and the rest left.
    item.set(DOPLNIT, FixedItem::Blanks).set(ZAROVNAT, item[TYP] == "N" ? FixedItem::Right : FixedItem::Left);
    if (before > 0 && before <= items_.record_count())
        items_.insert(before, item);
    else
        items_.append(item);
    recount();
    return true;
}

RecordNumber LayoutEditing::move(RecordNumber item, int direction) {
    const RecordNumber other = item + direction;
    if (item < 1 || other < 1 || other > items_.record_count())
        return item;
    Row moved = items_.read(item);
    items_.erase(item);
    // The erase has shortened the list by one: moving item 3 of 4 down leaves three records, and
    // the item goes in as record 4.
    items_.insert(other <= items_.record_count() ? other : items_.record_count() + 1, moved);
    recount();
    return other;
}

void LayoutEditing::remove(RecordNumber item) {
    if (item >= 1 && item <= items_.record_count()) {
        items_.erase(item);
        recount();
    }
}

// Limits the length to longest_item and clears the decimals of text items before the places are
// recounted.
void LayoutEditing::settle(RecordNumber item) {
    if (item < 1 || item > items_.record_count())
        return;
    Row row = items_.read(item);
    if (row[DELKA] > longest_item)
        row.set(DELKA, longest_item);
    if (row[TYP] == "C")
        row.set(DES, 0);
    items_.update(row);
    recount();
}

QString LayoutEditing::code(const Row& item) {
    return item_of(item).code();
}

void print_layout(Kh& kh, LayoutEditing& editing) {
    tiskw(kh, PrintJob("nast_txt", editing.items()));
}

}
