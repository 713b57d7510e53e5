/*
 * Puts messages, questions, choices, notices and progress before the user as Qt widgets. The modal
 * prompts follow one pattern: a FocusReturn notes the active window, a dialog opens over
 * dialog_owner and runs its own event loop, and its result comes back as a value, an empty
 * optional where the user backed out. The FocusReturn is declared before the dialog and so is
 * destroyed after it, which gives the focus back once the dialog is gone. Notices and progress do
 * not wait for an answer; progress draws itself from within the calls that the running job makes.
 */
#include "ui/widget_prompts.h"

#include "frame/product.h"
#include "ui/style.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QGridLayout>
#include <QInputDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QTimer>

namespace vorn {
namespace {

QString title_or_program(const QString& title) {
    return title.isEmpty() ? msgcap : title;
}

QMessageBox::StandardButton button_of(Answer answer) {
    // Indexed by the number of the Answer, so the order must match that enumeration, and a new
    // answer needs an entry here.
    constexpr QMessageBox::StandardButton buttons[] = {QMessageBox::Ok,    QMessageBox::Cancel, QMessageBox::Yes,
                                                       QMessageBox::No,    QMessageBox::Retry,  QMessageBox::Abort,
                                                       QMessageBox::Ignore};
    return buttons[int(answer)];
}

QMessageBox::Icon picture_of(Icon icon) {
    // Indexed by the number of the Icon, under the same rule as the buttons above.
    constexpr QMessageBox::Icon pictures[] = {QMessageBox::NoIcon, QMessageBox::Information, QMessageBox::Question,
                                              QMessageBox::Warning, QMessageBox::Critical};
    return pictures[int(icon)];
}

/// The last one is the answer of a box that was closed.
std::vector<Answer> answers_of(Buttons buttons) {
    switch (buttons) {
    case Buttons::OkCancel:
        return {Answer::Ok, Answer::Cancel};
    case Buttons::YesNo:
        return {Answer::Yes, Answer::No};
    case Buttons::YesNoCancel:
        return {Answer::Yes, Answer::No, Answer::Cancel};
    case Buttons::RetryCancel:
        return {Answer::Retry, Answer::Cancel};
    case Buttons::AbortRetryIgnore:
        // Unlike the name, Retry comes first, as the first answer is the default where the message
        // names none. Abort comes last so that closing the box aborts.
        return {Answer::Retry, Answer::Ignore, Answer::Abort};
    case Buttons::Ok:
        break;
    }
    // Also catches a value outside the cases above, so the list is never empty and its front and
    // back can be taken unchecked.
    return {Answer::Ok};
}

// A QLabel otherwise guesses whether its text is markup; this way a "<b>" in the text is shown as
// typed. The label has no parent yet, so the caller must place or delete it.
QLabel* plain_label(const QString& text) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    return label;
}

/// A window that blocks all others while a job runs. A job that is over in a moment never shows it.
class ProgressWindow final : public Progress, private QDialog {
public:
    ProgressWindow(const QString& text, qint64 total, Cancel cancel)
        : QDialog(dialog_owner(), Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
          label_(plain_label(text)), total_(total), may_cancel_(cancel == Cancel::Offered) {
        constexpr int least_width = 360;
        setWindowTitle(msgcap);
        setModal(true);
        setMinimumWidth(least_width);
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(label_);
        layout->addWidget(bar_);
        if (may_cancel_) {
            auto* buttons = new QDialogButtonBox(QDialogButtonBox::Cancel);
            // reject is virtual, so this reaches the override below, which notes the wish and
            // leaves the window open.
            connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
            layout->addWidget(buttons);
        }
        // Override cursors are stacked, so this call is paired with the restore in the destructor.
        QApplication::setOverrideCursor(Qt::BusyCursor);
        // Until the window first appears, the clock runs from here.
        since_shown_.start();
        // A job that cannot be counted may never call again, so its text shows now.
        if (!total && !may_cancel_)
            display();
    }

    ~ProgressWindow() override {
        // Hidden before the members are destroyed, so that focus_return_ then finds this window
        // out of the way.
        hide();
        QApplication::restoreOverrideCursor();
    }

    // Gives false once the user has cancelled, and the job must stop by itself. A click is noticed
    // when display handles events, so a job that calls rarely also reacts late.
    bool advance(qint64 done) override {
        done_ = done;
        display_when_due();
        return !cancelled_;
    }

    void set_text(const QString& text) override {
        label_->setText(text);
        // Paints the new text at once, even if the next full display is not yet due.
        if (isVisible())
            label_->repaint();
        display_when_due();
    }

    void set_total(qint64 total) override { total_ = total; }

private:
    // Escape ends up here as well. Without a cancel button it neither closes the window nor stops
    // the job.
    void reject() override { cancelled_ = may_cancel_; }

    // Waits 300 ms before the first display and then at least 60 ms between two. A job that ends
    // after 250 ms stays unseen, and one that reports thousands of times a second is not slowed by
    // drawing each report.
    void display_when_due() {
        constexpr int first_delay_ms = 300;
        constexpr int interval_ms = 60;
        if (since_shown_.hasExpired(isVisible() ? interval_ms : first_delay_ms))
            display();
    }

    void display() {
        constexpr int steps = 1000;
        // The bar counts in int while the job counts in qint64, so progress is scaled to 1000
        // steps: 3 of 4 thousand million gives 750. A count beyond the total stays at 1000. With a
        // total of 0 the range 0 to 0 shows a busy bar, and nothing is divided by it.
        bar_->setRange(0, total_ ? steps : 0);
        bar_->setValue(total_ ? int(std::min(done_, total_) * steps / total_) : 0);
        QDialog::show();
        // Without a cancel button, keys typed ahead wait for the window that they were meant for.
        QApplication::processEvents(may_cancel_ ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
        // Restarted after the events are handled, so the time spent on drawing does not count
        // towards the interval.
        since_shown_.restart();
    }

    // Initialised before the constructor's body can show the window, so it still sees the window
    // that was active before.
    const FocusReturn focus_return_;
    QLabel* label_;
    QProgressBar* bar_ = new QProgressBar;
    QElapsedTimer since_shown_;
    qint64 done_ = 0;
    qint64 total_;
    bool may_cancel_;
    bool cancelled_ = false;
};

}

// A modal window comes first, so that a prompt opened from a dialog stands above it and is not
// blocked by it. Gives null when no window of the application is active.
QWidget* dialog_owner() {
    QWidget* modal = QApplication::activeModalWidget();
    return modal ? modal : QApplication::activeWindow();
}

// Must be created before the dialog is shown, since afterwards the dialog itself would be the
// active window.
FocusReturn::FocusReturn() : window_(QApplication::activeWindow()), focused_(QApplication::focusWidget()) {}

FocusReturn::~FocusReturn() {
    // Nothing is given back if there was no window, if it has been hidden meanwhile, or if it is
    // active already.
    if (!window_ || !window_->isVisible() || QApplication::activeWindow() == window_)
        return;
    window_->activateWindow();
    // The window is active at once, so that a dialog that opens next finds its owner; what the user typed ahead waits.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // A form's own focus keeper takes the focus on from here to the box that it holds current.
    if (focused_ && focused_->window() == window_ && focused_->isVisible() && focused_->isEnabled())
        focused_->setFocus(Qt::ActiveWindowFocusReason);
}

// The label may have deleted itself by its timer, so this relies on notice_ having turned null by
// then; deleting null does nothing.
WidgetPrompts::~WidgetPrompts() {
    delete notice_;
}

Answer WidgetPrompts::show(const Message& message) {
    const FocusReturn focus_return;
    QMessageBox box(picture_of(message.icon), title_or_program(message.title), {}, {}, dialog_owner());
    box.setTextFormat(Qt::PlainText);
    // The pair goes first: replacing single returns first would make two line breaks of each
    // "\r\n".
    box.setText(QString(message.text).replace("\r\n", "\n").replace(u'\r', u'\n'));
    const std::vector<Answer> answers = answers_of(message.buttons);
    for (const Answer answer : answers)
        box.addButton(button_of(answer));
    // Default and escape button must already be in the box, so both are set after the loop. A
    // default named by the message should be among its answers.
    box.setDefaultButton(button_of(message.default_answer.value_or(answers.front())));
    box.setEscapeButton(button_of(answers.back()));
    // A short message must not clip the box's title.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(title_width(box), 0), grid->rowCount(), 0, 1, grid->columnCount());
    const int pressed = box.exec();
    // Turns each answer into its button and compares that with the one pressed, which spares a
    // table for the way back. If none matches, the closing answer stands.
    const auto found = std::ranges::find(answers, pressed, button_of);
    return found == answers.end() ? answers.back() : *found;
}

void WidgetPrompts::notice(const QString& text) {
    constexpr int padding = 10;
    constexpr int distance = 40;
    constexpr int shortest_ms = 2000;
    constexpr int ms_per_character = 40;
    // One notice shows at a time, and an empty text just removes the present one.
    delete notice_;
    if (text.isEmpty())
        return;

    QLabel* label = plain_label(text);
    notice_ = label;
    // The notice takes no focus and lets clicks through to the window beneath, so it does not
    // disturb typing.
    label->setWindowFlags(Qt::ToolTip | Qt::WindowTransparentForInput);
    label->setMargin(padding);
    // Given a dark window colour, QPalette chooses a light text by itself.
    label->setPalette(QPalette(QColor(colours::text), QColor(colours::text)));
    // The position below needs the final width.
    label->adjustSize();
    const QWidget* owner = dialog_owner();
    // Climbs from a dialog to its outermost window, so the notice appears in the corner of that
    // and not of a small dialog.
    while (owner && owner->parentWidget())
        owner = owner->parentWidget()->window();
    const QRect area = owner ? owner->geometry() : label->screen()->availableGeometry();
    label->move(area.right() - label->width() - distance, area.top() + distance);
    label->show();
    // A text of 50 characters stays for 2000 + 40 * 50 = 4000 ms. With the label as context, the
    // timer lapses if a newer notice deletes the label sooner.
    QTimer::singleShot(shortest_ms + ms_per_character * int(text.size()), label, &QObject::deleteLater);
}

// The window lasts as long as the returned object; destroying it closes the window and restores
// cursor and focus.
std::unique_ptr<Progress> WidgetPrompts::progress(const QString& text, qint64 total, Cancel cancel) {
    return std::make_unique<ProgressWindow>(text, total, cancel);
}

std::optional<int> WidgetPrompts::choose(const QString& title, const QStringList& items, int initial) {
    const FocusReturn focus_return;
    QDialog dialog(dialog_owner());
    dialog.setWindowTitle(title_or_program(title));
    dialog.setMinimumWidth(title_width(dialog));
    auto* list = new QListWidget;
    list->addItems(items);
    list->setSpacing(2);
    list->setCurrentRow(initial);
    list->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // Short menus show whole, without a scroll bar.
    constexpr int shown_rows = 12;
    const int rows = std::min<int>(int(items.size()), shown_rows);
    // Up to 12 rows count. For 20 items with rows of 18 pixels, spacing 2 and a frame of 1, this
    // gives 12 * (18 + 4) + 2 = 266.
    list->setMinimumHeight(rows * (list->sizeHintForRow(0) + 2 * list->spacing()) + 2 * list->frameWidth());
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto* layout = new QVBoxLayout(&dialog);
    // A menu without a question shows no empty line above its choices.
    if (!title.isEmpty())
        layout->addWidget(plain_label(title));
    layout->addWidget(list);
    layout->addWidget(buttons);
    QObject::connect(list, &QListWidget::doubleClicked, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // OK with no row selected, as in an empty list, counts as no choice.
    return dialog.exec() && list->currentRow() >= 0 ? std::optional(list->currentRow()) : std::nullopt;
}

std::optional<QString> WidgetPrompts::choose_file(const FileRequest& request) {
    const FocusReturn focus_return;
    QFileDialog dialog(dialog_owner(), request.title, request.start, request.filter);
    const bool saves = request.purpose != FileRequest::Purpose::Open;
    dialog.setAcceptMode(saves ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(saves ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, request.purpose == FileRequest::Purpose::SaveUnasked);
    // A name typed without extension gets that of the chosen file type.
    const auto take_extension = [&](const QString& filter) {
        // Takes the first extension in the filter: "Tables (*.csv *.txt)" gives csv, while "*.*"
        // gives none and leaves the name as typed.
        dialog.setDefaultSuffix(QRegularExpression(R"(\*\.(\w+))").match(filter).captured(1));
    };
    // filterSelected reports later changes, so the initial filter is applied by hand.
    take_extension(request.filter);
    QObject::connect(&dialog, &QFileDialog::filterSelected, take_extension);
    return dialog.exec() ? std::optional(dialog.selectedFiles().value(0)) : std::nullopt;
}

std::optional<QString> WidgetPrompts::choose_folder(const QString& title, const QString& start) {
    const FocusReturn focus_return;
    const QString chosen = QFileDialog::getExistingDirectory(dialog_owner(), title, start);
    return chosen.isEmpty() ? std::nullopt : std::optional(chosen);
}

std::optional<QString> WidgetPrompts::ask_text(const TextRequest& request) {
    const FocusReturn focus_return;
    QInputDialog dialog(dialog_owner());
    dialog.setWindowTitle(title_or_program(request.title));
    dialog.setLabelText(request.label);
    dialog.setTextValue(request.initial);
    dialog.setTextEchoMode(request.is_password ? QLineEdit::Password : QLineEdit::Normal);
    // The limit is set on the line edit inside the dialog; 0 means no limit. An initial text
    // beyond the limit is cut.
    if (auto* edit = dialog.findChild<QLineEdit*>(); edit && request.max_length)
        edit->setMaxLength(request.max_length);
    // An empty text confirmed with OK comes back as an empty string, distinct from a cancelled
    // dialog.
    return dialog.exec() ? std::optional(dialog.textValue()) : std::nullopt;
}

}
