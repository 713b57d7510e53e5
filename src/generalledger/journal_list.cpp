#include "generalledger/journal_list.h"

#include "dictionary/hlaknif.h"
#include "frame/kh.h"
#include "generalledger/account_names.h"
#include "posting/pap.h"

namespace vorn {
namespace {

bool is_listed(const Row& row, JournalBook book) {
    return book == JournalBook::All || own_book(row) == book ||
           (row[HLAKNIF::DTYP] == document_type::write_off && belongs_to(row, book));
}

}

std::shared_ptr<MemoryRows> journal_list(Kh& kh, JournalBook book) {
    const Table& journal = kh.table(HLAKNIF::table);
    const auto waiting = kh.prompts().progress(kh.tx("Probíhá výběr položek"));
    const AccountNames names(kh);
    const bool has_pap = is_pap_kept(kh);
    SourceDocuments documents(kh);

    auto list = std::make_shared<MemoryRows>(journal_listing_schema());
    journal.scan([&](const Row& journal_row) {
        if (!is_listed(journal_row, book))
            return;
        Row row = journal_listing_row(list->schema(), journal_row,
                                      documents.of(journal_row, UnderInvoice::WriteOffsAndOffsets));
        row.set(DENIK::NAZ_UCT, names.analytic(row[HLAKNIF::UCET]).czech);
        if (has_pap)
            row.set(DENIK::PAP_ZKR, pap_abbreviation(kh, row[HLAKNIF::PAP_ID]));
        list->append(row);
    });
    return list;
}

PrintJob journal_list_print(std::vector<Row> listed) {
    PrintJob job("r0denik", journal_listing_schema(), std::move(listed));
    job.value("tx_podminka", "Opis výběru").value("tx_datum", "Dat.zaúčt.").value("ipodtrh", false);
    return job;
}

void assign_pap_operation(Kh& kh, Row& listed, const QString& pap_id) {
    Table& journal = kh.table(HLAKNIF::table);
    journal.update(journal.read(listed[DENIK::PRECN]).set(HLAKNIF::PAP_ID, pap_id));
    listed.set(HLAKNIF::PAP_ID, pap_id).set(DENIK::PAP_ZKR, pap_abbreviation(kh, pap_id));
}

}
