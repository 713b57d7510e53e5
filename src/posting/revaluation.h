#pragma once

#include "platform/xbase/cursor.h"
#include "platform/xbase/memory_rows.h"
#include "posting/payment.h"

/// One row for each foreign-currency desk that may be revalued.
namespace vorn::PKURSY {
// clang-format off
#define VORN_LIST(F) \
    F(DRUPO, text, 2) \
    F(NAZPO, text, 20) \
    F(OBDOBI, number, 6)       /* the desk's current period */ \
    F(UCTPO, number, 8) \
    F(PREPOC, logical)         /* ticked for revaluation */ \
    F(MENAPO, text, 3) \
    F(ZUSTMPO, decimal, 14, 2) /* balance in the currency */ \
    F(ZUSTPO, decimal, 14, 2)  /* balance in crowns as booked */ \
    F(NKURS, decimal, 10, 3)   /* new rate */ \
    F(NZUSTPO, decimal, 14, 2) /* the currency balance in crowns at the new rate */ \
    F(ZISK, decimal, 14, 2)    /* gain when positive, loss when negative */ \
    F(PUCET, number, 8)        /* counter-account of the posting, its centre and job */ \
    F(PSTR, number, 3) \
    F(PZAK, text, 10)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

namespace vorn {

/// What the revaluation of cash desks and of bank accounts does differently. The rows of the two books name their
/// unit's fields after the unit's table; the fields named here are those, the others are those of PKURSY.
struct RevaluationBook {
    const PaymentBook& book;
    std::span<const AnyField> columns;
    // Of a row of the list.
    Field<QString> code;
    Field<QString> name;
    Field<int> account;
    Field<QString> currency;
    Field<Decimal> currency_balance;
    Field<Decimal> balance;
    Field<Decimal> new_balance;
    // Of the unit.
    Field<QString> unit_name;
    Field<Decimal> unit_balance;
    Field<Decimal> unit_currency_balance;

    const char* wrong_period; ///< Followed by the unit's code.
    const char* not_saved;    ///< The unit's code stands between this and " nepřepočítáno !".
    const char* operation_name;
    /// The print of the ticked rows.
    const char* layout;
    /// A new document of the book.
    std::unique_ptr<Payment> (*make)(Kh& kh);
    /// Fills a new document for the difference of a row, dated with the day of the revaluation.
    void (*fill)(Payment& document, const Row& revalued, Date day);
};

/// Revalues the balances of the foreign-currency units of one book at new rates. Each ticked difference becomes one
/// document of type U, posted at once against the firm's account of exchange gains or losses, which brings the unit's
/// balance in crowns to the value of its currency balance; the currency balance stays as it is.
class Revaluation {
public:
    Revaluation(Kh& kh, const RevaluationBook& book);

    /// After the rate of the current row was typed: its value, its difference and its counter-account follow.
    void prepocti_kurz();
    /// Each row to be revalued must lie in the period of the day and have a counter-account that may be posted to.
    /// A failure is shown, and the list is left on its row.
    bool zkontroluj();
    /// Writes and posts a document for each row to be revalued. Any refusal has been shown.
    bool prepocet();
    /// Prints the ticked rows, after the check.
    void tisk();

    Cursor& list() { return list_; }
    Date datum;

private:
    bool is_to_revalue(const Row& row) const;
    void propose_counter(Row& row) const;
    bool revalue(const PostingLocks& locks, Row& row);

    Kh& kh_;
    const RevaluationBook& book_;
    MemoryRows rows_;
    Cursor list_{rows_};
};

}
