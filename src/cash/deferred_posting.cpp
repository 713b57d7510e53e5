/*
 * Posts what is still open on a cash document, in steps that can each end it: an optional question
 * for a part, the document's own check of the crowns, the confirmation that hands over the posting
 * locks, and the posting under them. Every way out before the last step returns false with nothing
 * posted.
 */
#include "cash/deferred_posting.h"

#include "frame/kh.h"
#include "posting/pokladna.h"
#include "posting/posting_dialogs.h"

namespace vorn {

bool oductovat(Kh& kh, Pokladna& document, bool part) {
    Amounts posted = document.remainder();
    if (part && !document.is_tax_document()) {
        const bool foreign = document[POKLADNA::CIZMPO];
        const PartRequest request{
            .title = kh.tx(foreign ? "Částečné zaúčtování platby v cizí měně" : "Částečné zaúčtování platby"),
            .remainder = posted,
            .currency = foreign ? document[POKLADNA::MENAPO] : QString(),
            .original = document.amount().currency,
        };
        const auto asked = PostingDialogs::of(kh).ask_part(kh, request);
        if (!asked)
            return false;
        // Only the crowns of the answer count for a domestic document; a foreign one keeps both
        // amounts as answered.
        posted = foreign ? *asked : Amounts::domestic(asked->crowns);
    }
    // Without its desk the document has no account to be posted from.
    if (!document.uctovat(posted.crowns))
        return false;
    const PostingLocks locks = PostingDialogs::of(kh).confirm_lines(kh, document.doklad, {Book::Cash});
    if (!locks)
        return false;
    document.post(locks, posted);
    return true;
}

}
