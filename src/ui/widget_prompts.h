#pragma once

#include "platform/base/prompts.h"

#include <QPointer>

class QWidget;

namespace vorn {

/// Talks to the user through message boxes and the toolkit's dialogs.
class WidgetPrompts final : public Prompts {
public:
    ~WidgetPrompts() override;

    Answer show(const Message& message) override;
    void notice(const QString& text) override;
    std::unique_ptr<Progress> progress(const QString& text, qint64 total = 0, Cancel cancel = Cancel::Refused) override;
    std::optional<int> choose(const QString& title, const QStringList& items, int initial = 0) override;
    std::optional<QString> choose_file(const FileRequest& request) override;
    std::optional<QString> choose_folder(const QString& title, const QString& start = {}) override;
    std::optional<QString> ask_text(const TextRequest& request) override;

private:
    QPointer<QWidget> notice_;
};

/// The window over which a dialog opens; null when there is none.
QWidget* dialog_owner();

/// Held while a dialog is open. When it closes, the window that was active before it is made active again, and with it
/// the box that had the focus there: neither the toolkit nor every window manager does so for a window that goes
/// away, and then the keyboard reaches no window until the user clicks one.
class FocusReturn {
public:
    FocusReturn();
    ~FocusReturn();
    FocusReturn(const FocusReturn&) = delete;
    FocusReturn& operator=(const FocusReturn&) = delete;

private:
    QPointer<QWidget> window_;
    QPointer<QWidget> focused_;
};

}
