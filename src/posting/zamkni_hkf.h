#pragma once

#include "frame/verdict.h"
#include "platform/xbase/table.h"

#include <set>

namespace vorn {

class Kh;

/// The tables that a save may lock besides the journal, in the order in which every station locks them.
enum class Book { Cash, Bank, Invoices, Pairings };
using Books = std::set<Book>;

/// The right to write the journal, held until this guard goes. It converts to false when it was refused or the user
/// cancelled. Whatever writes the journal asks to see one, so no save can forget to lock.
class [[nodiscard]] PostingLocks {
public:
    PostingLocks() = default;
    explicit operator bool() const { return !locks_.empty(); }

private:
    friend PostingLocks zamkni_hkf(Kh& kh, const Books& books);

    std::vector<Lock> locks_;
};

/// Locks the books and then the journal: all of them or, having told the user who is in the way, none.
/// Call it before the save's Transaction opens.
PostingLocks zamkni_hkf(Kh& kh, const Books& books = {});

/// A save that tells and writes the journal: takes the locks with `lock`, which has told the user why when it answers
/// none, runs `decide` under them in one transaction and commits when it stores. The locks are let go before the words
/// of a refusal are shown, so that no other station's save waits on them, or is refused, while the box is open.
/// Answers whether it stored.
bool save_locked_and_tell(Kh& kh, const char* what, const std::function<PostingLocks()>& lock,
                          const std::function<Verdict(const PostingLocks&, Transaction&)>& decide);
/// The same with the locks of `books` as `zamkni_hkf` takes them.
bool save_locked_and_tell(Kh& kh, const char* what, const Books& books,
                          const std::function<Verdict(const PostingLocks&, Transaction&)>& decide);

}
