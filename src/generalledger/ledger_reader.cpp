/*
 * Opens the two stores of postings read-only and passes their matching rows to a visitor in one
 * common form. One filter serves both, with tests that apply to just one of them guarded by the
 * store's flag. General-ledger lines are visited before journal rows, and neither store is sorted
 * here.
 */
#include "generalledger/ledger_reader.h"

#include "dictionary/hlaknif.h"
#include "dictionary/kniha.h"
#include "frame/kh.h"

namespace vorn {
namespace {

std::shared_ptr<Table> open_store(DataSession& session, const QString& folder, const TableDeclaration& store) {
    return session.open_file(folder + '/' + store.file, {.read_only = true});
}

// The fields that are read here have the same names in both stores.
void scan_store(const Table& store, bool is_journal, const LedgerSelection& selection,
                const std::function<void(const LedgerRow&)>& visit) {
    store.scan([&](const Row& row) {
        const int period = row[KNIHA::OBDOBI];
        if (!selection.has_period(period))
            return;
        const int account = row[KNIHA::UCET];
        const int centre = row[KNIHA::STR];
        if (!selection.accounts.contains(account) || !selection.has_centre(centre))
            return;
        // An empty mask that is set still filters: it keeps only rows with a blank job. Only an
        // unset mask skips the test.
        if (selection.job_mask && !matches_job_mask(row[KNIHA::ZAK].trimmed(), *selection.job_mask))
            return;
        if (selection.without_closing_document && !is_journal && row[KNIHA::DOKLAD] == closing_document)
            return;
        // ZUST is read from KNIHA rows only and EXPORT from HLAKNIF rows only; the flag is tested
        // first so that neither is sought in the other store.
        const bool opening = !is_journal && row[KNIHA::ZUST];
        const bool exported = is_journal && row[HLAKNIF::EXPORT];
        if ((opening && !selection.with_opening_lines) || (exported && !selection.with_exported_rows))
            return;
        // The visitor gets a reference to the scanned row, so it must copy what it wants to keep.
        visit({row, is_journal, opening, period, account, centre, row[KNIHA::MD], row[KNIHA::DAL]});
    });
}

}

// Applies no selection; it rebuilds the view of a row that has already passed the filter and was
// copied.
LedgerRow LedgerRow::of(const Row& stored, bool in_journal) {
    return {stored,
            in_journal,
            !in_journal && stored[KNIHA::ZUST],
            stored[KNIHA::OBDOBI],
            stored[KNIHA::UCET],
            stored[KNIHA::STR],
            stored[KNIHA::MD],
            stored[KNIHA::DAL]};
}

LedgerReader::LedgerReader(Kh& kh) : LedgerReader(kh.session(), kh.folders().cesta_data) {}

LedgerReader::LedgerReader(DataSession& session, const QString& folder)
    : session_(session), kniha_(open_store(session, folder, KNIHA::table)),
      hlaknif_(open_store(session, folder, HLAKNIF::table)) {}

void LedgerReader::scan(const LedgerSelection& selection, const std::function<void(const LedgerRow&)>& visit) const {
    // Spans both scans, since a save between them could otherwise show one store before it and the
    // other after.
    const ConsistentRead moment(session_);
    scan_store(*kniha_, false, selection, visit);
    scan_store(*hlaknif_, true, selection, visit);
}

}
