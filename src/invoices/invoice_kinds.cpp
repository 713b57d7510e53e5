/*
 * Keeps the current periods of the invoice kinds in step with those of the firm in DOD, and moves
 * a single kind back by a month. The highest periods that the first step finds are the limits for
 * the second.
 */
#include "invoices/invoice_kinds.h"

#include "dictionary/dod.h"
#include "dictionary/drufakt.h"
#include "frame/kh.h"
#include "frame/periods.h"
#include "platform/xbase/transaction.h"
#include "posting/kinds.h"

namespace vorn {

using namespace DRUFAKT;

int side_period(Kh& kh, const QString& side) {
    return kh.dod()[side == invoice_side::received ? DOD::DOBDD : DOD::DOBDO];
}

KindPeriods normalise_kind_periods(Kh& kh) {
    const Row dod = kh.dod();
    Table& kinds = kh.table(DRUFAKT::table);
    KindPeriods highest;
    Transaction transaction(kh.session());
    for (Row kind : kinds.rows()) {
        const bool received = kind[SMEFA] == invoice_side::received;
        const int period = dod[received ? DOD::DOBDD : DOD::DOBDO];
        const bool own_periods = dod[received ? DOD::DOBDJD : DOD::DOBDJO];
        // With a side's period of 202405, a kind at 202403 keeps it where kinds have their own
        // periods, and takes 202405 where they do not. A kind at 0 takes 202405 in both cases.
        if (!own_periods || kind[OBDJF] == 0) {
            if (kind[OBDJF] != period)
                kinds.update(kind.set(OBDJF, period));
        }
        int& side_highest = received ? highest.received : highest.issued;
        side_highest = std::max(side_highest, own_periods ? kind[OBDJF] : period);
    }
    transaction.commit();
    // A side without any kind still has 0 here and gets its book's period as the limit.
    for (const QString side : {invoice_side::received, invoice_side::issued}) {
        int& side_highest = side == invoice_side::received ? highest.received : highest.issued;
        if (side_highest == 0)
            side_highest = side_period(kh, side);
    }
    return highest;
}

bool step_period_back(Row& kind, const KindPeriods& highest) {
    const int limit = kind[SMEFA] == invoice_side::received ? highest.received : highest.issued;
    const int period = kind[OBDJF];
    // The subtraction below knows nothing of years: 202401 would become 202400, so this test must
    // come first. Only the row in memory changes; storing it is left to the caller.
    if (!may_step_back(period, limit))
        return false;
    kind.set(OBDJF, period - 1);
    return true;
}

}
