#pragma once

#include "platform/xbase/declaration.h"
#include "platform/xbase/row.h"

#include <optional>

namespace vorn {

class Kh;

/// The four books that post into the journal, by the letters that the menu passes, and all of them together.
enum class JournalBook : char { Cash = 'P', Bank = 'B', Received = 'D', Issued = 'O', All = ' ' };

inline constexpr JournalBook four_books[] = {JournalBook::Cash, JournalBook::Bank, JournalBook::Received,
                                             JournalBook::Issued};

/// An unknown letter stands for all books.
JournalBook journal_book(const QString& letter);
QString letter_of(JournalBook book);
inline bool is_payment_book(JournalBook book) {
    return book == JournalBook::Cash || book == JournalBook::Bank;
}

/// The book of the document that wrote a journal row. Write-offs and offsets have none.
std::optional<JournalBook> own_book(const Row& journal_row);
/// Whether the row is the book's own, or a write-off or offset of one of its invoices.
bool belongs_to(const Row& journal_row, JournalBook book);

/// Where one of the four books keeps its periods and its units: its cash desks, bank accounts or invoice kinds.
struct BookFields {
    /// Cash and bank may enter documents in a later period than the one they post into.
    struct Entry {
        Field<bool> in_use;
        Field<int> period;
        Field<int> unit_period;
    };

    static const BookFields& of(JournalBook book);

    // In DOD.
    Field<int> period;
    Field<int> locked_period;
    Field<bool> per_unit;

    const TableDeclaration& units;
    Field<QString> unit_code;
    Field<QString> unit_name;
    Field<int> unit_account;
    Field<int> unit_period;

    std::optional<Entry> entry;
};

/// In the order of their codes; cancelled invoice kinds too.
std::vector<Row> units_of(Kh& kh, JournalBook book);

}
