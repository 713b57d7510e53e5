#pragma once

#include <QStringList>

#include <memory>
#include <optional>

namespace vorn {

enum class Icon { None, Information, Question, Warning, Stop };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

/// A message box. An empty title stands for the application's caption.
struct Message {
    QString text;
    QString title;
    Icon icon = Icon::Information;
    Buttons buttons = Buttons::Ok;
    /// The first button when not given.
    std::optional<Answer> default_answer;
};

struct FileRequest {
    /// Save asks before it gives a file that exists; with SaveUnasked the caller does.
    enum class Purpose { Open, Save, SaveUnasked };

    QString title;
    /// The resolved folder or file to start from.
    QString start;
    /// Such as "Tabulky (*.dbf)"; empty for all files.
    QString filter;
    Purpose purpose = Purpose::Open;
};

struct TextRequest {
    QString label;
    QString title;
    QString initial;
    /// 0 for any length.
    int max_length = 0;
    bool is_password = false;
};

/// Shows that a long job runs, for as long as it lives.
class Progress {
public:
    virtual ~Progress() = default;

    /// Cheap enough to call for every row. False once the user has cancelled.
    virtual bool advance(qint64 done) = 0;
    virtual void set_text(const QString& text) = 0;
    virtual void set_total(qint64 total) = 0;
};

enum class Cancel { Refused, Offered };

/// How logic talks to the user. The program answers with dialogs, tests with a script.
class Prompts {
public:
    virtual ~Prompts() = default;

    /// Closing the box gives Cancel, or No or Ok where there is no such button.
    virtual Answer show(const Message& message) = 0;
    /// A short note that needs no answer and goes away by itself.
    virtual void notice(const QString& text) = 0;
    /// A total of 0 shows only that something is going on.
    virtual std::unique_ptr<Progress> progress(const QString& text, qint64 total = 0,
                                               Cancel cancel = Cancel::Refused) = 0;
    /// A menu; the index of the chosen item, counted from 0.
    virtual std::optional<int> choose(const QString& title, const QStringList& items, int initial = 0) = 0;
    virtual std::optional<QString> choose_file(const FileRequest& request) = 0;
    virtual std::optional<QString> choose_folder(const QString& title, const QString& start = {}) = 0;
    virtual std::optional<QString> ask_text(const TextRequest& request) = 0;

    void message(const QString& text, const QString& title = {}, Icon icon = Icon::Information) {
        show({text, title, icon});
    }
    void warning(const QString& text, const QString& title = {}) { message(text, title, Icon::Warning); }
    void error(const QString& text, const QString& title = {}) { message(text, title, Icon::Stop); }
    /// True for Yes.
    bool question(const QString& text, const QString& title = {}, Answer default_answer = Answer::Yes,
                  Icon icon = Icon::Question) {
        return show({text, title, icon, Buttons::YesNo, default_answer}) == Answer::Yes;
    }
};

}
