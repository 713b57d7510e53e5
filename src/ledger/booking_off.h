#pragma once

#include "platform/xbase/memory_rows.h"
#include "posting/write_off.h"

namespace vorn {

class Kh;

/// Which of the listed open invoices the window of booking off shows: by a part of the partner's name or by the whole
/// job, and by side. The typed text is matched as plain characters.
struct BookingOffFilter {
    enum class Kind { Name = 1, Job };

    Kind kind = Kind::Name;
    QString text;
    /// "O", "D", or empty for both.
    QString side;

    bool admits(const Row& listed) const;
};

/// Brings a listed open invoice up to date from the book: its remainders and whether it is settled. False when the
/// invoice is no longer there.
bool refresh_listed(Kh& kh, Row& listed);

/// Books the listed invoice off the ledger, in whole or in part, against the preset counter-account; each refusal and
/// the result are told to the user. True when anything was stored.
bool oductovat(Kh& kh, const Row& listed, Extent extent);

/// The preset counter-account of booking off, kept for the next time at once.
void remember_counter_account(Kh& kh, int account);

}
