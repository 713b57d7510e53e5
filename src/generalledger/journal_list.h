#pragma once

#include "frame/tiskw.h"
#include "generalledger/journal_selection.h"

namespace vorn {

/// The rows that the journal browser shows of a book, in their stored order. An invoice book has its write-offs there,
/// but not its offsets.
std::shared_ptr<MemoryRows> journal_list(Kh& kh, JournalBook book);

PrintJob journal_list_print(std::vector<Row> listed);

/// Gives the journal row behind a listed one a PAP operation, or none. The listed row takes the change too.
void assign_pap_operation(Kh& kh, Row& listed, const QString& pap_id);

}
