/*
 * Builds the rows of the journal browser and hands them to the print. Journal rows are scanned in
 * stored order, filtered by book, copied into the wider listing schema and completed from their
 * source documents, account names and PAP abbreviations.
 */
#include "generalledger/journal_list.h"

#include "dictionary/hlaknif.h"
#include "frame/kh.h"
#include "posting/pap.h"

namespace vorn {
bool is_browsed(const Row& row, JournalBook book) {
    // A write-off has no book of its own, so it is let in through STYP: one against a received
    // invoice shows under Received. An offset fails both tests and shows only under All.
    return book == JournalBook::All || own_book(row) == book ||
           (row[HLAKNIF::DTYP] == document_type::write_off && belongs_to(row, book));
}

JournalListing::JournalListing(Kh& kh) : kh_(kh), names_(kh), has_pap_(is_pap_kept(kh)), documents_(kh) {}

void JournalListing::complete(Row& listed, const Row& journal_row) {
    // `listed` must already hold the journal row's fields, since the account and PAP lookups below
    // read them from it.
    fill_listing_row(listed, journal_row, documents_.of(journal_row, UnderInvoice::WriteOffsAndOffsets));
    listed.set(DENIK::NAZ_UCT, names_.analytic(listed[HLAKNIF::UCET]).czech);
    if (has_pap_)
        listed.set(DENIK::PAP_ZKR, pap_abbreviation(kh_, listed[HLAKNIF::PAP_ID]));
}

std::shared_ptr<MemoryRows> journal_list(Kh& kh, JournalBook book) {
    const Table& journal = kh.table(HLAKNIF::table);
    const auto waiting = kh.prompts().progress(kh.tx("Probíhá výběr položek"));
    JournalListing listing(kh);

    auto list = std::make_shared<MemoryRows>(journal_listing_schema());
    journal.scan([&](const Row& journal_row) {
        if (!is_browsed(journal_row, book))
            return;
        Row row = list->blank();
        row.copy_from(journal_row);
        listing.complete(row, journal_row);
        list->append(row);
    });
    return list;
}

namespace {

PrintJob listing_print(PrintJob job) {
    job.value("tx_podminka", "Opis výběru").value("tx_datum", "Dat.zaúčt.").value("ipodtrh", false);
    return job;
}

}

PrintJob journal_list_print(std::vector<Row> listed) {
    return listing_print(PrintJob("r0denik", journal_listing_schema(), std::move(listed)));
}

PrintJob journal_list_print(std::shared_ptr<const RowSource> listed) {
    return listing_print(PrintJob("r0denik", journal_listing_schema(), std::move(listed)));
}

void assign_pap_operation(Kh& kh, Row& listed, const QString& pap_id) {
    Table& journal = kh.table(HLAKNIF::table);
    // PRECN, stored when the listing row was filled, leads back to the journal record. The record
    // is read afresh, so only its PAP_ID changes.
    journal.update(journal.read(listed[DENIK::PRECN]).set(HLAKNIF::PAP_ID, pap_id));
    listed.set(HLAKNIF::PAP_ID, pap_id).set(DENIK::PAP_ZKR, pap_abbreviation(kh, pap_id));
}

}
