#pragma once

#include "posting/posting_correction.h"

namespace vorn {

/// Shows the journal operations of a cash document, a bank item or a booked invoice, and lets the user correct them.
void opruct(Kh& kh, const QString& document_id, JournalView view = JournalView::Own, bool read_only = false);

struct PaymentBook;
/// "Zaúčt." in the list of a payment book: shows the stored payment's posting, or has `post` post it, as the list's
/// rule decides; the lists then take the row afresh.
void zauctovat_platbu(Kh& kh, const PaymentBook& book, const Row& stored, bool unposted_only, bool read_only,
                      const std::function<void()>& post);

}
