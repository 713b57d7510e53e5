/*
 * Turns a grid's arrangement into one line of text and back, and keeps that text for each user. A
 * grid is read by load followed by apply_layout_text, and written by layout_text followed by save.
 * Columns are numbered by their declaration in the text, while their place on screen is a separate
 * value, so the vector itself is never reordered.
 */
#include "ui/logic/grid_layout.h"

#include "dictionary/cfg_form.h"
#include "frame/kh.h"
#include "platform/base/paths.h"
#include "platform/base/text.h"

#include <QRegularExpression>
#include <QSettings>

namespace vorn {
namespace {

constexpr auto grid_kind = "G";

// Moves one column and closes the gap it leaves. From 2 to 4, the columns at 3 and 4 step down to
// 2 and 3; from 4 to 2, those at 2 and 3 step up. Positions that were a run from 1 without gaps
// stay one.
void move_column(GridLayout& layout, ColumnLayout& moved, int to) {
    const int from = moved.position;
    for (ColumnLayout& column : layout) {
        if (from < column.position && column.position <= to)
            --column.position;
        else if (to <= column.position && column.position < from)
            ++column.position;
    }
    // Set after the loop, whose tests both skip the moved column while it still holds its old
    // position.
    moved.position = to;
}

// Upper-cased and trimmed here for both lookup and saving, so the two meet on the same key.
Row key_row(Kh& kh, const LayoutStore& store) {
    const QString form = is_blank(store.cfg_name) ? store.form_name : store.cfg_name;
    return kh.table(CFG_FORM::table)
        .blank()
        .set(CFG_FORM::UZIVATEL, kh.user().uz_cislo)
        .set(CFG_FORM::FORM, form.trimmed().toUpper())
        .set(CFG_FORM::DRUH, grid_kind)
        .set(CFG_FORM::NAZEV, store.grid_name.trimmed().toUpper());
}

std::optional<Row> stored_row(Kh& kh, const Row& key) {
    return kh.table(CFG_FORM::table).first([&](const Row& row) {
        return std::ranges::all_of(CFG_FORM::tags,
                                   [&](const AnyField& field) { return row.value(field) == key.value(field); });
    });
}

QSettings user_ini(Kh& kh) {
    return QSettings(kh.paths().resolve(kh.folders().ccfcis, QString::number(kh.user().uz_cislo) + ".INI"),
                     QSettings::IniFormat);
}

}

QString layout_text(const GridLayout& layout) {
    QString text;
    // The number follows the declaration order, not the screen, because apply_layout_text uses it
    // as an index.
    for (int number = 1; const ColumnLayout& column : layout)
        text += QString("this.Column%1.ColumnOrder;%2#this.Column%1.Width;%3#this.Column%1.Visible;%4#")
                    .arg(number++)
                    .arg(column.position)
                    .arg(column.width)
                    .arg(column.visible ? ".T." : ".F.");
    return text;
}

void apply_layout_text(const QString& text, GridLayout& layout) {
    const QRegularExpression entry(R"(^THIS\.COLUMN(\d+)\.(COLUMNORDER|WIDTH|VISIBLE)\s*;\s*(.*)$)");
    const int count = int(layout.size());
    std::multimap<int, ColumnLayout*> places;
    // Upper-casing lets the pattern match the mixed case that layout_text writes.
    for (const QString& piece : text.toUpper().split('#')) {
        const auto parts = entry.match(piece.trimmed());
        // A piece that does not match yields an empty capture, hence 0, and is skipped by the
        // range test.
        const int number = parts.captured(1).toInt();
        if (number < 1 || number > count)
            continue;
        ColumnLayout& column = layout[number - 1];
        const int value = parts.captured(3).toInt();
        if (parts.captured(2) == "VISIBLE")
            column.visible = parts.captured(3) == ".T.";
        else if (value > 0 && parts.captured(2) == "WIDTH")
            column.width = value;
        else if (value > 0)
            places.emplace(std::min(value, count), &column);
    }
    // From left to right, so that no move shifts a column that already has its place.
    for (const auto& [position, column] : places)
        move_column(layout, *column, position);
}

QString LayoutStore::load(Kh& kh) const {
    // The INI key ignores cfg_name, which counts only in CFG_FORM.
    if (!kh.session().exists(CFG_FORM::table))
        return user_ini(kh).value(form_name + "/" + grid_name).toString();
    const auto row = stored_row(kh, key_row(kh, *this));
    return row ? (*row)[CFG_FORM::HODNOTY] : QString();
}

void LayoutStore::save(Kh& kh, const QString& text) const {
    if (!kh.session().exists(CFG_FORM::table))
        return user_ini(kh).setValue(form_name + "/" + grid_name, text);
    // The key row doubles as the new record when none is stored yet.
    Row key = key_row(kh, *this);
    if (auto row = stored_row(kh, key))
        kh.table(CFG_FORM::table).update(row->set(CFG_FORM::HODNOTY, text));
    else
        kh.table(CFG_FORM::table).append(key.set(CFG_FORM::HODNOTY, text));
}

}
