/*
 * Keeps a multi-line editor in step with a bound value. shown_ holds the text last loaded or
 * stored; with the document's modified flag it tells show_value whether a new value has come in
 * and whether typing still waits for settle. build makes the editor that the other methods work
 * on, so it has to run first.
 */
#include "ui/controls/memo_box.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

namespace vorn {
namespace {

/// A text editor that asks for no more room than it needs at least.
class CompactTextEdit final : public QPlainTextEdit {
    QSize sizeHint() const override { return minimumSize(); }
};

}

MemoBox::MemoBox(QString caption, Binding binding) : DeclaredInput(std::move(caption), std::move(binding)) {
    growth_ = Qt::Horizontal | Qt::Vertical;
}

QWidget* MemoBox::build() {
    constexpr int frame = 12;
    edit_ = new CompactTextEdit;
    if (monospaced_)
        edit_->setFont(QFont("Liberation Mono", edit_->font().pointSize()));
    // Measured after the font is set, because the least size counts characters: by default 50
    // zeros by 4 lines, plus the frame.
    const QFontMetrics font = edit_->fontMetrics();
    edit_->setMinimumSize(font.horizontalAdvance(u'0') * characters_ + frame, font.lineSpacing() * lines_ + frame);
    return edit_;
}

void MemoBox::show_value() {
    if (edit_->isReadOnly() != is_read_only())
        edit_->setReadOnly(is_read_only());
    // Loading resets the cursor and the undo history, so it is skipped while typing is pending or
    // the text is unchanged.
    if (!edit_->document()->isModified() && value().to_text() != shown_)
        drop_typing();
}

void MemoBox::drop_typing() {
    shown_ = value().to_text();
    edit_->setPlainText(shown_);
    edit_->document()->setModified(false);
}

bool MemoBox::settle(Key key) {
    if (edit_->document()->isModified()) {
        // The editor parts lines with LF alone. shown_ takes the CR LF form, the same that
        // show_value compares with.
        shown_ = edit_->toPlainText().replace("\n", "\r\n");
        store(shown_);
        edit_->document()->setModified(false);
    }
    if (key != Key::Escape)
        announce_change();
    return true;
}

bool MemoBox::key_pressed(QKeyEvent& event) {
    const bool moves_in_text = event.key() == Qt::Key_Up || event.key() == Qt::Key_Down;
    const bool starts_line = (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) && !is_read_only() &&
                             !event.modifiers().testFlag(Qt::ControlModifier);
    // event() is protected in the editor's class but public in QObject, hence the cast.
    if (moves_in_text || starts_line)
        static_cast<QObject*>(edit_)->event(&event);
    return moves_in_text || starts_line;
}

MemoBox& memo(QString caption, Binding binding) {
    return *new MemoBox(std::move(caption), std::move(binding));
}

}
