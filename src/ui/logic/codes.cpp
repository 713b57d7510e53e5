/*
 * Looks up and checks the codes typed for accounts, centres, jobs and kinds, writes codes, and
 * filters partners. The checks answer Accepted, LookUp for a code that does not pass, or NotTaken
 * where the account has no use for such a code. Adding and putting share write_code(), which takes
 * the table lock, searches, and then appends, recalls or updates within one transaction. The
 * partner functions only build filters, which do their work when rows are tested.
 */
#include "ui/logic/codes.h"

#include "dictionary/afm.h"
#include "dictionary/anucty.h"
#include "dictionary/dandok.h"
#include "dictionary/dod.h"
#include "dictionary/drufakt.h"
#include "dictionary/str.h"
#include "dictionary/uzakaz.h"
#include "frame/kh.h"
#include "platform/base/collation.h"
#include "platform/base/text.h"

namespace vorn {
namespace {

constexpr int lowest_synthetic_account = 10;

CodeVerdict accepted_if(bool is_valid) {
    return is_valid ? CodeVerdict::Accepted : CodeVerdict::LookUp;
}

QString name_of(const Table& table, const AnyField& key, const Value& code, const Field<QString>& name) {
    const auto row = code.is_blank() ? std::nullopt : table.find(key, code);
    return row ? (*row)[name] : QString();
}

}

QString centre_name(Kh& kh, int centre) {
    return name_of(kh.table(STR::table), STR::SCIS, centre, STR::SNAZ);
}

QString job_name(Kh& kh, const QString& job) {
    return name_of(kh.table(UZAKAZ::table), UZAKAZ::ZCIS, job.trimmed(), UZAKAZ::ZNAZ);
}

int first_account_of(Kh& kh, int typed) {
    if (typed >= lowest_analytic_account)
        return typed;
    // A number below 10 is a class and is scaled by cfktr, a larger one by cfksu: if cfksu were
    // 1000, a typed 311 would start the list at 311000.
    return typed * (typed < lowest_synthetic_account ? kh.firm().cfktr : kh.firm().cfksu);
}

CodeVerdict check_account(Kh& kh, int account) {
    return accepted_if(account >= lowest_analytic_account && kh.table(ANUCTY::table).find(ANUCTY::AUCET, account));
}

CodeVerdict check_centre(Kh& kh, int centre, int account) {
    if (account != 0 && !takes_centres(kh, account))
        return CodeVerdict::NotTaken;
    // Centre 0 stands for no centre. It passes without an account, and with one unless DVSTR is
    // set.
    if (centre == 0)
        return accepted_if(account == 0 || !kh.dod()[DOD::DVSTR]);
    return accepted_if(kh.table(STR::table).find(STR::SCIS, centre).has_value());
}

CodeVerdict check_job(Kh& kh, const QString& job, int account) {
    if (account != 0 && !takes_jobs(kh, account))
        return CodeVerdict::NotTaken;
    if (is_blank(job))
        return accepted_if(account == 0 || !kh.dod()[DOD::DVZAK]);
    const auto row = kh.table(UZAKAZ::table).find(UZAKAZ::ZCIS, job.trimmed());
    // A job with ZUZAV set is refused for a line with an account, but accepted when only its
    // existence is checked.
    return accepted_if(row && (account == 0 || !(*row)[UZAKAZ::ZUZAV]));
}

KindTable kind_table(KindList list) {
    if (list == KindList::Drufakt)
        return {DRUFAKT::table, DRUFAKT::DRUFA, DRUFAKT::NAZFA};
    return {DANDOK::table, DANDOK::DRUDD, DANDOK::NAZDD};
}

bool is_kind(Kh& kh, KindList list, const QString& code, const RowFilter& filter) {
    const KindTable kinds = kind_table(list);
    // Several rows may carry the code, so one that passes the filter is enough even if others
    // fail.
    return std::ranges::any_of(kh.table(kinds.table).find_all(kinds.code, code),
                               [&](const Row& row) { return !filter || filter(row); });
}

std::optional<Row> find_code(const Table& table, const AnyField& key, const Value& code) {
    const auto live = table.find(key, code);
    return live ? live : table.find(key, code, Deleted::Shown);
}

namespace {

/// Every write of a code goes through here: under the table's header lock, so that two stations cannot add one code
/// twice, and in one transaction.
std::optional<NewCode> write_code(Kh& kh, Table& table, const AnyField& key, const Value& code,
                                  const std::function<void(Row&, NewCode::Outcome)>& fill, bool fills_live_row) {
    const Lock lock = kh.rlock0(table);
    if (!lock)
        return {};
    // Searching before the lock would let another station add the code between the search and the
    // append.
    const auto found = find_code(table, key, code);
    const bool is_live = found && !found->is_deleted();
    if (is_live && !fills_live_row)
        return NewCode{NewCode::Outcome::Existing, *found};

    Transaction transaction(kh.session());
    using enum NewCode::Outcome;
    // The blank row with the code is the draft for Created; for Recalled it is a placeholder,
    // replaced below.
    NewCode written{is_live ? Existing
                    : found ? Recalled
                            : Created,
                    is_live ? *found : table.blank().set_value(key, code)};
    if (written.outcome == Recalled) {
        table.recall(*found);
        // The row is read again after the recall, so that `fill` and the update start from the
        // record as it now stands.
        written.row = table.read(found->number());
    }
    if (fill)
        fill(written.row, written.outcome);
    if (found)
        table.update(written.row);
    else
        written.row = table.append(written.row);
    transaction.commit();
    return written;
}

}

std::optional<NewCode> add_code(Kh& kh, Table& table, const AnyField& key, const Value& code,
                                const std::function<void(Row&, NewCode::Outcome)>& prepare) {
    return write_code(kh, table, key, code, prepare, false);
}

std::optional<NewCode> put_code(Kh& kh, Table& table, const AnyField& key, const Value& code,
                                const std::function<void(Row&, NewCode::Outcome)>& fill) {
    return write_code(kh, table, key, code, fill, true);
}

bool store_code(Kh& kh, Table& table, Row row, const std::function<void()>& also) {
    const Lock lock = kh.rlock0(table);
    if (!lock)
        return false;
    Transaction transaction(kh.session());
    table.update(row);
    if (also)
        also();
    transaction.commit();
    return true;
}

RowFilter partners_numbered(qint64 number) {
    return [number](const Row& row) { return row[AFM::FCIS] == number || row[AFM::FICO] == number; };
}

RowFilter partners_containing(const QString& text) {
    return [part = text.trimmed()](const Row& row) {
        // Both fields are trimmed and joined without a space: "Alfa" in "Brno" is searched as
        // "AlfaBrno". An empty text matches every row.
        return (row[AFM::FNA1].trimmed() + row[AFM::FOBE].trimmed()).contains(part, Qt::CaseInsensitive);
    };
}

RowFilter partners_under(QChar letter) {
    // The letter and its successor bound a half-open range: C takes initials from C up to but not
    // including D. Z has no upper bound, and a blank runs up to A.
    const QString next = letter == u' ' ? QString("A") : QString(QChar(letter.unicode() + 1));
    return [letter, next](const Row& row) {
        const QString initial = row[AFM::FNA1].left(1).toUpper();
        return collation::compare(initial, letter) >= 0 && (letter == u'Z' || collation::compare(initial, next) < 0);
    };
}

}
