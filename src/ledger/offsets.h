#pragma once

#include "platform/xbase/row.h"
#include "posting/kontrola.h"
#include "posting/zamkni_hkf.h"

namespace vorn {

class Kh;

/// The states of an offset as its list shows them; a deleted offset keeps its rows and counts as booked.
namespace offset_state {
inline constexpr auto proposed = "Návrh";
inline constexpr auto deleted = "Smazán";
QString approved(const Date& day);
QString booked(const Date& day);
}

// Each of these asks the user first, and answers whether it changed the offset.
/// Marks the offset agreed with the partner, under the working date; an agreed one gets the date anew.
bool odsouhlasit_zapocet(Kh& kh, const QString& offset_id);
/// Releases the offset's invoices and marks it deleted, or, when any of them cannot be locked, changes nothing.
bool smazat_zapocet(Kh& kh, const QString& offset_id);

/// How an offset is to be booked: the day its invoices are settled, the clearing account and the pairing mark.
struct OffsetBooking {
    QString offset_id;
    qint64 number = 0;
    QString partner;
    Date datum;
    Assignment account;
    QString sparzn;
};

/// Proposes the firm's clearing account for booking the offset, after checking that it is not booked yet and, when it
/// does not balance in crowns, asking whether to go on. None when the booking is not to run.
std::optional<OffsetBooking> prepare_booking(Kh& kh, const QString& offset_id);

/// Checks the account of the booking and takes the locks of the invoices, the pairings and the journal. None, after
/// telling the user, when either fails.
PostingLocks confirm_booking(Kh& kh, OffsetBooking& booking);

/// Settles every invoice of the offset by its offset amount against the clearing account, in one save. An invoice in a
/// foreign currency that the offset closes leaves its exchange difference on the gain or loss account. Afterwards it
/// says what is left on the clearing account, when anything is. An offset one of whose invoices is gone books nothing,
/// naming the invoice. False when nothing was booked.
bool zauctovat_zapocet(Kh& kh, const PostingLocks& locks, const OffsetBooking& booking);

/// The offset's balance in crowns at the invoices' rates: issued less received.
Decimal offset_balance_in_crowns(Kh& kh, const QString& offset_id);

}
