#pragma once

#include "frame/identity.h"
#include "frame/product.h"
#include "frame/station.h"
#include "frame/verdict.h"
#include "platform/base/prompts.h"
#include "platform/xbase/data_session.h"
#include "platform/xbase/transaction.h"

namespace vorn {

struct LockOptions {
    bool quiet = false;                    ///< Refuse without the box that names the holder.
    std::chrono::milliseconds patience{0}; ///< How long to keep trying.
};

/// One data session on a Station, with the services that all bookkeeping needs. A work window makes its own; a dialog
/// borrows its caller's.
class Kh {
public:
    explicit Kh(Station& station);
    Kh(const Kh&) = delete;
    Kh& operator=(const Kh&) = delete;

    Station& station() const { return station_; }
    DataSession& session() { return session_; }
    Prompts& prompts() const { return station_.prompts(); }
    const Paths& paths() const { return station_.paths(); }
    const Translator& translator() const { return station_.translator; }
    template <class Interface>
    Interface* plugged() const {
        return station_.plugged<Interface>();
    }

    const Folders& folders() const { return station_.folders; }
    const ProgramSettings& settings() const { return station_.settings; }
    const User& user() const { return station_.user; }
    const Security& rights() const { return station_.osecurity; }
    const Firm& firm() const { return station_.firm; }
    /// The working date chosen at login.
    Date datum() const { return station_.user.uz_datum; }
    Date today() const { return station_.clock().today(); }
    DateTime now() const { return station_.clock().now(); }

    /// Opened on first use; a failure throws.
    Table& table(const TableDeclaration& declaration) { return session_.table(declaration); }
    Cursor& cursor(const TableDeclaration& declaration) { return session_.cursor(declaration); }
    /// Opens a table whose absence is to be expected. A failure is logged and shown, and gives null.
    Table* use(const TableDeclaration& declaration);
    Table* use(const QString& alias, const QString& path, OpenMode mode = {});

    /// The row of a one-row table as it is stored now; a blank one when the table is empty.
    Row only_row(const TableDeclaration& declaration);
    /// Writes the changed fields of a row that `only_row` gave.
    void save_only_row(const TableDeclaration& declaration, Row& row);
    void save_only_row(const TableDeclaration& declaration, Row&& row) { save_only_row(declaration, row); }
    Row dod();
    Row dodf();
    Row dodn();

    // Engine locks that tell the user when they are refused. Inside a transaction no box is shown: a refusal there
    // throws a LockError with the same words, which is told once the transaction has ended; a write that answers
    // a `Verdict` takes the table's own lock and refuses with `busy`.
    Lock rlock(Table& table, RecordNumber number);
    Lock rlock0(Table& table);
    Lock flock(Table& table);
    /// The refusal of a write that found a record, or the header, of the table held by another station.
    Verdict busy(const Table& table) const;
    /// Takes a table's logical lock. This session may take it again; it is released when the last guard goes, so take
    /// it before a Transaction opens. A guard can be moved, as from a dialog to its caller.
    Lock z_flock(Table& table, const LockOptions& options = {});
    Lock z_flock(const TableDeclaration& declaration, const LockOptions& options = {});

    /// Ten characters that no station of the installation has had before.
    QString unique_name();
    /// A unique key of eight characters.
    QString khsys3();
    QString new_id(IdKind kind);
    /// An identity that no row of the table has in its field ID.
    QString new_id(IdKind kind, const RowSet& table);

    QString tx(const QString& czech) const { return translator().tx(czech); }
    // These two translate their text and turn each "#" into a line break.
    void oznam(const QString& text) const;
    bool jistota(const QString& text, bool default_yes = false) const;
    // These show their text as it is, so it may hold names and paths. The title is the program's unless one is given.
    void inform(const QString& text, const QString& title = {}) const;
    void warn(const QString& text, const QString& title = {}) const;
    void stop(const QString& text, const QString& title = {}) const;
    bool ask(const QString& text, bool default_yes = false, const QString& title = {}) const;
    /// Shows the stop box and answers false: `return kh.refuse("...")`.
    bool refuse(const QString& text, const QString& title = {}) const;
    /// A passing notice that needs no answer.
    void notice(const QString& text) const;

    /// Writes to the error log. With `show`, the error dialog then lets the user go on or end the program.
    void chyba(int code, const QString& text, const QString& program = {}, bool show = false);
    /// Logs and shows an exception that reached the place where an event entered the program. A bug (any exception but
    /// an `Error`) is logged with where it arose and the open windows.
    void report_fault(const std::exception& fault, const QString& program = {});

    /// Tells this station's windows of a saved or deleted document. Call it after the commit.
    void row_changed(const QString& identity) const { station_.row_changed.announce(identity); }
    /// After a change of DOD: takes over the organisation type and the centre and job switches, and renews the desktop.
    void aktualizuj();

private:
    Station& station_;
    DataSession session_;
};

}
