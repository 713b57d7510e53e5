/*
 * Gives its callers tables, locks, identities and messages through one session on the station's
 * database. Refused locks and failed openings are told to the user here and come back as an empty
 * lock or a null pointer, which the caller has to test. Messages end in prompts(), and faults are
 * logged before they are shown. Unique names, logical locks and the firm's data belong to the
 * station, not to the single Kh.
 */
#include "frame/kh.h"

#include "dictionary/dod.h"
#include "dictionary/dodf.h"
#include "dictionary/dodn.h"
#include "frame/error_log.h"
#include "frame/firm_values.h"
#include "frame/logical_locks.h"
#include "platform/base/error.h"
#include "platform/base/unique_names.h"
#include "platform/xbase/errors.h"

namespace vorn {
namespace {

constexpr int lock_attempts = 3;
constexpr std::chrono::milliseconds lock_interval{300};

QString or_caption(const QString& title) {
    return title.isEmpty() ? msgcap : title;
}

// The text goes to tx with its # still in place; only the result gets line breaks.
QString lock_refusal(const Kh& kh, const QString& refusal) {
    return kh.tx(refusal + ".#Pravděpodobně s ním pracuje jiný uživatel. Zkuste za chvíli.").replace(u'#', u'\n');
}

// Inside a transaction a refusal throws, so the work cannot run on without its lock and no message
// waits for the user while the transaction is open. Outside one the user is told and the empty
// lock is returned.
Lock told_if_refused(Kh& kh, Lock lock, const QString& refusal) {
    if (!lock && kh.session().in_transaction())
        throw LockError(lock_refusal(kh, refusal));
    if (!lock)
        kh.inform(lock_refusal(kh, refusal));
    return lock;
}

// Only an Error becomes a message and a null pointer; any other exception passes on to the caller.
Table* told_if_failed(Kh& kh, const QString& path, const std::function<Table&()>& open) {
    try {
        return &open();
    } catch (const Error& error) {
        report_unopened(kh, path, error);
        return nullptr;
    }
}

}

Kh::Kh(Station& station) : station_(station), session_(station.database()) {
    session_.set_lock_retries(lock_attempts, lock_interval);
}

Table* Kh::use(const TableDeclaration& declaration) {
    return told_if_failed(*this, station_.path_of(declaration), [&]() -> Table& { return table(declaration); });
}

Table* Kh::use(const QString& alias, const QString& path, OpenMode mode) {
    return told_if_failed(*this, path, [&]() -> Table& { return session_.open(alias, path, mode); });
}

// Returns a copy, so changes to it reach the table only through save_only_row. An empty table
// gives a blank row instead of a failure.
Row Kh::only_row(const TableDeclaration& declaration) {
    const Table& rows = table(declaration);
    const auto row = rows.first();
    return row ? *row : rows.blank();
}

// Number 0 means a row not yet stored. The appended row is assigned back, so that the caller's row
// stands for the stored record and a later save updates it.
void Kh::save_only_row(const TableDeclaration& declaration, Row& row) {
    if (row.number() == 0)
        row = table(declaration).append(row);
    else
        table(declaration).update(row);
}

Row Kh::dod() {
    return only_row(DOD::table);
}

Row Kh::dodf() {
    return only_row(DODF::table);
}

Row Kh::dodn() {
    return only_row(DODN::table);
}

Lock Kh::rlock(Table& table, RecordNumber number) {
    return told_if_refused(*this, table.lock_record(number), "Nemohl jsem uzamknout záznam v souboru " + table.alias());
}

Lock Kh::rlock0(Table& table) {
    return told_if_refused(*this, table.lock_header(), "Nemohl jsem uzamknout hlavičku souboru " + table.alias());
}

Lock Kh::flock(Table& table) {
    return told_if_refused(*this, table.lock_table(), "KH.FLOCK: Soubor " + table.alias() + " se nepodařilo uzamknout");
}

// Carries the same words as a refusal from rlock, but shows nothing until the verdict is told.
Verdict Kh::busy(const Table& table) const {
    return Verdict::refuses(lock_refusal(*this, "Nemohl jsem uzamknout záznam v souboru " + table.alias()));
}

Lock Kh::z_flock(Table& table, const LockOptions& options) {
    return station_.logical_locks().take(*this, table, options);
}

Lock Kh::z_flock(const TableDeclaration& declaration, const LockOptions& options) {
    return z_flock(table(declaration), options);
}

QString Kh::unique_name() {
    return station_.unique_names().next();
}

// Drops the first two characters of the name, so what tells two results apart must lie in the
// rest.
QString Kh::khsys3() {
    return unique_name().mid(2);
}

QString Kh::new_id(IdKind kind) {
    // The kind's letter goes in front, where id_kind reads it back: IdKind::Bank gives B and then
    // the unique name.
    return QLatin1Char(char(kind)) + unique_name();
}

QString Kh::new_id(IdKind kind, const RowSet& table) {
    // Rows that came from another installation were named without regard to this one.
    QString identity = new_id(kind);
    // Deleted rows are searched too, so a new row never takes the identity of one that could still
    // be recalled.
    while (table.find("ID", identity, Deleted::Shown))
        identity = new_id(kind);
    return identity;
}

// Every # becomes a line break after translation: "A#B" shows on two lines. A text that must keep
// its # goes to inform, which changes nothing.
void Kh::oznam(const QString& text) const {
    inform(tx(text).replace(u'#', u'\n'));
}

bool Kh::jistota(const QString& text, bool default_yes) const {
    return ask(tx(text).replace(u'#', u'\n'), default_yes);
}

void Kh::inform(const QString& text, const QString& title) const {
    prompts().message(text, or_caption(title));
}

void Kh::warn(const QString& text, const QString& title) const {
    prompts().warning(text, or_caption(title));
}

void Kh::stop(const QString& text, const QString& title) const {
    prompts().error(text, or_caption(title));
}

bool Kh::ask(const QString& text, bool default_yes, const QString& title) const {
    return prompts().question(text, or_caption(title), default_yes ? Answer::Yes : Answer::No);
}

// A refusal without a text is silent, yet still gives false, so callers can rely on the result
// alone.
bool Verdict::tell(const Kh& kh) const {
    if (refused_ && !text_.isEmpty())
        kh.refuse(text_, title_);
    return !refused_;
}

// The constant false lets a caller show the error and leave with a failed result in one return
// statement.
bool Kh::refuse(const QString& text, const QString& title) const {
    stop(text, title);
    return false;
}

void Kh::notice(const QString& text) const {
    prompts().notice(text);
}

// The entry is logged even when show is false; detail is asked for only when it is also shown and
// the station has chyba_detail on.
void Kh::chyba(int code, const QString& text, const QString& program, bool show) {
    const ErrorEntry entry{code, text, program.isEmpty() ? "Hlášení nepředáno" : program};
    log_error(station_, entry, show && station_.chyba_detail);
    if (show)
        show_error(station_, entry);
}

// A LockError ends in a warning and leaves no entry in the log. Everything else is logged first
// and then shown, bugs with detail whatever chyba_detail says.
void Kh::report_fault(const std::exception& fault, const QString& program) {
    // Another station's lock or save in the way is no fault of the program.
    if (const auto* busy = dynamic_cast<const LockError*>(&fault))
        return prompts().warning(busy->message());
    // What the user or the machine did is told by its message; a bug is found only by where it arose and what was open.
    const bool is_bug = !dynamic_cast<const Error*>(&fault);
    const QString place = fault_place(fault, program);
    const ErrorEntry entry{error_code(fault), QString::fromUtf8(fault.what()),
                           place.isEmpty() ? "Hlášení nepředáno" : place};
    log_error(station_, entry, is_bug || station_.chyba_detail);
    show_error(station_, entry);
}

// Reads the stored firm data anew, so changes to it must be saved before the call. The
// announcement comes last, because listeners that look at the station's firm would otherwise find
// the old name and switches.
void Kh::aktualizuj() {
    const Row firm_data = dod();
    station_.firm.qqnazevfm = firm_data[DOD::DNA1];
    take_firm_switches(station_.firm, firm_data);
    station_.firm_changed.announce();
}

}
