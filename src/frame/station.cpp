/*
 * Holds together what one running program shares: its folders, database, prompts and locks. Tables
 * are located through path_of each time the database asks, so a change of folders moves them
 * without new declarations. Callers reach the user through a wrapper that throws when a question
 * comes up inside a transaction, while the database and the handler of late faults use the plain
 * prompts. Switching the firm goes through use_data_folder, which closes the tables before the
 * paths change.
 */
#include "frame/station.h"

#include "dictionary/firmy.h"
#include "dictionary/hlaknif.h"
#include "frame/error_log.h"
#include "frame/journal_rules.h"
#include "frame/logical_locks.h"
#include "platform/base/error.h"
#include "platform/base/prompts.h"
#include "platform/base/secrets.h"
#include "platform/base/unique_names.h"
#include "platform/xbase/data_session.h"
#include "platform/xbase/storage/session_state.h"

namespace vorn {

namespace {

/// The station's prompts, which refuse to wait for an answer inside a transaction. A progress and a notice wait for
/// nobody, so they pass.
class OutsideTransactions final : public Prompts {
public:
    OutsideTransactions(Prompts& shown, const Database& database) : shown_(shown), database_(database) {}

    // The comma runs the check first, so when it throws, the box is never shown. The other
    // questions below follow the same pattern.
    Answer show(const Message& message) override { return outside(message.text), shown_.show(message); }
    void notice(const QString& text) override { shown_.notice(text); }
    std::unique_ptr<Progress> progress(const QString& text, qint64 total, Cancel cancel) override {
        return shown_.progress(text, total, cancel);
    }
    std::optional<int> choose(const QString& title, const QStringList& items, int initial) override {
        return outside(title), shown_.choose(title, items, initial);
    }
    std::optional<QString> choose_file(const FileRequest& request) override {
        return outside(request.title), shown_.choose_file(request);
    }
    std::optional<QString> choose_folder(const QString& title, const QString& start) override {
        return outside(title), shown_.choose_folder(title, start);
    }
    std::optional<QString> ask_text(const TextRequest& request) override {
        return outside(request.title), shown_.ask_text(request);
    }

private:
    void outside(const QString& what) const {
        if (database_.in_transaction())
            throw Bug("Okno čekající na odpověď se neukazuje uvnitř transakce, která může držet složku; ukládání "
                      "rozhodne uvnitř a řekne to po ní: " +
                      what.left(200));
    }

    Prompts& shown_;
    const Database& database_;
};

}

// Members are built in the order of their declaration: paths_ must exist before the database that
// refers to it, and the database before the guarded prompts that ask it about transactions.
Station::Station(const QString& start_folder, Prompts& prompts, Clock clock, QString name)
    : name_(std::move(name)), prompts_(prompts), clock_(std::move(clock)), paths_(start_folder),
      database_(std::make_unique<Database>(paths_, [this](const TableDeclaration& table) { return path_of(table); })),
      guarded_prompts_(std::make_unique<OutsideTransactions>(prompts_, *database_)),
      logical_locks_(std::make_unique<LogicalLocks>(*this)) {
    database_->tell_waits(name_, &prompts_);
    database_->check_writes(HLAKNIF::table.file, check_journal_writes);
    // What failed after a save is logged and told, and the save stands.
    database_->tell_failed_after_commit([this](const std::exception& fault) {
        const ErrorEntry entry{error_code(fault), failed_after_commit(fault), fault_place(fault, {})};
        log_error(*this, entry, dynamic_cast<const Bug*>(&fault) != nullptr);
        prompts_.warning(entry.text);
    });
}

Station::~Station() = default;

Secrets Station::secrets() const {
    return Secrets(paths_.resolve(folders.ccfnas));
}

const UniqueNames& Station::unique_names() const {
    // The folder is compared as it was set, before it is resolved. A change destroys the old
    // object, so a reference from an earlier call must not be kept across it.
    if (!unique_names_ || unique_names_folder_ != folders.ccfnas) {
        unique_names_ = std::make_unique<UniqueNames>(paths_.resolve(folders.ccfnas), clock_);
        unique_names_folder_ = folders.ccfnas;
    }
    return *unique_names_;
}

void Station::use_data_folder(const QString& folder) {
    database_->close_all();
    folders.cesta_data = Paths::join_path(folder.trimmed(), {});
    // The search order decides which of two files with the same name is found: the firm's folder
    // wins over ccfrep, and scratch comes last.
    paths_.set_search_path({folders.cesta_data, folders.ccfrep.trimmed(), Folders::scratch});
}

QString Station::path_of(const TableDeclaration& declaration) const {
    QString file = declaration.file;
    // The declaration is recognised by its address, not by its name. With ccfcfi at 3 the file
    // name gets a "3" at its end; with 0 it stays as declared.
    if (&declaration == &FIRMY::table && folders.ccfcfi != 0)
        file += QString::number(folders.ccfcfi);

    switch (Place(declaration.place)) {
    case firm_folder:
        return Paths::join_path(folders.cesta_data, file);
    case settings_folder:
        return Paths::join_path(folders.ccfnas, file);
    case scratch_folder:
        return Folders::scratch + file;
    case search_path:
        // The bare name is returned, which leaves the choice of folder to the search path.
        break;
    }
    return file;
}

}
