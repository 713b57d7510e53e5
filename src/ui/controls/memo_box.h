#pragma once

#include "ui/controls/input.h"

class QPlainTextEdit;

namespace vorn {

/// A text of several lines, stored with CR LF between them. Enter starts a line; Tab moves on.
class MemoBox final : public DeclaredInput<MemoBox> {
public:
    MemoBox(QString caption, Binding binding);
    /// The least size; the box grows with its window.
    MemoBox& size(int characters, int lines) { return characters_ = characters, lines_ = lines, *this; }
    MemoBox& monospaced() { return monospaced_ = true, *this; }

    bool key_pressed(QKeyEvent& event) override;
    bool takes_focus() const override { return true; }

private:
    QWidget* build() override;
    void show_value() override;
    bool settle(Key key) override;
    void drop_typing() override;

    int characters_ = 50;
    int lines_ = 4;
    bool monospaced_ = false;
    QString shown_;
    QPlainTextEdit* edit_ = nullptr;
};

MemoBox& memo(QString caption, Binding binding);

}
