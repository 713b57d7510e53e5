#pragma once

#include "platform/xbase/cursor.h"
#include "platform/xbase/declaration.h"
#include "platform/xbase/table.h"

#include <QStringList>
#include <chrono>
#include <map>

namespace vorn {

class OpenFiles;
class Paths;
class Prompts;
class SessionState;

/// What the data sessions of one station share: the way to the files, and the tags built over them.
class Database {
public:
    /// Gives a declared table's path without extension, as `paths` understands it.
    using Locator = std::function<QString(const TableDeclaration&)>;

    /// `paths` must outlive the database, and the database its sessions.
    explicit Database(const Paths& paths, Locator locator = {});
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const Paths& paths() const;
    /// Closes the tables of every session, as before a restore or a change of firm.
    void close_all();
    /// Until `may_write`, this station opens nothing in the folder for writing and writes nothing there, also where it
    /// may: a table there opened exclusively is held under shared locks that keep others from writing it. Applies to
    /// the folder once no table of it is open.
    void only_read(const QString& folder);
    void may_write(const QString& folder);
    /// How long a transaction waits for another station's save before it throws LockError; ten seconds at first. A wait
    /// for the folder's hold (the moment of a commit, a folder held at rest) lasts as long, but never less than
    /// `least_for_a_hold`.
    void set_patience(std::chrono::milliseconds patience,
                      std::chrono::milliseconds least_for_a_hold = std::chrono::seconds(10));
    /// Names this station to those who wait for its saves, and shows its own waits that last through `prompts`.
    void tell_waits(const QString& station, Prompts* prompts);
    /// Runs `check` on what a write changes of a table of that file name (without folder and extension, in any case)
    /// in any session: before a transaction that wrote the table commits, with the rows it wrote, and before the
    /// table's rows are replaced, with all of them. When the check throws, nothing of the write is stored, and the
    /// commit or the replacement throws that. Writes that take effect at once outside transactions are not checked.
    /// An empty file name checks the writes of every table, as a disk that fails a save at its commit does.
    void check_writes(const QString& file_name, WriteCheck check);
    /// Hears of an action of `after_commit` that threw. The save was stored and stands; the other actions ran all the
    /// same. Without one, the `Prompts` given to `tell_waits` tell the user.
    void tell_failed_after_commit(std::function<void(const std::exception&)> tell);
    /// Whether a session of this station is inside a transaction, and so may hold a folder's turn.
    bool in_transaction() const;

private:
    friend class DataSession;

    const Paths& paths_;
    Locator locator_;
    std::shared_ptr<OpenFiles> files_;
    std::map<int, DataSession*> sessions_;
};

/// A set of open tables under aliases. Locks and transactions belong to it, so two sessions of one program exclude
/// each other as two stations do. Aliases compare without case; ".DBF" may be left off a path.
class DataSession {
public:
    explicit DataSession(Database& database);
    ~DataSession();
    DataSession(const DataSession&) = delete;
    DataSession& operator=(const DataSession&) = delete;

    Database& database() const;
    /// The lowest number from 1 that no other session of the database had when this one began.
    int number() const;

    /// The declared table, opened shared on first use. The reference holds until the alias is closed.
    Table& table(const TableDeclaration& declaration);
    /// Opens any file under an alias, closing what was open under it. Throws an Error that names the file.
    Table& open(const QString& alias, const QString& path, OpenMode mode = {});
    /// Opens a file under no alias, for as long as the caller keeps it: an import, or a table of another year.
    std::shared_ptr<Table> open_file(const QString& path, OpenMode mode = {});
    bool exists(const TableDeclaration& declaration) const;
    bool exists(const QString& path) const;

    /// The table open under an alias, or null.
    Table* find(const QString& alias) const;
    QStringList aliases() const;
    /// The order, filter, current row and buffer kept with an alias. A dialog that must not disturb its caller's makes
    /// a Cursor of its own.
    Cursor& cursor(const TableDeclaration& declaration);
    Cursor& cursor(const QString& alias);

    void close(const QString& alias);
    void close_all();

    void set_lock_retries(int attempts, std::chrono::milliseconds interval);
    bool in_transaction() const;
    /// Runs `check` when the outermost transaction commits, before anything is stored and while its writes can be
    /// read. When the check throws, the transaction rolls back and the commit throws that. Only inside a transaction.
    void before_commit(std::function<void()> check);

private:
    friend class ConsistentRead;
    friend class Transaction;

    struct Alias {
        std::shared_ptr<Table> table;
        std::unique_ptr<Cursor> cursor;
    };

    QString path_of(const TableDeclaration& declaration) const;
    std::optional<QString> find_file(const QString& path) const;
    std::shared_ptr<Table> open_table(const QString& alias, const QString& path, const OpenMode& mode);

    Database& database_;
    int number_ = 1;
    std::shared_ptr<SessionState> state_;
    std::map<QString, Alias, std::less<>> aliases_;
};

}
