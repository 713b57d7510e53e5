#include "ui/controls/labels.h"

#include "ui/style.h"

#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QUrl>

namespace vorn {

FormLabel::FormLabel(QString text, Look look) : Declared(std::move(text)), look_(look) {
    self_captioned_ = true;
}

QWidget* FormLabel::build() {
    label_ = new QLabel;
    label_->setTextFormat(look_ == Look::Link ? Qt::RichText : Qt::PlainText);
    QFont font = label_->font();
    font.setBold(look_ == Look::Heading || look_ == Look::Warning);
    label_->setFont(font);
    if (look_ == Look::Hint || look_ == Look::Warning) {
        QPalette palette = label_->palette();
        palette.setColor(QPalette::WindowText, look_ == Look::Hint ? colours::muted_text : colours::warning_text);
        label_->setPalette(palette);
    }
    if (wrap_at_) {
        label_->setWordWrap(true);
        label_->setFixedWidth(label_->fontMetrics().horizontalAdvance(u'x') * wrap_at_);
    }
    connect(label_, &QLabel::linkActivated, this, [this] { QDesktopServices::openUrl(address_url(caption())); });
    return label_;
}

void FormLabel::show_caption(const QString& translated) {
    label_->setText(look_ == Look::Link ? "<a href='open'>" + translated.toHtmlEscaped() + "</a>" : translated);
    if (wrap_at_)
        label_->setMinimumHeight(label_->heightForWidth(label_->minimumWidth()));
}

QUrl address_url(const QString& address) {
    const QString bare = address.trimmed();
    if (bare.contains(u'@'))
        return QUrl("mailto:" + bare);
    return QUrl(bare.startsWith("http://") || bare.startsWith("https://") ? bare : "http://" + bare);
}

FormLabel& label(QString text) {
    return *new FormLabel(std::move(text), FormLabel::Look::Plain);
}

FormLabel& heading(QString text) {
    return *new FormLabel(std::move(text), FormLabel::Look::Heading);
}

FormLabel& hint(QString text) {
    return *new FormLabel(std::move(text), FormLabel::Look::Hint);
}

FormLabel& warning(QString text) {
    return *new FormLabel(std::move(text), FormLabel::Look::Warning);
}

FormLabel& hyperlink(QString address) {
    return *new FormLabel(std::move(address), FormLabel::Look::Link);
}

CustomControl::CustomControl(QString caption, QWidget* widget) : Declared(std::move(caption)), custom_(widget) {}

bool CustomControl::takes_focus() const {
    return custom_->focusPolicy() & Qt::TabFocus;
}

bool CustomControl::key_pressed(QKeyEvent& event) {
    // Lists and trees have their own use for the arrows.
    if (event.key() != Qt::Key_Up && event.key() != Qt::Key_Down)
        return false;
    static_cast<QObject*>(custom_)->event(&event);
    return true;
}

void CustomControl::show_value() {
    if (refresh_)
        refresh_();
}

CustomControl& custom(QString caption, QWidget* widget) {
    return *new CustomControl(std::move(caption), widget);
}

CustomControl& gap() {
    return custom({}, new QWidget).grow();
}

}
