#pragma once

#include "frame/tiskw.h"
#include "generalledger/account_names.h"
#include "generalledger/journal_selection.h"

namespace vorn {

/// Whether the journal browser of a book shows the row: an invoice book has its write-offs there, but not its offsets.
bool is_browsed(const Row& journal_row, JournalBook book);

/// Fills in what the journal browser shows beside a journal row's own fields. It remembers the last document that it
/// read, so make one for each listing.
class JournalListing {
public:
    explicit JournalListing(Kh& kh);
    void complete(Row& listed, const Row& journal_row);

private:
    Kh& kh_;
    AccountNames names_;
    bool has_pap_;
    SourceDocuments documents_;
};

/// The rows that the journal browser shows of a book, in their stored order. An invoice book has its write-offs there,
/// but not its offsets.
std::shared_ptr<MemoryRows> journal_list(Kh& kh, JournalBook book);

PrintJob journal_list_print(std::vector<Row> listed);
PrintJob journal_list_print(std::shared_ptr<const RowSource> listed);

/// Gives the journal row behind a listed one a PAP operation, or none. The listed row takes the change too.
void assign_pap_operation(Kh& kh, Row& listed, const QString& pap_id);

}
