/*
 * Shows the real Qt message boxes, menus and progress windows and answers them by simulated keys.
 * Since a prompt waits for its answer, the handler in windows.on_other_dialog is set first and
 * does the checking and the key press while the prompt is open. The tests cover the answers given
 * by keys, the size and labels of the boxes, the return of the keyboard and the cancelling of a
 * job.
 */
#include "support/forms/window_driver.h"
#include "ui/widget_prompts.h"

#include <QLabel>
#include <QMessageBox>
#include <QTest>

namespace vorn {
namespace {

using WidgetPromptsTest = WindowTest;

TEST_F(WidgetPromptsTest, ABoxSpeaksCzechAndAnswersByKey) {
    // Return takes the preselected button, or Yes when none is given. Escape takes the mildest
    // answer on offer: No in a box with two buttons, Cancel where there is one.
    const struct {
        Buttons buttons;
        std::optional<Answer> preselected;
        Qt::Key key;
        Answer expected;
    } cases[] = {
        {Buttons::YesNo, {}, Qt::Key_Return, Answer::Yes},
        {Buttons::YesNo, Answer::No, Qt::Key_Return, Answer::No},
        {Buttons::YesNo, {}, Qt::Key_Escape, Answer::No},
        {Buttons::YesNoCancel, {}, Qt::Key_Escape, Answer::Cancel},
    };
    for (const auto& one : cases) {
        windows.on_other_dialog = [&](QWidget& dialog) {
            auto& box = dynamic_cast<QMessageBox&>(dialog);
            EXPECT_EQ(box.button(QMessageBox::Yes)->text(), "&Ano");
            // The message contains markup and an ampersand, which plain text format shows as they
            // are instead of interpreting them.
            EXPECT_EQ(box.textFormat(), Qt::PlainText);
            QTest::keyClick(&box, one.key);
            EXPECT_TRUE(QTest::qWaitFor([&] { return !box.isVisible(); }));
        };
        EXPECT_EQ(WidgetPrompts().show({"<b>A & B</b>", {}, Icon::Question, one.buttons, one.preselected}),
                  one.expected);
    }
}

// The frame's title bar also holds the program's icon and three buttons.
TEST_F(WidgetPromptsTest, AShortMessageShowsTheWholeTitle) {
    const QString title = "Uzavření období v pokladnách";
    constexpr int frame_buttons = 100;
    int width = 0;
    windows.on_other_dialog = [&](QWidget& dialog) {
        // What is left of the width after the title and the buttons. A title 180 pixels wide needs
        // a dialog of at least 280; a negative rest means the title would be cut off.
        width = dialog.width() - dialog.fontMetrics().horizontalAdvance(title) - frame_buttons;
        QTest::keyClick(&dialog, Qt::Key_Escape);
    };
    WidgetPrompts().show({"OK", title, Icon::Information, Buttons::Ok});
    EXPECT_GE(width, 0);
    windows.on_other_dialog = [&](QWidget& dialog) {
        width = dialog.width() - dialog.fontMetrics().horizontalAdvance(title) - frame_buttons;
        // In the menu the key goes to the widget with the focus, not to the dialog itself.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    };
    WidgetPrompts().choose(title, {"A", "B"}, 0);
    EXPECT_GE(width, 0);
}

TEST_F(WidgetPromptsTest, AMenuShowsItsQuestionOnlyWhenItHasOne) {
    for (const QString& question : {QString(), QString("Uložit faktury ?")}) {
        QStringList shown;
        windows.on_other_dialog = [&](QWidget& dialog) {
            // An empty question must leave no label at all, not an empty one, so the texts of all
            // labels are gathered.
            for (const QLabel* label : dialog.findChildren<QLabel*>())
                shown << label->text();
            // One step down from the preselected 0, then Return, gives the 1 expected below.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        };
        EXPECT_EQ(WidgetPrompts().choose(question, {"Uložit jen označené", "Uložit VŠECHNY", "Nic neukládat"}, 0), 1);
        EXPECT_EQ(shown, question.isEmpty() ? QStringList() : QStringList{question});
    }
}

TEST_F(WidgetPromptsTest, WhenABoxClosesTheKeyboardReachesTheWindowThatOpenedIt) {
    FormDriver form = windows.open("FMAFM");
    ASSERT_TRUE(form.holds_keyboard());
    windows.on_other_dialog = [](QWidget& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); };
    // Each of these returns once Escape has closed it, so the focus can be checked right after the
    // call.
    const std::function<void()> boxes[] = {
        [] {
            WidgetPrompts().show({"Uloženo.", {}, Icon::Information, Buttons::Ok});
        },
        [] {
            WidgetPrompts().choose({}, {"A", "B"});
        },
        [] { WidgetPrompts().ask_text({.label = "Text:", .title = "Text"}); },
    };
    for (const auto& box : boxes) {
        box();
        EXPECT_TRUE(form.holds_keyboard());
    }
    auto progress = WidgetPrompts().progress("Počítám");
    // The window need not be there at once. Without this wait, the last check could pass before
    // the window had ever taken the keyboard.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeModalWidget(); }));
    // A progress window has no answer to wait for; it lasts as long as its object, and the reset
    // closes it.
    progress.reset();
    EXPECT_TRUE(form.holds_keyboard()) << "after a progress window";
}

TEST_F(WidgetPromptsTest, EscapeCancelsOnlyAJobThatOffersIt) {
    for (const Cancel cancel : {Cancel::Offered, Cancel::Refused}) {
        const auto progress = WidgetPrompts().progress("Počítám", 10, cancel);
        // The job keeps reporting while the window is awaited, and a true result also means that
        // it has not been cancelled yet.
        ASSERT_TRUE(QTest::qWaitFor([&] { return progress->advance(1) && QApplication::activeModalWidget(); }));
        QTest::keyClick(QApplication::activeModalWidget(), Qt::Key_Escape);
        // After Escape the next report returns false if cancelling was offered; otherwise the key
        // has no effect and the job goes on.
        EXPECT_EQ(progress->advance(2), cancel == Cancel::Refused);
    }
}

}
}
