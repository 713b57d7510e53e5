#pragma once

#include "frame/chart_of_accounts.h"
#include "platform/xbase/declaration.h"
#include "platform/xbase/table.h"

namespace vorn {

class Kh;

// The names beside codes; empty for a code that its table lacks.
QString centre_name(Kh& kh, int centre);
QString job_name(Kh& kh, const QString& job);

/// Numbers below this are a class or a synthetic account.
inline constexpr int lowest_analytic_account = 1000;
/// Where a list of accounts starts for a typed class, synthetic account or analytic account.
int first_account_of(Kh& kh, int typed);

enum class CodeVerdict {
    Accepted,
    NotTaken, ///< The account of the line takes no such code.
    LookUp,
};

CodeVerdict check_account(Kh& kh, int account);
// An account of 0 checks the code against its table alone.
CodeVerdict check_centre(Kh& kh, int centre, int account);
CodeVerdict check_job(Kh& kh, const QString& job, int account);

enum class KindList { Drufakt, Dandok };

/// Where the kinds of invoices, or of tax documents, are kept.
struct KindTable {
    const TableDeclaration& table;
    Field<QString> code;
    Field<QString> name;
};
KindTable kind_table(KindList list);
/// Whether the list has the code in a row that passes the filter, which may be empty.
bool is_kind(Kh& kh, KindList list, const QString& code, const RowFilter& filter);

/// What became of a request for a new code.
struct NewCode {
    enum class Outcome { Existing, Recalled, Created };
    Outcome outcome;
    Row row;
};

/// The live row of a code, or else a deleted one.
std::optional<Row> find_code(const Table& table, const AnyField& key, const Value& code);
/// Adds a code unless a live row has it; a deleted row is brought back instead. `prepare` completes the row before it
/// is written. Two stations cannot add one code twice. Nothing, after a message, when the table is locked.
std::optional<NewCode> add_code(Kh& kh, Table& table, const AnyField& key, const Value& code,
                                const std::function<void(Row&, NewCode::Outcome)>& prepare = {});
/// As `add_code`, but `fill` also changes a live row that has the code, in the same transaction.
std::optional<NewCode> put_code(Kh& kh, Table& table, const AnyField& key, const Value& code,
                                const std::function<void(Row&, NewCode::Outcome)>& fill);
/// Writes a code's edited row, and with `also` the rows that go with it, in one transaction under the lock that
/// `add_code` takes. False, after a message, when the table is locked.
bool store_code(Kh& kh, Table& table, Row row, const std::function<void()>& also = {});

/// The partners whose own number or company number this is.
RowFilter partners_numbered(qint64 number);
/// The partners whose name, followed directly by the town, contains the text.
RowFilter partners_containing(const QString& text);
/// The partners filed under a letter from A to Z. A blank stands for the names that sort before A.
RowFilter partners_under(QChar letter);

}
