/*
 * Plays the user's part in dialogs from four queues, which the will_ methods fill and the dialogs
 * empty from the front. Order therefore counts only within one queue, and file and folder dialogs
 * share theirs. A missing answer is reported as a test failure, but the dialog still returns a
 * refusal so that the code under test can go on.
 */
#include "support/scripted_prompts.h"

#include <gtest/gtest.h>

namespace vorn {
namespace {

// Writes into the list of the prompts that made it, so it must not outlive them.
class ScriptedProgress : public Progress {
public:
    ScriptedProgress(QStringList& texts, std::optional<qint64> cancel_at) : texts_(texts), cancel_at_(cancel_at) {}

    // With cancel_at at 5, a report of 4 goes on and 5 stops the job; without a value it never
    // stops.
    bool advance(qint64 done) override { return !cancel_at_ || done < *cancel_at_; }
    void set_text(const QString& text) override { texts_ << text; }
    void set_total(qint64) override {}

private:
    QStringList& texts_;
    std::optional<qint64> cancel_at_;
};

template <class T>
T take_next(std::deque<T>& script, const QString& asked, const T& fallback = {}) {
    // The default fallback of the optional queues is std::nullopt, which reads as a cancelled
    // dialog.
    if (script.empty()) {
        ADD_FAILURE() << "No scripted answer for: " << asked.toStdString();
        return fallback;
    }
    T answer = script.front();
    script.pop_front();
    return answer;
}

}

ScriptedPrompts::~ScriptedPrompts() {
    // standing_answer is not counted, as it is never used up.
    EXPECT_EQ(answers_.size() + choices_.size() + paths_.size() + typed_.size(), 0u)
        << "Scripted answers were never asked for. Shown: " << texts().join(" | ").toStdString();
}

ScriptedPrompts& ScriptedPrompts::will_answer(Answer answer, const QString& expected_text) {
    answers_.emplace_back(answer, expected_text);
    return *this;
}

ScriptedPrompts& ScriptedPrompts::will_answer_first(Answer answer, const QString& expected_text) {
    // Of two calls in a row, the later one is answered first.
    answers_.emplace_front(answer, expected_text);
    return *this;
}

ScriptedPrompts& ScriptedPrompts::will_choose(std::optional<int> index) {
    choices_.push_back(index);
    return *this;
}

ScriptedPrompts& ScriptedPrompts::will_pick(std::optional<QString> path) {
    paths_.push_back(std::move(path));
    return *this;
}

ScriptedPrompts& ScriptedPrompts::will_type(std::optional<QString> text) {
    typed_.push_back(std::move(text));
    return *this;
}

QStringList ScriptedPrompts::texts() const {
    QStringList all;
    for (const Message& shown : messages)
        all << shown.text;
    return all;
}

QStringList ScriptedPrompts::take_texts() {
    QStringList all = texts();
    messages.clear();
    return all;
}

QString ScriptedPrompts::last_text() const {
    return messages.empty() ? QString() : messages.back().text;
}

bool ScriptedPrompts::has_shown(const QString& part) const {
    return !texts().filter(part).isEmpty();
}

Answer ScriptedPrompts::show(const Message& message) {
    // The box is recorded before the callback runs, so the callback finds it in last_text(). The
    // script is read only afterwards, so the callback may still add an answer for this very box.
    messages.push_back(message);
    if (while_shown)
        while_shown(message);
    if (message.buttons == Buttons::Ok)
        return Answer::Ok;
    // Scripted answers go first; the standing one steps in when they run out, and then no failure
    // is reported.
    if (answers_.empty() && standing_answer)
        return *standing_answer;
    const Answer refusal = message.buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    const auto [answer, expected_text] = take_next(answers_, message.text, {refusal, {}});
    // An answer scripted without a text fits any question. A mismatch fails the test, yet the
    // answer is still given.
    EXPECT_TRUE(message.text.contains(expected_text))
        << "Expected a question with: " << expected_text.toStdString() << "\nAsked: " << message.text.toStdString();
    return answer;
}

std::unique_ptr<Progress> ScriptedPrompts::progress(const QString& text, qint64, Cancel cancel) {
    progress_texts << text;
    // A job that does not offer cancelling runs on whatever cancel_at says.
    return std::make_unique<ScriptedProgress>(progress_texts, cancel == Cancel::Offered ? cancel_at : std::nullopt);
}

std::optional<int> ScriptedPrompts::choose(const QString& title, const QStringList& items, int) {
    menus.push_back(items);
    return take_next(choices_, title + ' ' + items.join(" / "));
}

std::optional<QString> ScriptedPrompts::choose_file(const FileRequest& request) {
    file_requests.push_back(request);
    return take_next(paths_, "file " + request.title);
}

std::optional<QString> ScriptedPrompts::choose_folder(const QString& title, const QString&) {
    return take_next(paths_, "folder " + title);
}

std::optional<QString> ScriptedPrompts::ask_text(const TextRequest& request) {
    return take_next(typed_, request.label);
}

}
