/*
 * Carries a typed payment from its checks to a stored row with its posting: `check` comes before
 * the locks, `lock_and_write` repeats the payment's check under them, and `write_posted` does the
 * storing inside a transaction.
 */
#include "posting/payment_save.h"

#include "frame/kh.h"
#include "posting/kinds.h"

namespace vorn::payment_save {

Checked check(Kh& kh, Payment& typed, bool writes_posting) {
    if (!typed.zkontroluj()) {
        kh.refuse(typed.kontrola_chyba);
        return Checked::Refused;
    }
    if (writes_posting && !typed.doklad.zkontroluj()) {
        kh.stop(typed.doklad.kontrola_chyba());
        return Checked::WrongPosting;
    }
    return Checked::Ok;
}

bool lock_and_write(Kh& kh, Payment& document, const Books& books,
                    const std::function<Verdict(const PostingLocks&, Transaction&)>& write) {
    return save_locked_and_tell(kh, "payment_save::lock_and_write", books,
                                [&](const PostingLocks& locks, Transaction& transaction) {
                                    // The refusal is returned and not shown here, because the
                                    // locks are still held.
                                    if (!document.zkontroluj())
                                        return Verdict::refuses(document.kontrola_chyba);
                                    return write(locks, transaction);
                                });
}

Verdict write_posted(const PostingLocks& locks, Transaction& transaction, Payment& document, const Doklad* posting) {
    const PaymentBook& book = document.book();
    // Set before storing, so that the new row already carries the kind.
    if (posting)
        document.row.set(book.invoice_kind, document_type::write_off);
    if (Verdict stored = document.zapsat_novy(transaction); !stored)
        return stored;
    // The posting belongs to a saved document, so it comes second; `post` gets the whole amount,
    // which leaves nothing open.
    if (posting) {
        document.doklad.lines = posting->lines;
        document.post(locks, document.amount(), {.period = document.row[book.period]});
    }
    return Verdict::stores();
}

}
