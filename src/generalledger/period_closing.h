#pragma once

#include "generalledger/journal_book.h"
#include "platform/xbase/memory_rows.h"
#include "posting/zamkni_hkf.h"

namespace vorn {

class Transaction;

/// One cash desk, bank account or invoice kind in the closing of a period.
namespace PUZAV {
// clang-format off
#define VORN_LIST(F) \
    F(DRUH, text, 2) \
    F(NAZEV, text, 20) \
    F(NEZAUCT, number, 5)  /* its unposted documents, of any period */ \
    F(UCET, number, 8) \
    F(OBDOBI, number, 6)   /* its posting period */ \
    F(POVOL, logical)      /* which may be closed now */ \
    F(UZAVRIT, logical)    /* and is ticked for that */ \
    F(OBD_POR, number, 6)  /* the same three for its entry period */ \
    F(POVOL_POR, logical) \
    F(UZAV_POR, logical)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// The closing of one book's current period. It acts on the units that are both allowed and ticked; unless the firm
/// keeps a period for each unit, all allowed ones are ticked from the start. Each closing is one transaction.
class PeriodClosing {
public:
    PeriodClosing(Kh& kh, JournalBook book);

    MemoryRows& units() { return units_; }
    /// The period that the next press closes: the book's period, which a closing moves on.
    int uobd() const { return uobd_; }
    bool jednotlive() const { return jednotlive_; }
    bool has_entry_period() const { return has_entry_period_; }
    /// After a closing, while another book has yet to close that period.
    bool is_ahead_of_firm() const { return is_ahead_of_firm_; }

    /// Posts what is left of cash and bank documents, moves the periods on and locks the book's journal rows before
    /// them. False, with the reason shown and nothing written, when it was refused.
    bool close_posting_period();
    /// Lets new documents go into the next period while the old one is still being posted.
    bool close_entry_period();

private:
    /// Counts the units' unposted documents and allows and ticks them for the period being closed.
    void offer_units();
    std::map<QString, int> count_unposted() const;
    std::vector<Row> ticked(const Field<bool>& allowed, const Field<bool>& tick) const;
    std::optional<Row> find_unit(const Row& listed) const;
    void report_unknown_units(const std::vector<Row>& listed) const;
    PostingLocks lock_book() const;
    QString refusal(const std::vector<Row>& closing) const;
    void store_closing(const PostingLocks& locks, const std::vector<Row>& closing);
    void close_unit(const PostingLocks& locks, Transaction& transaction, Row unit, int new_period);
    void lock_closed_rows();
    void show_stored_periods();

    Kh& kh_;
    JournalBook book_;
    const BookFields& fields_;
    MemoryRows units_{PUZAV::columns};
    int uobd_ = 0;
    bool jednotlive_ = false;
    bool has_entry_period_ = false;
    bool is_ahead_of_firm_ = false;
};

}
