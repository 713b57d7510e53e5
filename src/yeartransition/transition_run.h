#pragma once

#include "platform/base/error.h"
#include "platform/base/secrets.h"
#include "platform/xbase/row.h"
#include "yeartransition/year_transition.h"

#include <map>
#include <optional>

namespace vorn {

struct TableDeclaration;

/// Carries the protected passwords of copied rows into the new installation: under the old key, which goes along when
/// the new installation has none, or sealed again under the new one.
class SecretCarrier {
public:
    SecretCarrier(const QString& old_settings, const QString& new_settings);
    /// Copies the old key where the new installation has none yet.
    void carry_key() const;
    QString carry(const QString& stored) const;

private:
    QString old_settings_;
    QString new_settings_;
};

/// How a copy of one table went. A table that cannot be read or written ends the run with a TransitionStop.
enum class Copied {
    Whole,      ///< The old rows stand in the new table.
    OldMissing, ///< The old installation has no such table; the new one is untouched.
};

/// Ends the run at a table that cannot be read or written: the message names it and why.
class TransitionStop : public Error {
public:
    using Error::Error;
};

/// The stop at a table, with the cause under the usual text.
[[noreturn]] void stop_at(const TableDeclaration& table, const std::exception& cause);

/// One run of the year transition: its folders and what its steps share.
class TransitionRun {
public:
    TransitionRun(Kh& kh, const TransitionChoice& choice);
    ~TransitionRun();
    TransitionRun(const TransitionRun&) = delete;
    TransitionRun& operator=(const TransitionRun&) = delete;

    Kh& kh;
    const TransitionChoice& choice;
    QString dir_s;    ///< The old data folder, resolved.
    QString dir_s_uz; ///< The old settings folder, resolved.
    QString dir_n;    ///< The new data folder, resolved.
    QString ccfnas;   ///< The new settings folder, resolved.
    SecretCarrier secrets;
    /// The natural keys of the carried documents, and their identities.
    std::map<QString, QString> kodyp;
    int mr_obdu1 = 0;
    int mr_obdu2 = 0;
    /// The old installation's folders, in which the run opens nothing for writing.
    QStringList only_read;

    bool is_settings_table(const TableDeclaration& table) const;
    QString old_path(const TableDeclaration& table) const;
    QString new_path(const TableDeclaration& table) const;
    /// The old table, which nobody else has open, opened for reading under shared locks that keep others from writing
    /// it meanwhile. Throws TransitionStop when it cannot be.
    Table& open_old(const TableDeclaration& table, const QString& alias = "STARY");
    Table& open_new(const TableDeclaration& table, bool exclusive = true, const QString& alias = "NOVY");
    bool old_exists(const TableDeclaration& table) const;
    /// A new row of the target with the same-named values of the source.
    Row carried(const Table& target, const Row& source) const;

    /// Puts the old table's rows, changed by `change`, in place of the new table's, all at once.
    Copied xappe(const TableDeclaration& table, const std::function<void(std::vector<Row>&)>& change = {});
};

/// The natural key of a cash document, an invoice or a journal row of the older layout.
QString cash_key(const Row& pokladna);
QString invoice_key(const Row& faktura);
std::optional<QString> journal_key(const Row& hlaknif);

// The steps of the run, in their order. A table that cannot be read or written ends the run: they throw.
void carry_settings_tables(TransitionRun& run, bool iq_uzivatel, bool iq_prgn, bool iq_firmy);
void carry_code_lists(TransitionRun& run);
void carry_cash(TransitionRun& run);
void carry_bank(TransitionRun& run);
void carry_invoices(TransitionRun& run);
void prevest_ucty(TransitionRun& run);

}
