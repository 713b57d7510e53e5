#pragma once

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

}
