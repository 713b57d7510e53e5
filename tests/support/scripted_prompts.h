#pragma once

#include "platform/base/prompts.h"

#include <deque>
#include <functional>
#include <vector>

namespace vorn {

/// Stands in for the user: records what is shown and answers from a script. A question that the script has no answer
/// for fails the test, and so does an answer that is never asked for.
class ScriptedPrompts : public Prompts {
public:
    ~ScriptedPrompts() override;

    /// For the next box with more than one button, whose text must contain `expected_text`.
    ScriptedPrompts& will_answer(Answer answer, const QString& expected_text = {});
    /// For the next box, before the answers scripted already: a window's own question that comes before them.
    ScriptedPrompts& will_answer_first(Answer answer, const QString& expected_text = {});
    // std::nullopt cancels the dialog.
    ScriptedPrompts& will_choose(std::optional<int> index);
    /// For the next file or folder dialog.
    ScriptedPrompts& will_pick(std::optional<QString> path);
    /// Forgets the paths that no dialog asked for, where a refusal may rightly come before the dialog.
    void forget_picks() { paths_.clear(); }
    /// Forgets the answers that no box asked for, where a refusal may rightly come before the question.
    void forget_answers() { answers_.clear(); }
    ScriptedPrompts& will_type(std::optional<QString> text);

    /// The texts of all boxes so far, questions included.
    QStringList texts() const;
    /// The same, and forgets them.
    QStringList take_texts();
    /// "" when there was none.
    QString last_text() const;
    bool has_shown(const QString& part) const;

    std::vector<Message> messages;
    QStringList notices;
    QStringList progress_texts;
    std::vector<QStringList> menus;
    std::vector<FileRequest> file_requests;
    /// Answers every question beyond the script.
    std::optional<Answer> standing_answer;
    /// The user cancels a job that offers it once it gets this far.
    std::optional<qint64> cancel_at;
    /// Runs while a box is open, as another station would.
    std::function<void(const Message&)> while_shown;

    Answer show(const Message& message) override;
    void notice(const QString& text) override { notices << text; }
    std::unique_ptr<Progress> progress(const QString& text, qint64 total = 0, Cancel cancel = Cancel::Refused) override;
    std::optional<int> choose(const QString& title, const QStringList& items, int initial = 0) override;
    std::optional<QString> choose_file(const FileRequest& request) override;
    std::optional<QString> choose_folder(const QString& title, const QString& start = {}) override;
    std::optional<QString> ask_text(const TextRequest& request) override;

private:
    std::deque<std::pair<Answer, QString>> answers_;
    std::deque<std::optional<int>> choices_;
    std::deque<std::optional<QString>> paths_;
    std::deque<std::optional<QString>> typed_;
};

}
