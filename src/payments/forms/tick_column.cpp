#include "payments/forms/tick_column.h"

#include "ui/forms.h"

namespace vorn {

GridColumn tick_column(const QString& head, const Field<QString>& field, KhGrid*& grid,
                       std::function<bool(RecordNumber)> turn, std::function<void(RecordNumber)> typed) {
    const auto current = [&grid]() -> RecordNumber {
        const Cursor& rows = grid->cursor();
        return rows.has_row() ? rows.row().number() : RecordNumber(0);
    };
    const auto turn_current = [current, turn] {
        if (const RecordNumber row = current())
            turn(row);
    };
    // What the cell held when it was entered tells a typed tick from a plain Enter.
    const auto before = std::make_shared<QString>();
    PlainBox& box = text(head, field, "!");
    if (!typed)
        box.picked_only();
    box.on_enter([&grid, field, before] {
        *before = grid->cursor().has_row() ? grid->cursor().row()[field] : QString();
        return true;
    });
    box.on_leave([&grid, field, before, current, turn, typed](Key key) {
        const RecordNumber row = current();
        if (!row)
            return true;
        Cursor& rows = grid->cursor();
        if (key != Key::Enter || rows.row()[field] != *before) {
            if (typed)
                typed(row);
            return true;
        }
        // A row that cannot be ticked keeps the focus, so that the reason can be mended.
        if (!turn(row))
            return false;
        if (rows.position() + 1 < rows.size()) {
            rows.move_to(rows.position() + 1);
            grid->focus_cell(field);
        }
        return true;
    });
    box.on_key("Space", turn_current);
    return column(box).on_click(turn_current);
}

}
