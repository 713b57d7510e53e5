/*
 * Filters the rows of a list of open invoices, brings them up to date from the book, and passes
 * the booking off to `uctovat_saldo` by invoice ID.
 */
#include "ledger/booking_off.h"

#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "frame/kh.h"
#include "ledger/reposting.h"

namespace vorn {

using namespace FAKTURY;

bool BookingOffFilter::admits(const Row& listed) const {
    if (listed[ZRUFA])
        return false;
    if (!side.isEmpty() && listed[SMEFA] != side)
        return false;
    const QString wanted = text.trimmed().toUpper();
    // Blank text admits every open row of the chosen side.
    if (wanted.isEmpty())
        return true;
    return kind == Kind::Name ? listed[AD1FA].toUpper().contains(wanted) : listed[ZAKFA].trimmed() == wanted;
}

// When the invoice has gone, `listed` is left unchanged.
bool refresh_listed(Kh& kh, Row& listed) {
    const auto invoice = kh.table(FAKTURY::table).find(ID, listed[ID]);
    if (!invoice)
        return false;
    listed.set(ZBYFA, (*invoice)[ZBYFA]).set(ZBYFAM, (*invoice)[ZBYFAM]).set(ZRUFA, (*invoice)[ZRUFA]);
    fill_listed(kh, listed, *invoice);
    return true;
}

// The listed row may be older than the book, so the invoice is looked up before anything is
// posted.
bool oductovat(Kh& kh, const Row& listed, Extent extent) {
    if (!kh.table(FAKTURY::table).find(ID, listed[ID])) {
        kh.stop("Faktura nebyla nalezena v souboru faktury.");
        return false;
    }
    return uctovat_saldo(kh, listed[ID], extent);
}

void remember_counter_account(Kh& kh, int account) {
    kh.save_only_row(DOD::table, kh.dod().set(DOD::UCT_FAS, account));
}

}
