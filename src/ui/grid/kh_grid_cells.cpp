// How the focus moves among the cells of a grid. An editable cell is entered and left by the same protocol as a box on
// a form; while it is entered, its box lies over it.

#include "ui/grid/grid_view.h"
#include "ui/grid/kh_grid.h"
#include "ui/windows/form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace vorn {
namespace {

/// An arrow key leaves a box at the ends of its text, and one in which nothing was done yet.
bool arrow_leaves(const Input& editor, int direction) {
    const auto* edit = qobject_cast<QLineEdit*>(editor.widget());
    if (!edit)
        return true;
    if (edit->hasSelectedText())
        return !edit->isModified() && edit->selectedText() == edit->text();
    return edit->cursorPosition() == (direction < 0 ? 0 : edit->text().size());
}

}

bool KhGrid::is_for_entry() const {
    return !picked_ && std::ranges::any_of(columns_, [](const GridColumn& column) { return column.editor_; });
}

bool KhGrid::is_editable(int column) const {
    return (columns_[column].editor_ || columns_[column].tickable_) && !is_read_only();
}

void KhGrid::entered(Key key) {
    // A click goes on to name its cell.
    if (key == Key::Mouse)
        return;
    if (is_for_entry() && !cursor_.has_row())
        cursor_.move_to(0);
    if (!is_for_entry() || !cursor_.has_row()) {
        enter_cell(key);
        return;
    }
    const std::vector<int> shown = view_->shown_columns();
    const int remembered = column_;
    if (key == Key::Command && enter_cell(key))
        return;
    for (const int column : shown)
        if (column_ = column; enter_cell(key))
            return;
    column_ = remembered;
}

bool KhGrid::settle(Key key) {
    return leave_cell(key);
}

bool KhGrid::enter_cell(Key key) {
    if (editing_)
        return true;
    if (!cursor_.has_row() || !is_editable(column_))
        return false;
    Input* editor = columns_[column_].editor_;
    if (!editor)
        return true;
    editor->refresh();
    if (!editor->is_enterable() || !editor->enter(key))
        return false;
    // A click lands on the grid before the box lies over the cell, so it places no caret in the box: the box begins as
    // from the keys, and typing replaces its text, a value that the cell's rule proposed included.
    if (key == Key::Mouse)
        editor->resume();
    editing_ = editor;
    edited_record_ = cursor_.row().number();
    view_->synchronize();
    view_->show_editor(editor->widget());
    return true;
}

bool KhGrid::leave_cell(Key key) {
    if (!editing_ || is_leaving_)
        return true;
    const QScopedValueRollback busy(is_leaving_, true);
    redirection_ = -1;
    to_next_row_ = false;
    if (!editing_->leave(key))
        return false;
    close_editor();
    return true;
}

void KhGrid::close_editor() {
    if (Input* editor = std::exchange(editing_, nullptr)) {
        editor->drop_typing();
        view_->show_editor(nullptr);
    }
}

void KhGrid::focus_cell(const AnyField& field) {
    if (is_leaving_) {
        redirection_ = column_of(field.name);
        return;
    }
    leave_cell(Key::Escape);
    column_ = std::max(column_of(field.name), 0);
    focus();
}

void KhGrid::go_on_in_next_row() {
    if (is_leaving_)
        to_next_row_ = true;
}

void KhGrid::arrive(int position, int column, Key key) {
    cursor_.move_to(position);
    column_ = column;
    for (const Rule& rule : moved_)
        rule(key);
}

bool KhGrid::move_to_cell(int position, int column, Key key) {
    // A leave rule may also have sent the focus out of the grid.
    if (!leave_cell(key) || !has_focus())
        return false;
    redirection_ = -1;
    if (cursor_.size() > 0) {
        position = std::clamp(position, 0, cursor_.size() - 1);
        if (position != cursor_.position() && leaves_row_when_ && !leaves_row_when_())
            return false;
        arrive(position, column, key);
    }
    enter_cell(key);
    return true;
}

void KhGrid::move_down() {
    const bool is_at_end = cursor_.position() == cursor_.size() - 1;
    if (!is_at_end || !appends_ || is_read_only()) {
        move_to_cell(cursor_.position() + 1, column_, Key::Down);
    } else if (leave_cell(Key::Down) && has_focus()) {
        add_row();
        move_to_cell(cursor_.position(), column_, Key::Down);
    }
}

void KhGrid::move_sideways(int direction) {
    const std::vector<int> shown = view_->shown_columns();
    const auto place = std::ranges::find(shown, column_) - shown.begin() + direction;
    if (place >= 0 && place < std::ssize(shown) && cursor_.has_row())
        move_to_cell(cursor_.position(), shown[place], direction > 0 ? Key::Tab : Key::BackTab);
}

bool KhGrid::move_on(Key key) {
    if (!is_for_entry() || is_read_only() || !cursor_.has_row())
        return false;
    if (!leave_cell(key) || !has_focus())
        return true;
    if (const int wanted = std::exchange(redirection_, -1); wanted >= 0)
        return move_to_cell(cursor_.position(), wanted, key);
    if (std::exchange(to_next_row_, false))
        return enter_next_row(key);

    // The cells are counted through the rows. A whole row without a cell to enter ends the search.
    const std::vector<int> shown = view_->shown_columns();
    const qint64 width = std::ssize(shown);
    const int direction = key == Key::BackTab ? -1 : +1;
    qint64 cell = cursor_.position() * width + (std::ranges::find(shown, column_) - shown.begin());
    for (int tried = 0; tried < 2 * width; ++tried) {
        cell += direction;
        if (cell < 0 || cell >= cursor_.size() * width)
            break;
        const int column = shown[cell % width];
        const Input* editor = columns_[column].editor_;
        if (!is_editable(column) || (editor && !editor->is_tab_stop()))
            continue;
        arrive(int(cell / width), column, key);
        if (enter_cell(key))
            return true;
    }
    return false;
}

bool KhGrid::enter_next_row(Key key) {
    if (cursor_.position() < cursor_.size() - 1)
        cursor_.move_to(cursor_.position() + 1);
    else if (appends_)
        add_row();
    else
        return false;
    for (const int column : view_->shown_columns()) {
        const Input* editor = columns_[column].editor_;
        if (!is_editable(column) || (editor && !editor->is_tab_stop()))
            continue;
        arrive(cursor_.position(), column, key);
        if (enter_cell(key))
            return true;
    }
    return false;
}

bool KhGrid::key_pressed(QKeyEvent& event) {
    if (editing_ && (editing_->run_shortcut(event.keyCombination()) || editing_->key_pressed(event)))
        return true;
    return moves_by(event) || acts_on(event) || begins_typing(event);
}

bool KhGrid::moves_by(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    // Without a current row the list stands behind its last one.
    const int position = cursor_.has_row() ? cursor_.position() : cursor_.size();
    const bool jumps = modifiers == Qt::ControlModifier || (!modifiers && !editing_);
    const int key = event.key();
    if (key == Qt::Key_Home && jumps)
        move_to_cell(0, column_, Key::Up);
    else if (key == Qt::Key_End && jumps)
        move_to_cell(cursor_.size() - 1, column_, Key::Command);
    else if (key == Qt::Key_Backtab || (key == Qt::Key_Tab && modifiers == Qt::ShiftModifier))
        return move_on(Key::BackTab);
    else if (modifiers)
        return false;
    else if (key == Qt::Key_Tab)
        return move_on(Key::Tab);
    else if (key == Qt::Key_Up)
        move_to_cell(position - 1, column_, Key::Up);
    else if (key == Qt::Key_Down)
        move_down();
    else if (key == Qt::Key_PageUp)
        move_to_cell(position - view_->rows_on_screen(), column_, Key::Up);
    else if (key == Qt::Key_PageDown)
        move_to_cell(position + view_->rows_on_screen(), column_, Key::Command);
    else if (const int side = (key == Qt::Key_Right) - (key == Qt::Key_Left);
             side && (!editing_ || arrow_leaves(*editing_, side)))
        move_sideways(side);
    else
        return false;
    return true;
}

bool KhGrid::acts_on(const QKeyEvent& event) {
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const int key = event.key();
    const bool is_enter = !modifiers && (key == Qt::Key_Return || key == Qt::Key_Enter);
    if (is_enter && !picked_)
        return move_on(Key::Enter);
    if (is_enter) {
        // Enter held down must not run from a lookup into the next one.
        if (!event.isAutoRepeat())
            pick();
    } else if (key == Qt::Key_Space && columns_[column_].tickable_) {
        toggle();
    } else if (key == Qt::Key_F4 && !modifiers && columns_[column_].double_click_) {
        cell_double_clicked();
    } else if (key == Qt::Key_Menu || (key == Qt::Key_F10 && modifiers == Qt::ShiftModifier)) {
        menu_requested();
    } else if (key == Qt::Key_F && modifiers == Qt::ControlModifier) {
        if (leave_cell(Key::Command))
            search();
    } else {
        return false;
    }
    return true;
}

bool KhGrid::begins_typing(QKeyEvent& event) {
    // After a button or a shortcut the cell is entered again by the first key meant for its box.
    const bool is_for_box = event.key() == Qt::Key_F4 || event.key() == Qt::Key_Backspace ||
                            (!event.text().isEmpty() && event.text().front().isPrint());
    if (editing_ || !is_for_box || !enter_cell(Key::Command) || !editing_)
        return false;
    // The key does what it does in the open box, its shortcuts included.
    if (editing_->run_shortcut(event.keyCombination()))
        return true;
    QKeyEvent repeated(event.type(), event.key(), event.modifiers(), event.text());
    QApplication::sendEvent(editing_->widget(), &repeated);
    return true;
}

void KhGrid::pick() {
    if (picked_ && leave_cell(Key::Enter) && cursor_.has_row())
        picked_();
}

void KhGrid::toggle() {
    const GridColumn& column = columns_[column_];
    if (!cursor_.has_row() || is_read_only() || (column.may_tick_ && !column.may_tick_()))
        return;
    cursor_.set_value(column.name(), !column.value()(cursor_.row()).to_bool());
    if (column.ticked_)
        column.ticked_();
}

void KhGrid::cell_pressed(int position, int column, bool on_tick) {
    if (!has_focus())
        return;
    perform([&] {
        if (!move_to_cell(position, column, Key::Mouse) || !on_tick)
            return;
        if (columns_[column].tickable_)
            toggle();
        else if (columns_[column].click_)
            click();
    });
}

void KhGrid::click() {
    // What the box shows was read before the action changed the row.
    if (!leave_cell(Key::Escape) || !cursor_.has_row())
        return;
    columns_[column_].click_();
    if (has_focus())
        enter_cell(Key::Command);
}

void KhGrid::cell_double_clicked() {
    const Action& own = columns_[column_].double_click_;
    if (!own)
        pick();
    else if (leave_cell(Key::Escape) && cursor_.has_row())
        own();
}

}
