#pragma once

#include "posting/posting_correction.h"

namespace vorn {

/// Shows the journal operations of a cash document, a bank item or a booked invoice, and lets the user correct them.
void opruct(Kh& kh, const QString& document_id, JournalView view = JournalView::Own, bool read_only = false);

}
