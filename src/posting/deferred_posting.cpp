/*
 * Posts the open amount of a payment: uctovat proposes the lines in its `doklad`, and post writes
 * them under locks on the books. The locks come from the confirming dialog, or straight from
 * zamkni_hkf when nobody is asked.
 */
#include "posting/deferred_posting.h"

#include "frame/kh.h"
#include "posting/payment.h"
#include "posting/posting_dialogs.h"

namespace vorn {

bool oductovat(Kh& kh, Payment& document, bool part) {
    const PaymentBook& book = document.book();
    Amounts posted = document.remainder();
    if (part && !document.is_tax_document()) {
        const bool foreign = document.row[book.remainder.is_foreign];
        const PartRequest request{
            .title = kh.tx(foreign ? "Částečné zaúčtování platby v cizí měně" : "Částečné zaúčtování platby"),
            .remainder = posted,
            .currency = foreign ? document.row[book.currency] : QString(),
            .original = document.amount().currency,
        };
        const auto asked = PostingDialogs::of(kh).ask_part(kh, request);
        if (!asked)
            return false;
        // In a domestic payment only the crowns of the answer count, and the other amounts are
        // derived from them.
        posted = foreign ? *asked : Amounts::domestic(asked->crowns);
    }
    // Without its desk or bank account the payment has no account to be posted from.
    if (!document.uctovat(posted.crowns))
        return false;
    return post_proposed(kh, document, posted);
}

bool post_proposed(Kh& kh, Payment& document, const Amounts& posted) {
    // Empty locks mean that the user cancelled; otherwise they are held until post has returned.
    const PostingLocks locks = PostingDialogs::of(kh).confirm_lines(kh, document.doklad, {document.book().lock});
    if (!locks)
        return false;
    document.post(locks, posted);
    return true;
}

bool post_to(Kh& kh, Payment& document, const Assignment& counter) {
    // The locks come first, so a refusal here leaves the proposed lines untouched.
    const PostingLocks locks = zamkni_hkf(kh, {document.book().lock});
    if (!locks)
        return false;
    const Amounts posted = document.remainder();
    if (!document.uctovat(posted.crowns, counter))
        return false;
    document.post(locks, posted);
    return true;
}

}
