#pragma once

#include "ui/controls/control.h"

class QUrl;

namespace vorn {

/// A text on a form. Declare `caption_from` for one that changes.
class FormLabel final : public Declared<FormLabel> {
public:
    enum class Look { Plain, Heading, Hint, Warning, Link };
    FormLabel(QString text, Look look);

    /// Breaks a long text into lines of about that many characters.
    FormLabel& wrapped(int characters = 70) { return wrap_at_ = characters, *this; }

private:
    QWidget* build() override;
    void show_caption(const QString& translated) override;

    Look look_;
    int wrap_at_ = 0;
    QLabel* label_ = nullptr;
};

FormLabel& label(QString text);
FormLabel& heading(QString text);
/// In grey: how to work the form.
FormLabel& hint(QString text);
FormLabel& warning(QString text);
/// A web or e-mail address that opens on a click.
FormLabel& hyperlink(QString address);
QUrl address_url(const QString& address);

/// Any widget as part of a form: a picture, a chart, a list.
class CustomControl final : public Declared<CustomControl> {
public:
    CustomControl(QString caption, QWidget* widget);
    /// Runs after every action of the form.
    CustomControl& on_refresh(Action action) { return refresh_ = std::move(action), *this; }
    bool takes_focus() const override;
    bool key_pressed(QKeyEvent& event) override;

private:
    QWidget* build() override { return custom_; }
    void show_value() override;

    QWidget* custom_;
    Action refresh_;
};

/// The form takes the widget over.
CustomControl& custom(QString caption, QWidget* widget);
/// Empty room that grows: it pushes apart the parts of a row or a button bar, and fills a cell of a matrix.
CustomControl& gap();

}
