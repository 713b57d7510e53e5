/*
 * Compares the previous year's invoice book with the invoices carried over from it into this
 * year's, and applies the differences once the user agrees. compare only reads and gathers a Plan,
 * Plan::actions turns that into the list to confirm, and apply writes it to the book. Record
 * numbers in a Plan refer to the book as compare saw it, so the three run in that order with no
 * other write between them. Invoices pair up by ID; ZBYFAR and ZBYFARM hold the previous year's
 * remainder as last taken over, from which changes and this year's payments are worked out.
 */
#include "ledger/carry_over.h"

#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "frame/kh.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/xbase/table.h"
#include "platform/xbase/transaction.h"

#include <QScopeGuard>

#include <map>
#include <set>

namespace vorn::carry_over {
namespace {

using namespace FAKTURY;

constexpr const char* caption = "Aktualizace neuhrazených faktur z minulého roku";

// Side::All admits a row whatever its SMEFA holds; the other two need an exact "O" or "D".
bool of_side(const Row& row, Side side) {
    return side == Side::All || row[SMEFA] == (side == Side::Issued ? "O" : "D");
}

bool is_issued_credit_note(const Row& row) {
    return row[SMEFA] == "O" && row[CASFA] < 0;
}

/// Whether the previous year's invoice is still a matter of this year.
bool is_candidate(const Row& row, int first_period) {
    // A remainder in either currency keeps the invoice open, so one with no crowns left but some
    // foreign amount still counts.
    const bool open = !row[ZRUFA] && (!row[ZBYFA].is_zero() || !row[ZBYFAM].is_zero());
    // This applies to settled invoices too: one paid last year is still carried when its VAT
    // period falls at or after the first period of this year.
    const bool vat_this_year = row[DDPRIZ] >= 1 && row[DDOBDFA] >= first_period;
    const bool unverified_credit_note = is_issued_credit_note(row) && row[DOBROPIS] == 1;
    return open || vat_this_year || unverified_credit_note;
}

// Compares against the remainder last taken over (ZBYFAR), not the current ZBYFA, so a payment
// made here this year is not mistaken for a change there.
bool has_changed(const Row& here, const Row& there) {
    const bool amounts = here[CIZMFA] || there[CIZMFA] ? here[ZBYFAR] != there[ZBYFA] || here[ZBYFARM] != there[ZBYFAM]
                                                       : here[ZBYFAR] != there[ZBYFA];
    // Only a first assignment counts. A move from one nonzero DDPRIZ to another does not mark the
    // invoice by itself, though correct takes it over when something else has marked it.
    const bool vat_assigned = there[DDPRIZ] > 0 && here[DDPRIZ] == 0;
    const bool credit_note = is_issued_credit_note(there) && there[DOBROPIS] > 0 && here[DOBROPIS] == 0;
    return amounts || vat_assigned || credit_note;
}

// An equal ID alone is not enough to overwrite an invoice; apply also asks for the same period,
// kind and number before correcting.
bool same_invoice(const Row& a, const Row& b) {
    return a[OBDFA] == b[OBDFA] && a[DRUFA] == b[DRUFA] && a[SBOFA] == b[SBOFA];
}

QString kind_and_number(const Row& row) {
    return row[DRUFA] + "-" + QString::number(row[SBOFA]);
}

/// The previous year's amounts laid over the invoice here, keeping what was paid on it this year.
void correct(Row& here, const Row& there) {
    // Must be worked out before the fields below are overwritten. With ZBYFAR 1000 and ZBYFA 400,
    // 600 was paid here; if the previous year now says 900, the new ZBYFA is 300.
    const Decimal paid = here[ZBYFAR] - here[ZBYFA];
    const Decimal paid_in_currency = here[ZBYFARM] - here[ZBYFAM];
    if (there[CIZMFA]) {
        here.set(CIZMFA, true)
            .set(MENAFA, there[MENAFA])
            .set(CASMFA, there[CASMFA])
            .set(ZALMFA, there[ZALMFA])
            .set(KURSFA, there[KURSFA])
            .set(ZBYFA, there[ZBYFA] - paid)
            .set(ZBYFAM, there[ZBYFAM] - paid_in_currency);
        // A foreign invoice is closed only when both remainders reach zero. The flag is set either
        // way, so a raised remainder reopens an invoice closed before.
        here.set(ZRUFA, here[ZBYFA].is_zero() && here[ZBYFAM].is_zero());
    } else {
        here.set(ZBYFA, there[ZBYFA] - paid);
        here.set(ZRUFA, here[ZBYFA].is_zero());
    }
    // Records the remainder just taken over as the new base. Without it the next run would report
    // the same change again and count the payments wrongly.
    here.set(ZBYFAR, there[ZBYFA]).set(ZBYFARM, there[ZBYFAM]);

    if (is_issued_credit_note(there) && there[DOBROPIS] > 0) {
        // A credit note verified here stays verified.
        if (!(here[DOBROPIS] == 2 && there[DOBROPIS] < 2))
            here.set(DOBROPIS, there[DOBROPIS])
                .set(DOBROP_D, there[DOBROP_D])
                .set(DDPRIZ, there[DDPRIZ])
                .set(DDOBDFA, there[DDOBDFA]);
    } else if (here[DDPRIZ] != there[DDPRIZ]) {
        // Period and flag travel together, also when the previous year has gone back to 0; the
        // next branch handles a period that changed under an equal, nonzero flag.
        here.set(DDPRIZ, there[DDPRIZ]).set(DDOBDFA, there[DDOBDFA]);
    } else if (there[DDOBDFA] != 0 && there[DDPRIZ] != 0) {
        here.set(DDOBDFA, there[DDOBDFA]);
    }
}

const Row* first_with_id(const std::vector<Row>& rows, const std::multimap<QString, std::size_t>& by_id,
                         const QString& id) {
    const auto found = by_id.find(id);
    return found == by_id.end() ? nullptr : &rows[found->second];
}

}

// Changes neither book. Candidates are filtered first, then matched against the invoices here that
// lie before first_period and on the chosen side.
Plan compare(const Table& book, const RowSet& previous, Side side, int first_period) {
    Plan plan;
    previous.scan([&](const Row& stored) {
        // An older layout lacks some fields; they read as blank.
        Row row = book.blank().copy_from(stored);
        if (of_side(row, side) && is_candidate(row, first_period))
            plan.candidates.push_back(std::move(row));
    });

    struct Carried {
        Row row;
        bool found = false;
        bool changed = false;
    };
    std::vector<Carried> carried;
    std::map<QString, std::size_t> here_by_id;
    // Holds the IDs of the whole book, this year's own invoices and the other side included,
    // whereas here_by_id knows just the carried ones that may be corrected or removed.
    std::set<QString> held_ids;
    book.scan([&](const Row& row) {
        held_ids.insert(row[ID]);
        if (row[OBDFA] < first_period && of_side(row, side)) {
            // try_emplace keeps the first row with an ID, so that is the one candidates are
            // matched to.
            here_by_id.try_emplace(row[ID], carried.size());
            carried.push_back({row});
        }
    });

    for (const Row& there : plan.candidates) {
        const auto match = here_by_id.find(there[ID]);
        if (match == here_by_id.end()) {
            // The insert both tests and reserves the ID: a second candidate with the same ID is
            // held even though the first is only planned. Blank IDs skip the test, as they
            // identify nothing.
            if (!there[ID].trimmed().isEmpty() && !held_ids.insert(there[ID]).second)
                plan.held.push_back(kind_and_number(there));
            else
                plan.added.push_back(there);
            continue;
        }
        Carried& here = carried[match->second];
        if (here.found)
            plan.duplicates.push_back(kind_and_number(here.row));
        here.found = true;
        // Accumulates over several candidates with one ID, so a later unchanged one does not hide
        // an earlier change.
        here.changed = here.changed || has_changed(here.row, there);
    }
    // A carried invoice that no candidate matched is no longer a matter of this year there. Such a
    // row was never compared, so it cannot also appear among the corrected.
    for (const Carried& here : carried)
        if (!here.found)
            plan.removed.push_back(here.row.number());
    for (const Carried& here : carried)
        if (here.changed)
            plan.corrected.push_back(here.row.number());
    return plan;
}

// Reads removed and corrected invoices from the book by number, so it must run before apply.
// Corrected ones therefore show the remainder held here before the correction.
MemoryRows Plan::actions(const Table& book) const {
    MemoryRows list(std::initializer_list<AnyField>{XAKTFA::AKCE, XAKTFA::OBDFA, XAKTFA::SMEFA, XAKTFA::DRUFA,
                                                    XAKTFA::SBOFA, XAKTFA::ZBYFA, XAKTFA::AD1FA});
    const auto add = [&](const QString& action, const Row& invoice) {
        // AKCE is set after the copy, so the action text is what stays in the row.
        list.append(Row(list.schema()).copy_from(invoice).set(XAKTFA::AKCE, action));
    };
    for (const Row& invoice : added)
        add("Nová-přidat", invoice);
    for (const RecordNumber number : removed)
        add("Uhrazená-vyřadit", book.read(number));
    for (const RecordNumber number : corrected)
        add("Opr. částku, DPH", book.read(number));
    return list;
}

std::vector<QString> apply(Table& book, const Plan& plan, int first_period, const QString& safety_copy) {
    std::multimap<QString, std::size_t> candidates_by_id;
    for (std::size_t i = plan.candidates.size(); i-- > 0;)
        candidates_by_id.emplace(plan.candidates[i][ID], i);

    // Corrections are prepared in memory first, because they are written in one of two ways below:
    // as updates, or merged into the rewritten rows.
    std::vector<QString> uncorrected;
    std::map<RecordNumber, Row> corrections;
    for (const RecordNumber number : plan.corrected) {
        Row here = book.read(number);
        const Row* there = first_with_id(plan.candidates, candidates_by_id, here[ID]);
        if (!there || !same_invoice(here, *there)) {
            uncorrected.push_back(kind_and_number(here));
            continue;
        }
        correct(here, *there);
        corrections.emplace(number, std::move(here));
    }

    // With no rows to add or remove, the record order stays as it is and updates in a single
    // transaction are enough.
    if (plan.added.empty() && plan.removed.empty()) {
        Transaction save(book.session());
        for (auto& [number, row] : corrections)
            book.update(row);
        save.commit();
        return uncorrected;
    }

    const std::set<RecordNumber> removed(plan.removed.begin(), plan.removed.end());
    std::vector<Row> rows;
    std::vector<Row> own;
    // Splits the book by period so that additions can go between the two parts. Older invoices of
    // a side that was not chosen are in neither list of the plan and pass through unchanged.
    book.scan([&](const Row& row) {
        if (row[OBDFA] >= first_period)
            own.push_back(row);
        else if (!removed.contains(row.number())) {
            const auto corrected = corrections.find(row.number());
            rows.push_back(corrected == corrections.end() ? row : corrected->second);
        }
    });
    for (const Row& invoice : plan.added) {
        // The base equals the remainder at the start, so the amount paid here begins at 0: 500
        // carried over gives ZBYFAR 500 and ZBYFA 500.
        Row row = invoice;
        rows.push_back(row.set(ZBYFAR, invoice[ZBYFA]).set(ZBYFARM, invoice[ZBYFAM]).set(ZUCFA, true));
    }
    // Has to come before replace_rows. A rewrite that only removes invoices makes no copy.
    if (!plan.added.empty())
        create_table(safety_copy, MemoryRows(book.schema(), own));
    rows.insert(rows.end(), own.begin(), own.end());
    book.replace_rows(rows);
    return uncorrected;
}

// Nothing is written to the book before confirm answers true; each earlier return leaves its rows
// as they were.
Outcome aktualizuj(Kh& kh, Side side, const std::function<bool(const MemoryRows& actions)>& confirm) {
    if (!kh.use(DOD::table))
        return Outcome::NotStarted;
    const QString folder = kh.dod()[DOD::DCKNIHAS].trimmed();
    if (folder.isEmpty()) {
        kh.stop(kh.tx("Není zadaná cesta k minulému roku."), kh.tx(caption));
        return Outcome::NotStarted;
    }

    // Kept open exclusively from the first run until the window closes.
    Table* book = kh.session().find(FAKTURY::table.alias);
    // A book already open in shared mode is closed and opened again, since replacing its rows
    // needs exclusive use.
    if (!book || !book->mode().exclusive) {
        kh.session().close(FAKTURY::table.alias);
        book = kh.use(FAKTURY::table.alias, kh.station().path_of(FAKTURY::table), {.exclusive = true});
    }
    // Read as it stands, by its own header, and never repaired.
    const Table* previous =
        book ? kh.use("SFAKT", Paths::join_path(folder, FAKTURY::table.file), {.read_only = true}) : nullptr;
    if (!book || !previous) {
        kh.session().close_all();
        kh.inform(kh.tx("Nepodařilo se otevřít soubory faktur.") + "\n\n" +
                  kh.tx("Ukončete práci na ostatních počítačích a v minulém roce a spusťte akci znovu."));
        return Outcome::NotOpened;
    }

    const int first_period = kh.firm().urok1;
    const Plan plan = compare(*book, *previous, side, first_period);
    // Shown before the check for an empty plan, so the user learns of duplicates and held invoices
    // even when there is nothing to change.
    for (const QString& duplicate : plan.duplicates)
        kh.warn(kh.tx("Duplicita ID! Faktura: ") + duplicate + "\n\n" + kh.tx("Zkontrulujte faktury po aktualizaci !"));
    if (!plan.held.empty())
        kh.warn(kh.tx("Tyto faktury minulého roku se nepřidají, protože kniha už má fakturu se stejným ID:") + "\n" +
                QStringList(plan.held.begin(), plan.held.end()).join(", "));
    if (plan.empty()) {
        kh.inform(kh.tx("V saldokontu nebyly nalezeny žádné změny proti minulému roku."));
        return Outcome::NoChanges;
    }
    if (!confirm(plan.actions(*book))) {
        kh.stop(kh.tx("Aktualizace faktur nebyla provedena."));
        return Outcome::Declined;
    }

    QString copies = Folders::scratch;
    // Failure to make the folder does not stop the update; the copy's name is then resolved
    // against an empty folder.
    try {
        copies = kh.paths().make_folder(copies);
    } catch (const FileError&) {
        copies.clear();
    }
    // The time down to the second keeps the copies of separate runs apart: 31 January 2024 at
    // 14:05:09 gives FA_20240131140509.DBF.
    const QString safety_copy =
        kh.paths().resolve(copies, "FA_" + kh.now().to_qdatetime().toString("yyyyMMddhhmmss") + ".DBF");
    const std::vector<QString> uncorrected = apply(*book, plan, first_period, safety_copy);

    QString done = kh.tx("Faktury v novém účetnictví byly zaktualizovány.");
    if (!uncorrected.empty())
        // The previous year's invoice has another period, kind or number now: it is left for the user to check.
        done += "\n\n" + kh.tx("Neopravené faktury (jiné období, druh nebo číslo v minulém roce):") + "\n" +
                QStringList(uncorrected.begin(), uncorrected.end()).join(", ");
    kh.inform(done);
    return Outcome::Done;
}

}
