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

}
