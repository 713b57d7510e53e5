#include "frame/logical_locks.h"

#include "dictionary/kh_lock.h"
#include "dictionary/uzivatel.h"
#include "frame/error_log.h"
#include "frame/write_refusal.h"
#include "platform/xbase/errors.h"

#include <thread>

namespace vorn {
namespace {

using namespace std::chrono_literals;

constexpr int stale_after_seconds = 300;
constexpr auto pause_between_tries = 100ms;
constexpr int header_attempts = 1000;
constexpr auto header_interval = 3ms;
/// A holder keeps the engine's lock on one of the unused record numbers that lie this far beyond its row, and as many
/// times as far: a holder that took the row from a live one that stayed too long takes the next of them.
constexpr RecordNumber presence_distance = 1'000'000;
constexpr int presence_places = 4;
constexpr const char* box_title = "Upozornění ...";
/// A lock table removed while another station has it open keeps its name on a file server's share until that station
/// closes it, and meanwhile nobody may open it. That lasts a moment, as for the folder's log.
constexpr auto removed_table_patience = 10s;

bool is_free(const Row& row) {
    return row[KH_LOCK::UZIVATEL] == 0 && row[KH_LOCK::STANICE].isEmpty();
}

bool has_same_holder(const Row& a, const Row& b) {
    return a[KH_LOCK::UZIVATEL] == b[KH_LOCK::UZIVATEL] && a[KH_LOCK::STANICE] == b[KH_LOCK::STANICE] &&
           a[KH_LOCK::DS] == b[KH_LOCK::DS];
}

bool is_still(const Row& stored, const Row& written) {
    return has_same_holder(stored, written) && stored[KH_LOCK::CAS] == written[KH_LOCK::CAS];
}

void set_holder(Row& row, const QString& program, int user, const QString& station, int session, DateTime moment) {
    row.set(KH_LOCK::PROGRAM, program)
        .set(KH_LOCK::UZIVATEL, user)
        .set(KH_LOCK::STANICE, station)
        .set(KH_LOCK::DS, session)
        .set(KH_LOCK::CAS, moment);
}

void tell_not_locked(const Kh& kh, const Table& guarded) {
    kh.stop("Soubor " + guarded.alias() +
                " se nepodařilo uzamknout.\n\nPravděpodobně s ním pracuje jiný uživatel. Zkuste za chvíli.",
            box_title);
}

void tell_holder(const Kh& kh, const Row& row) {
    Kh reader(kh.station());
    const auto user = reader.table(UZIVATEL::table).find(UZIVATEL::JM_CISLO, row[KH_LOCK::UZIVATEL]);
    const QString station = row[KH_LOCK::STANICE].trimmed();
    kh.stop("Soubor " + row[KH_LOCK::SOUBOR] + " má zamčený uživatel č. " + QString::number(row[KH_LOCK::UZIVATEL]) +
                ".\nJméno uživatele: " + (user ? (*user)[UZIVATEL::JM_UZIV] : "(neznámý)") +
                "\nOd: " + row[KH_LOCK::CAS].to_text() + "\nNa stanici: " + station +
                ".\n\nPočkejte, až tam práci dokončí, a zkuste to znovu, nebo požádejte stanici " + station +
                " o ukončení rozpracované práce.",
            box_title);
}

void tell_removed_but_held(const Kh& kh, const Table& guarded, const QString& lock_table) {
    kh.stop("Soubor " + guarded.alias() + " se nepodařilo uzamknout.\n\nTabulka zámků " + lock_table +
                " byla odstraněna, ale jiná stanice ji má ještě otevřenou, a dokud ji nezavře, nelze ji otevřít ani "
                "vytvořit znovu. Zkuste to za chvíli, nebo na ostatních stanicích zavřete firmu.",
            box_title);
}

/// A program of ours shows that it holds its row; one of another maker is trusted until the row grows old.
bool is_ours_to_show(const Row& row) {
    return row[KH_LOCK::PROGRAM].trimmed() == lic_naz;
}

}

Lock LogicalLocks::take(Kh& kh, Table& guarded, const LockOptions& options) {
    const Claim claim{kh.paths().resolve(folder_of(guarded.path()), "KH_LOCK.DBF"), file_stem(guarded.path()).toUpper(),
                      kh.session().number()};
    std::optional<Row> obstacle;
    try {
        for (const auto deadline = std::chrono::steady_clock::now() + removed_table_patience;;) {
            if (!kh.paths().file_exists(claim.lock_table)) {
                Lock whole_table = guarded.lock_table();
                if (!whole_table)
                    tell_not_locked(kh, guarded);
                return whole_table;
            }
            try {
                obstacle = try_take(claim);
                break;
            } catch (const FileError& error) {
                if (error.fault() != FileFault::Missing)
                    throw;
                if (std::chrono::steady_clock::now() >= deadline) {
                    kh.chyba(error_code(error), error.message());
                    tell_removed_but_held(kh, guarded, claim.lock_table);
                    return {};
                }
                std::this_thread::sleep_for(pause_between_tries);
            }
        }
        for (auto waited = 0ms; obstacle && waited < options.patience; waited += pause_between_tries) {
            station_.clock().sleep(pause_between_tries.count());
            obstacle = try_take(claim);
        }
    } catch (const LockError& error) {
        kh.chyba(error_code(error), error.message());
        tell_not_locked(kh, guarded);
        return {};
    } catch (const Error& error) {
        // No other user stands in the way: the lock row could not be written, as on a full disk or in a folder that
        // refuses writing.
        kh.chyba(error_code(error), error.message());
        tell_not_written(kh, guarded.alias(), folder_of(claim.lock_table), error);
        return {};
    }
    if (!obstacle)
        return Lock([this, claim] { release(claim); });
    if (!options.quiet)
        tell_holder(kh, *obstacle);
    return {};
}

std::optional<Row> LogicalLocks::try_take(const Claim& claim) {
    const auto held = holds_.find(claim);
    const bool is_held = held != holds_.end();
    const auto table =
        is_held ? held->second.table : session_.open_file(claim.lock_table, {.outside_transactions = true});
    const Lock header = lock_header(*table);

    auto stored = table->find(KH_LOCK::SOUBOR, claim.soubor);
    if (!stored)
        stored = table->append(table->blank().set(KH_LOCK::SOUBOR, claim.soubor));
    const DateTime now = station_.clock().now();
    Row wanted = *stored;
    set_holder(wanted, lic_naz, station_.user.uz_cislo, station_.name().toUpper(), claim.session_number, now);

    // A row that names us and that we do not hold was left by a crash, or belongs to a second copy of the program on
    // this computer. Only the living one shows its presence; so does the living holder of any row of ours.
    const bool is_shown = is_held ? true : shows_presence(*table, *stored);
    const bool is_ours =
        is_held ? is_still(*stored, held->second.written) : !is_shown && has_same_holder(*stored, wanted);
    const DateTime taken = (*stored)[KH_LOCK::CAS];
    const bool holder_is_gone = !is_shown && is_ours_to_show(*stored) && !is_held_by_another_session(claim);
    if (!is_ours && !is_free(*stored) && !holder_is_gone && !taken.is_empty() && now - taken <= stale_after_seconds)
        return stored;

    Lock presence = is_held ? std::move(held->second.presence) : show_presence(*table, *stored);
    table->update(wanted);
    Hold& hold = holds_[claim];
    hold = {table, std::move(presence), wanted, hold.guards + 1};
    return std::nullopt;
}

void LogicalLocks::release(const Claim& claim) {
    if (--holds_.at(claim).guards > 0)
        return;
    Hold hold = std::move(holds_.extract(claim).mapped());
    try {
        const Lock header = lock_header(*hold.table);
        hold.presence = {};
        Row row = hold.table->read(hold.written.number());
        if (is_still(row, hold.written)) {
            set_holder(row, {}, 0, {}, 0, station_.clock().now());
            hold.table->update(row);
        }
    } catch (const Error& error) {
        log_error(station_, {error_code(error), error.message(), KH_LOCK::table.alias}); // The row frees itself by age.
    }
}

/// The engine counts the locks of one session, so the presence of another window of this station is ours to take too.
bool LogicalLocks::is_held_by_another_session(const Claim& claim) const {
    return std::ranges::any_of(holds_, [&](const auto& hold) {
        return hold.first.lock_table == claim.lock_table && hold.first.soubor == claim.soubor;
    });
}

void LogicalLocks::begin_login(const QString& registry, RecordNumber entry) {
    end_login();
    login_.registry = session_.open_file(registry, {.outside_transactions = true});
    login_.entry = entry;
    session_.set_lock_retries(1, 0ms);
    login_.presence = login_.registry->lock_record(presence_distance + entry);
    session_.set_lock_retries(header_attempts, header_interval);
}

void LogicalLocks::end_login() {
    login_ = {};
}

bool LogicalLocks::is_logged_in(const QString& registry, RecordNumber entry) {
    if (login_.registry && login_.entry == entry)
        return true;
    const auto table = session_.open_file(registry, {.outside_transactions = true});
    session_.set_lock_retries(1, 0ms);
    const bool is_free = bool(table->lock_record(presence_distance + entry));
    session_.set_lock_retries(header_attempts, header_interval);
    return !is_free;
}

Lock LogicalLocks::lock_header(Table& table) {
    session_.set_lock_retries(header_attempts, header_interval);
    Lock header = table.lock_header();
    if (!header)
        throw LockError("Nemohl jsem uzamknout hlavičku souboru " + table.path());
    return header;
}

Lock LogicalLocks::show_presence(Table& table, const Row& row) {
    session_.set_lock_retries(1, 0ms);
    Lock presence;
    for (int place = 1; place <= presence_places && !presence; ++place)
        presence = table.lock_record(place * presence_distance + row.number());
    session_.set_lock_retries(header_attempts, header_interval);
    return presence;
}

/// Whether another program or session holds a presence of the row: the engine counts this session's own locks.
bool LogicalLocks::shows_presence(Table& table, const Row& row) {
    session_.set_lock_retries(1, 0ms);
    bool shown = false;
    for (int place = 1; place <= presence_places && !shown; ++place)
        shown = !table.lock_record(place * presence_distance + row.number());
    session_.set_lock_retries(header_attempts, header_interval);
    return shown;
}

}
