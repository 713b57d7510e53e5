// The staging list: provisional numbers, checks, booking and removal.

#include "invoices/staging.h"

#include "dictionary/afm.h"
#include "dictionary/dod.h"
#include "dictionary/doklfr.h"
#include "dictionary/drufakt.h"
#include "dictionary/fakturyr.h"
#include "dictionary/pdp_zaz.h"
#include "frame/kh.h"
#include "frame/periods.h"
#include "platform/base/error.h"
#include "platform/base/picture.h"
#include "posting/aktualni_obdobi.h"
#include "posting/currency.h"
#include "posting/kinds.h"
#include "posting/zamkni_hkf.h"

#include <QScopeGuard>
#include <map>
#include <set>

namespace vorn {
namespace {

using namespace FAKTURYR;

// Letters O and N share the issued side and differ in their files, so the side alone does not tell
// the mode. The array lives as long as the program, which lets an entry hold a reference to one of
// its elements.
const StagingMode modes[] = {
    {'D',
     invoice_side::received,
     received_entry_file,
     "Zadání dodavatelských faktur",
     "Zadání dodavatelské faktury",
     {"ex_fd.dbf", "ex_dfd.dbf"}},
    {'O',
     invoice_side::issued,
     issued_entry_file,
     "Zadání odběratelských faktur",
     "Zadání odběratelské faktury",
     {"ex_fr.dbf", "ex_dfr.dbf"}},
    {'N',
     invoice_side::issued,
     imported_entry_file,
     "Import odběratelských faktur",
     "Zadání odběratelské faktury",
     {"ex_fn.dbf", "ex_dfn.dbf"}},
};

/// A counter of the firm or of a kind; none yet counts as 1.
int next_of(int counter) {
    return std::max(counter, 1);
}

}

// Ignores case and surrounding blanks. An unknown letter gives null, which the caller has to test.
const StagingMode* staging_mode(const QString& letter) {
    for (const StagingMode& mode : modes)
        if (letter.trimmed().compare(QString(mode.letter), Qt::CaseInsensitive) == 0)
            return &mode;
    return nullptr;
}

Staging::Staging(Kh& kh, const StagingMode& mode) : kh_(kh), mode_(mode) {}

Table& Staging::invoices() const {
    return kh_.table(mode_.file.invoices);
}

std::vector<Row> Staging::rows() const {
    return invoices().rows();
}

bool Staging::is_received() const {
    return QString(mode_.side) == invoice_side::received;
}

// Looks at booked invoices only, not at staged ones. With a month base of 300 and 301 and 305
// booked, the result is 306, so gaps are not refilled; with nothing booked it is 301.
int Staging::nasl_sbofa(int period) const {
    const Row dod = kh_.dod();
    const int base = month_number_base(dod[is_received() ? DOD::DF_CIS : DOD::OF_CIS], period);
    int highest = base;
    kh_.table(FAKTURY::table).scan([&](const Row& booked) {
        if (booked[FAKTURY::SMEFA] == mode_.side && booked[FAKTURY::OBDFA] == period)
            highest = std::max(highest, booked[FAKTURY::SBOFA]);
    });
    return highest + 1;
}

// Numbers the staging list in its stored order. The first call has to pass true under numbering by
// month, because that reads the starting numbers from the booked invoices; later calls can pass
// false and reuse them without another scan.
void Staging::ocisluj(bool first) {
    const Row dod = kh_.dod();
    const int numbering = dod[is_received() ? DOD::DF_CIS : DOD::OF_CIS];
    const int current = dod[is_received() ? DOD::DOBDD : DOD::DOBDO];
    const int next = addobd(current, 0, 1);
    if (first && is_numbered_by_month(numbering)) {
        first_number_ = nasl_sbofa(current);
        next_first_number_ = nasl_sbofa(next);
    }

    // Advance kinds and kinds with VL_RADA count in a series of their own; the other kinds of the
    // side share the running counter.
    struct Series {
        bool own;
        int next;
    };
    std::map<QString, Series> kinds;
    kh_.table(DRUFAKT::table).scan([&](const Row& kind) {
        if (kind[DRUFAKT::SMEFA] == mode_.side)
            kinds.try_emplace(kind[DRUFAKT::DRUFA].trimmed(),
                              Series{kind[DRUFAKT::ZALOHOVA] || kind[DRUFAKT::VL_RADA], next_of(kind[DRUFAKT::CISFA])});
    });
    // These are working copies: counting them up here does not move the stored counters, so the
    // numbers remain provisional and can be assigned again.
    int running = next_of(dod[is_received() ? DOD::DSFAD : DOD::DSFAO]);
    int in_current = first_number_;
    int in_next = next_first_number_;
    const bool fixed = is_received() && dod[DOD::FIX_DFCIS];

    kh_.notice(kh_.tx("Aktualizuji sborníková čísla"));
    const auto clear_notice = qScopeGuard([&] { kh_.notice({}); });
    Faktura invoice(kh_, mode_.file);
    Table& staged = invoices();
    for (Row& row : staged.rows()) {
        int number = row[SBOFA];
        if (fixed) {
            // With fixed numbers an invoice keeps the one it has. Only one still at 0 takes a
            // number, and that advances the real counter.
            if (number != 0)
                continue;
            invoice.nacti(row[ID]);
            invoice.sb_cislo(Faktura::Counter::Advance);
            number = invoice[FAKTURY::SBOFA];
        } else if (!invoice.obdobi_ulozit(row[DRUFA], row[OBDFA])) {
            number = 0;
        } else if (is_numbered_by_month(numbering)) {
            // The current and the next period run separately. With starts of 306 and 401, invoices
            // in the current, next and current period get 306, 401 and 307. Another period gets
            // its bare month base, which is not counted up.
            if (row[OBDFA] == current)
                number = in_current++;
            else if (row[OBDFA] == next)
                number = in_next++;
            else
                number = month_number_base(numbering, row[OBDFA]);
        } else if (const auto kind = kinds.find(row[DRUFA].trimmed()); kind != kinds.end()) {
            number = kind->second.own ? kind->second.next++ : running++;
        }
        // Only changed rows are written.
        if (number != row[SBOFA])
            staged.update(row.set(SBOFA, number));
    }
}

QString Staging::failure(const Row& invoice, const QString& reason) {
    return "Faktura: " + QString::number(invoice[FAKTURY::CISFA]) + " " + invoice[FAKTURY::AD1FA].trimmed() + "\n" +
           reason;
}

bool Staging::passes(Faktura& invoice) {
    return invoice.zkontroluj() || kh_.refuse(failure(invoice.row, invoice.kontrola_chyba));
}

// Stops at the first invoice that fails, after telling why. Invoices that obdobi_ulozit() turns
// down are passed over, as ulozfa() does, and do not make the check fail.
bool Staging::kontrola(bool ticked_only) {
    Faktura invoice(kh_, mode_.file);
    for (const Row& row : rows()) {
        if (ticked_only && !row[VYBER])
            continue;
        invoice.nacti(row[ID]);
        if (invoice.obdobi_ulozit() && !passes(invoice))
            return false;
    }
    return true;
}

Staging::Saved Staging::ulozfa(bool ticked_only) {
    Saved result;
    // Held until the method returns, so the checks and the booking of all invoices run under the
    // same locks. Without them the result comes back with locked still unset.
    const PostingLocks locks = zamkni_hkf(kh_, {Book::Invoices});
    if (!locks)
        return result;
    result.locked = true;

    const auto chosen = [&](const Row& row) { return !ticked_only || row[VYBER]; };
    // The total for the progress notice relies on ocisluj(), which leaves 0 on invoices that
    // cannot be booked now.
    const int numbered = invoices().count([&](const Row& row) { return chosen(row) && row[SBOFA] != 0; });
    Faktura invoice(kh_, mode_.file);
    for (const Row& row : rows()) {
        ++result.visited;
        if (!chosen(row))
            continue;
        invoice.nacti(row[ID]);
        if (!invoice.obdobi_ulozit())
            continue;
        // Checked again under the locks even if kontrola() passed before. A failure ends the run
        // with completed unset, while an invoice that book() does not store is merely not counted.
        if (!passes(invoice))
            return result;

        kh_.notice(kh_.tx("Ukládám fakturu: ") + QString::number(result.saved + 1) + " z " + QString::number(numbered));
        // Each invoice is booked on its own: those booked before a failure stay booked.
        if (invoice.book(locks)) {
            ++result.saved;
            kh_.row_changed(invoice.id());
        }
    }
    kh_.notice({});
    result.completed = true;
    // Visited counts unticked rows too: with five rows of which two are ticked and booked, the
    // message says 2 of 5.
    kh_.inform(result.saved == 0 ? kh_.tx("Nebyla uložena žádná faktura.")
               : result.saved == result.visited
                   ? kh_.tx("Počet uložených faktur: ") + QString::number(result.saved) + "."
                   : kh_.tx("Počet uložených faktur: ") + QString::number(result.saved) + " z " +
                         QString::number(result.visited) + ".");
    return result;
}

// The whole selection is removed in one transaction; an id that can no longer be loaded is
// skipped.
void Staging::remove(const std::vector<QString>& ids) {
    Transaction transaction(kh_.session());
    Faktura invoice(kh_, mode_.file);
    for (const QString& id : ids)
        if (invoice.nacti(id))
            invoice.remove_staged();
    transaction.commit();
}

bool Staging::clear() {
    const std::array<const TableDeclaration*, 3> tables{&mode_.file.invoices, &mode_.file.lines,
                                                        &mode_.file.reverse_charge};
    // The station's own open tables would stand in the way of the exclusive opening below.
    kh_.session().close_all();
    // Runs on each way out, including the refusal, so that no table stays open exclusively.
    const auto close_them = qScopeGuard([&] {
        for (const TableDeclaration* table : tables)
            kh_.session().close(table->alias);
    });
    std::vector<Table*> opened;
    try {
        // All three files are opened before the first is emptied. If one of them is in use
        // elsewhere, none has been touched.
        for (const TableDeclaration* table : tables)
            opened.push_back(&kh_.session().open(table->alias, kh_.station().path_of(*table), {.exclusive = true}));
    } catch (const Error&) {
        return kh_.refuse(kh_.tx("Soubor nebylo možné vymazat !"));
    }
    for (Table* table : opened)
        table->zap();
    return true;
}

}

namespace vorn {

using namespace FAKTURYR;

// Fills in what the other methods rely on: invoices are loaded and removed by their id, so each
// row needs one, and a crown invoice carries the same amount in both amount columns.
void Staging::repair() {
    Table& staged = invoices();
    Transaction transaction(kh_.session());
    for (Row& row : staged.rows()) {
        if (row[ID].trimmed().isEmpty())
            row.set(ID, kh_.new_id(IdKind::Staged, staged));
        if (row[KODFA].trimmed().isEmpty())
            row.set(KODFA, kh_.unique_name());
        if (!row[CIZMFA])
            row.set(CASMFA, row[CASFA]);
        staged.update(row);
    }
    transaction.commit();
}

// Ticks the given invoice and those after it, and unticks those before. From the third of five
// rows, 3 to 5 are ticked and 1 and 2 cleared; an empty or unknown id clears them all.
void Staging::tick(const QString& from) {
    Table& staged = invoices();
    Transaction transaction(kh_.session());
    bool on = false;
    for (Row& row : staged.rows()) {
        on = on || (!from.isEmpty() && row[ID] == from);
        if (row[VYBER] != on)
            staged.update(row.set(VYBER, on));
    }
    transaction.commit();
}

std::vector<QString> Staging::ticked() const {
    std::vector<QString> ids;
    for (const Row& row : invoices().rows([](const Row& row) { return row[VYBER]; }))
        ids.push_back(row[ID]);
    return ids;
}

// Completes rows read in from outside: crown invoices get their currency, amount and rate, and
// periods are brought up to date. Partners missing from the address book are only reported, not
// created.
void Staging::complete_read_invoices() {
    Table& staged = invoices();
    const Table& partners = kh_.table(AFM::table);
    Faktura invoice(kh_, mode_.file);
    std::set<qint64> missing;
    QString lines;
    Transaction transaction(kh_.session());
    for (Row& row : staged.rows()) {
        if (!row[CIZMFA])
            row.set(MENAFA, crown_currency).set(CASMFA, row[CASFA]).set(KURSFA, 1);
        // A period already closed for the kind is raised, a later one kept: with 2024/04 current,
        // 2024/02 becomes 2024/04 and 2024/05 stays.
        row.set(OBDFA, std::max(row[OBDFA], aktualni_obdobi::faktur(kh_, row[DRUFA])));
        staged.update(row);
        const qint64 partner = row[CFMFA];
        // The set lets each missing partner into the message once, however many invoices it has.
        // Partner 0 means none and is not reported.
        if (partner != 0 && !partners.find(AFM::FCIS, partner) && missing.insert(partner).second)
            lines += "\nčíslo: " + QString::number(partner) + " IČO: " + format(row[ICOFA], company_number_picture) +
                     " - " + row[AD1FA].trimmed();
    }
    // Committed before the message, so the transaction does not stay open while the user reads it.
    transaction.commit();
    if (!lines.isEmpty())
        kh_.inform(kh_.tx(is_received() ? "V souboru jsou faktury nezavedených dodavatelů:"
                                        : "V souboru jsou faktury nezavedených odběratelů:") +
                   lines);
}

}
