#pragma once

#include "frame/event.h"
#include "frame/rights.h"
#include "frame/session_values.h"
#include "platform/base/clock.h"
#include "platform/base/paths.h"
#include "platform/base/translator.h"

#include <map>
#include <typeindex>

namespace vorn {

class Database;
class LogicalLocks;
class Prompts;
class Secrets;
class UniqueNames;
struct TableDeclaration;

/// One running program: its way to the files, to the user and to the time, and the values of its session.
/// It must outlive every Kh made from it.
class Station {
public:
    /// `name` tells this workstation from the others: the computer and its user.
    Station(const QString& start_folder, Prompts& prompts, Clock clock, QString name);
    ~Station();

    const QString& name() const { return name_; }
    /// Every box that waits for an answer while a session of this station is inside a transaction is a `Bug`: the
    /// transaction may hold the folder's turn, and every other station's save would wait on the box. A save decides
    /// inside its transaction and tells after it.
    Prompts& prompts() const { return *guarded_prompts_; }
    /// The prompts the station was made with, without that check: for the tools and tests that script them.
    Prompts& own_prompts() const { return prompts_; }
    const Clock& clock() const { return clock_; }
    const Paths& paths() const { return paths_; }
    Database& database() const { return *database_; }
    LogicalLocks& logical_locks() const { return *logical_locks_; }
    Secrets secrets() const;
    /// Made again only when the settings folder changes.
    const UniqueNames& unique_names() const;

    /// Closes all tables and makes the folder that of the open firm, first on the search path.
    void use_data_folder(const QString& folder);
    /// Where a declared table lies now, without extension.
    QString path_of(const TableDeclaration& declaration) const;

    /// Lower code declares a small interface for a dialog that it needs from above, and the program plugs it in.
    template <class Interface>
    void plug(std::shared_ptr<std::type_identity_t<Interface>> implementation) {
        plugs_[typeid(Interface)] = std::move(implementation);
    }
    /// Null when nothing is plugged in.
    template <class Interface>
    Interface* plugged() const {
        const auto found = plugs_.find(typeid(Interface));
        return found == plugs_.end() ? nullptr : static_cast<Interface*>(found->second.get());
    }

    Folders folders;
    ProgramSettings settings;
    User user;
    Security osecurity;
    Firm firm;
    Translator translator;
    /// An error that is shown also writes where it arose and the open windows with their tables into the log.
    bool chyba_detail = false;

    /// A window of this station saved or deleted the document with this identity.
    Event<const QString&> row_changed;
    /// The firm's periods or switches changed.
    Event<> firm_changed;
    Event<> rights_changed;

private:
    QString name_;
    Prompts& prompts_;
    Clock clock_;
    Paths paths_;
    std::unique_ptr<Database> database_;
    std::unique_ptr<Prompts> guarded_prompts_;
    std::unique_ptr<LogicalLocks> logical_locks_;
    mutable std::unique_ptr<UniqueNames> unique_names_;
    mutable QString unique_names_folder_;
    std::map<std::type_index, std::shared_ptr<void>> plugs_; // Last, since a plug may hold data sessions.
};

}
