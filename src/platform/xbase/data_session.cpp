/*
 * Resolves table paths, opens the files through the `OpenFiles` that a station's sessions share,
 * and keeps each session's tables and cursors under aliases in capitals. A declared table goes
 * from `table` through `path_of` and `open_table` to a `Table` built on the session's access to
 * the shared file; `cursor` makes a view of it on first request. Sessions register with their
 * `Database` by number and leave it in their destructor, so that it can close the tables of all or
 * ask whether one is in a transaction.
 */
#include "platform/xbase/data_session.h"

#include "platform/base/paths.h"
#include "platform/xbase/storage/table_access.h"

#include <QDir>

namespace vorn {
namespace {

QString with_table_extension(const QString& path) {
    // An extension DBF in any case is left alone. "STR" becomes "STR.DBF", and "data.old" becomes
    // "data.old.DBF".
    return file_extension(path).compare("DBF", Qt::CaseInsensitive) == 0 ? path : path + ".DBF";
}

}

Database::Database(const Paths& paths, Locator locator)
    : paths_(paths), locator_(std::move(locator)), files_(std::make_shared<OpenFiles>()) {}

Database::~Database() {
    files_->release_kept();
}

const Paths& Database::paths() const {
    return paths_;
}

void Database::only_read(const QString& folder) {
    // The canonical path gives links and relative spellings of one folder the same name. Qt
    // answers an empty path for a folder that does not exist, so it must exist by now.
    files_->only_read(QDir(folder).canonicalPath(), true);
}

void Database::may_write(const QString& folder) {
    files_->only_read(QDir(folder).canonicalPath(), false);
}

// Clears only what is open under aliases. A table from `open_file` belongs to its caller and stays
// open as long as that caller keeps it.
void Database::close_all() {
    for (const auto& [number, session] : sessions_)
        session->close_all();
    // Other stations may keep the logs alive, and these must hold nothing that could be played over a restore.
    const auto folders = files_->folders();
    files_->release_kept();
    for (const auto& folder : folders)
        folder->checkpoint();
}

void Database::set_patience(std::chrono::milliseconds patience, std::chrono::milliseconds least_for_a_hold) {
    files_->waiting->patience = patience;
    files_->waiting->least_hold_patience = least_for_a_hold;
}

void Database::tell_waits(const QString& station, Prompts* prompts) {
    files_->waiting->station = station;
    files_->waiting->prompts = prompts;
}

void Database::check_writes(const QString& file_name, WriteCheck check) {
    files_->check_writes(file_name, std::move(check));
}

void Database::tell_failed_after_commit(std::function<void(const std::exception&)> tell) {
    files_->tell_failed_after_commit = std::move(tell);
}

bool Database::in_transaction() const {
    return std::ranges::any_of(sessions_, [](const auto& session) { return session.second->in_transaction(); });
}

DataSession::DataSession(Database& database)
    : database_(database), state_(std::make_shared<SessionState>(*this, database.files_)) {
    // `try_emplace` inserts nothing when the number is taken, so with 1 and 3 in use the loop
    // fails once and settles on 2.
    while (!database_.sessions_.try_emplace(number_, this).second)
        ++number_;
}

DataSession::~DataSession() {
    // The state is shared, so whoever still holds it must find no owner rather than a pointer to a
    // destroyed session.
    state_->owner = nullptr;
    database_.sessions_.erase(number_);
}

Database& DataSession::database() const {
    return database_;
}

int DataSession::number() const {
    return number_;
}

QString DataSession::path_of(const TableDeclaration& declaration) const {
    // Without a locator the declared file name is itself the path, and `place` has no effect.
    return database_.locator_ ? database_.locator_(declaration) : QString(declaration.file);
}

std::optional<QString> DataSession::find_file(const QString& path) const {
    // "data.old" is looked for as "data.old.DBF" first and under its bare name second. A path
    // without an extension gets no second try, so a file "STR" is not found in place of a missing
    // "STR.DBF".
    auto found = database_.paths_.find(with_table_extension(path));
    return found || file_extension(path).isEmpty() ? found : database_.paths_.find(path);
}

std::shared_ptr<Table> DataSession::open_table(const QString& alias, const QString& path, const OpenMode& mode) {
    const auto found = find_file(path);
    if (!found)
        throw FileError(database_.paths_.resolve(with_table_extension(path)), "neexistuje.");
    const auto file = database_.files_->table(*found, mode.code_page);
    if (!mode.foreign)
        file->folder()->start_log();
    file->refresh();
    std::shared_ptr<TableAccess> access;
    try {
        access = state_->access_to(file);
    } catch (const FileError& error) {
        // The share told the state of the file that this station has open, which lies there no more.
        if (!TableFile::may_be_held_here(error))
            throw;
        // One more attempt after letting go of the stale file. This access is asked for outside
        // the `try`, so a second failure reaches the caller.
        TableFile::let_go_of_everywhere(file->path());
        file->refresh();
        access = state_->access_to(file);
    }
    auto table = std::make_shared<Table>(alias, std::move(access), mode);
    // Foreign tables and those opened without an alias are not handed to `keep`, so `release_kept`
    // does not concern them.
    if (!mode.foreign && !alias.isEmpty())
        database_.files_->keep(file);
    return table;
}

Table& DataSession::table(const TableDeclaration& declaration) {
    // Declared aliases are in capitals, so an open one is found without making a text of it.
    if (const auto open = aliases_.find(QLatin1StringView(declaration.alias));
        open != aliases_.end() && open->second.table)
        return *open->second.table;
    // `find` turns the alias into capitals, so this also catches a declared alias written
    // otherwise before a file is opened.
    Table* table = find(declaration.alias);
    return table ? *table : open(declaration.alias, path_of(declaration));
}

Table& DataSession::open(const QString& alias, const QString& path, OpenMode mode) {
    const QString name = alias.toUpper();
    const QString wanted = path; // It may be the path of the table that is closed next.
    // Closing first means that when `open_table` throws, the alias is left closed and its former
    // table is not restored. The alias's cursor goes too, with its order, filter and unsaved
    // edits.
    close(name);
    auto table = open_table(name, wanted, mode);
    return *(aliases_[name].table = std::move(table));
}

std::shared_ptr<Table> DataSession::open_file(const QString& path, OpenMode mode) {
    return open_table({}, path, mode);
}

bool DataSession::exists(const TableDeclaration& declaration) const {
    return exists(path_of(declaration));
}

bool DataSession::exists(const QString& path) const {
    return find_file(path).has_value();
}

Table* DataSession::find(const QString& alias) const {
    const auto found = aliases_.find(alias.toUpper());
    return found == aliases_.end() ? nullptr : found->second.table.get();
}

QStringList DataSession::aliases() const {
    QStringList names;
    for (const auto& [name, alias] : aliases_)
        names << name;
    return names;
}

Cursor& DataSession::cursor(const TableDeclaration& declaration) {
    // `table` opens the file if need be, so a declared table does not run into the Bug thrown for
    // an alias that is not open.
    return cursor(table(declaration).alias());
}

Cursor& DataSession::cursor(const QString& alias) {
    const auto found = aliases_.find(alias.toUpper());
    if (found == aliases_.end())
        throw Bug("Tabulka " + alias + " není otevřena.");
    auto& [table, cursor] = found->second;
    // Made once per open alias, so callers asking for the same alias share one current row and
    // buffer. The cursor shares ownership of the table.
    if (!cursor)
        cursor = std::make_unique<Cursor>(table);
    return *cursor;
}

void DataSession::close(const QString& alias) {
    aliases_.erase(alias.toUpper());
}

void DataSession::close_all() {
    aliases_.clear();
}

void DataSession::set_lock_retries(int attempts, std::chrono::milliseconds interval) {
    // The first attempt needs no wait: 5 attempts at 200 ms give 800 ms of patience, while 1, 0 or
    // a negative count gives none.
    state_->lock_patience = std::max(attempts - 1, 0) * interval;
}

bool DataSession::in_transaction() const {
    return state_->depth() > 0;
}

void DataSession::before_commit(std::function<void()> check) {
    invariant(in_transaction(), "Kontrola před potvrzením zápisu patří do transakce.");
    state_->before_commit(std::move(check));
}

}
