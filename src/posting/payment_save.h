#pragma once

#include "posting/payment.h"

namespace vorn {

/// How an entry window saves the payment that was typed, whatever its book: it is checked, the books are locked, it is
/// checked again under the locks, and then it is written with its posting in one transaction, or not at all.
namespace payment_save {

enum class Checked { Ok, Refused, WrongPosting };
/// The payment's own check, and the lines of a posting that will be written. Any refusal has been shown.
Checked check(Kh& kh, Payment& typed, bool writes_posting);

/// Takes the locks of `books`, checks the payment again, since the station that was waited for may have paid out the
/// same money, and lets `write` save it under those locks in one transaction. False, with the refusal shown once the
/// locks are let go, when any of it fails.
bool lock_and_write(Kh& kh, Payment& document, const Books& books,
                    const std::function<Verdict(const PostingLocks&, Transaction&)>& write);

/// Inside the caller's transaction, stores a new payment and, with `posting`, writes those lines as its operation for
/// the whole amount, so that it is settled without an invoice. It shows nothing, and a refusal answers its words.
Verdict write_posted(const PostingLocks& locks, Transaction& transaction, Payment& document, const Doklad* posting);

}

}
