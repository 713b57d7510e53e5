/*
 * Takes the pictures of one gallery entry and hands its prints to the shelf. picture() checks the
 * window's size, then activates the visible and enabled pages of a form in turn and saves each
 * through save_picture(), which checks the texts first. Both ways leave a mark, saved_ or
 * has_printed_, from which has_saved() answers.
 */
#include "camera.h"

#include "support/forms/form_driver.h"
#include "ui/controls/containers.h"

#include <gtest/gtest.h>

namespace vorn {

void Camera::picture(QWidget& window, const QSize& room) {
    auto* form = dynamic_cast<Form*>(&window);
    // A form inside a window is framed with its parent. Qt makes a widget without a parent a
    // window, so the parent is not null here.
    QWidget& framed = window.isWindow() ? window : *window.parentWidget();
    const QSize needed = framed.minimumSizeHint();
    EXPECT_TRUE(needed.width() <= room.width() && needed.height() <= room.height())
        << "The window needs " << needed.width() << "x" << needed.height() << " of " << room.width() << "x"
        << room.height();

    int pages_saved = 0;
    for (Control* control : form ? form->controls() : std::vector<Control*>()) {
        auto* page = dynamic_cast<FormPage*>(control);
        if (!page || !page->is_visible() || !page->is_enabled())
            continue;
        form->perform([page] { page->activate(); });
        save_picture(framed, QString("%1").arg(++pages_saved, 2, 10, QChar(u'0')));
    }
    // A plain widget, or a form with no usable page, still gives one picture, without a page
    // number.
    if (!pages_saved)
        save_picture(framed, {});
}

void Camera::save_picture(QWidget& window, const QString& detail) {
    settle_events();
    EXPECT_EQ(clipped_texts(window), QStringList()) << "Clipped texts";
    EXPECT_TRUE(window.grab().save(next_path(detail, "png")));
}

void Camera::print(Kh&, const PrintJob& job) {
    shelf_.add(job);
    has_printed_ = true;
}

QString Camera::next_path(const QString& detail, const QString& extension) {
    const QString stem = detail.isEmpty() ? name_ : name_ + u'-' + detail;
    QString file = stem + u'.' + extension;
    // A second "X-01.png" becomes "X-01~2.png" and a third "X-01~3.png", so one camera does not
    // overwrite its own pictures.
    for (int copy = 2; saved_.contains(file); ++copy)
        file = QString("%1~%2.%3").arg(stem).arg(copy).arg(extension);
    saved_ << file;
    return folder_.filePath(file);
}

}
