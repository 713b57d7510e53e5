#pragma once

#include "posting/doklad.h"
#include "posting/remainder.h"
#include "posting/zamkni_hkf.h"

namespace vorn {

enum class Extent { Whole, Part };

// These two lead the user through taking a booked invoice out of the ledger without a payment, and through putting it
// back. Each is a pairing of its own; a return does not erase the write-off. An advance invoice was never posted, so
// only its remainder changes. They answer whether anything was stored.
bool uctovat_saldo(Kh& kh, const QString& invoice_id, Extent extent);
bool vratit_do_salda(Kh& kh, const QString& invoice_id);

/// What the user decides about returning an invoice to the ledger.
class LedgerReturn {
public:
    /// Proposes to return all that was paid or written off.
    LedgerReturn(Kh& kh, const Row& invoice);

    Amounts new_remainder() const { return remainder + returned; }
    /// Checks the counter-account and takes the locks. None, after a message, when either fails.
    PostingLocks confirm();
    /// What `confirm` last found wrong.
    Kontrola::Fault fault() const { return kontrola_.fault(); }

    const Row invoice;
    const Amounts remainder;
    Amounts returned;
    Assignment counter;
    QString sparzn;

private:
    Kh& kh_;
    Kontrola kontrola_;
};

}
