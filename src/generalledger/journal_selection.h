#pragma once

#include "generalledger/journal_book.h"
#include "generalledger/ledger_selection.h"
#include "generalledger/source_documents.h"
#include "platform/report/print_job.h"
#include "platform/xbase/memory_rows.h"

namespace vorn {

/// What journal listings show beside the fields of HLAKNIF.
namespace DENIK {
// clang-format off
#define VORN_LIST(F) \
    F(PRECN, integer)           /* the journal row's record */ \
    F(RECN_DOK, integer)        /* the source document's record */ \
    F(DAT_POH, date)            /* its date */ \
    F(DDRUH, text, 2)           /* its desk, bank account or invoice kind */ \
    F(DINTCIS, long_number, 10) /* its number there */ \
    F(DPOR, number, 4)          /* the part of a split cash document */ \
    F(DOBDOBI, number, 6)       /* its period */ \
    F(CFM, long_number, 10)     /* its partner */ \
    F(DOKLAD, text, 20)         /* its label */ \
    F(NAZ_UCT, text, 30) \
    F(PAP_ZKR, text, 10)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// The columns of HLAKNIF followed by those of DENIK.
SchemaPointer journal_listing_schema();
/// A row of that schema for a journal row and the place that it leads to.
Row journal_listing_row(const SchemaPointer& schema, const Row& journal_row, const JournalSource& source);
/// Fills the columns of DENIK in a row that holds the journal row's own fields.
void fill_listing_row(Row& row, const Row& journal_row, const JournalSource& source);

/// Which rows the journal prints take. Unlike the ledger reports they keep exported rows.
struct JournalSelection {
    struct Days {
        Date from;
        Date to;
    };
    struct Account {
        int number = 0;
        bool synthetic = false;

        QString text(const Firm& firm) const;
    };

    /// By period, unit, document and place in the journal.
    MemoryRows rows(Kh& kh) const;
    /// The same rows one at a time in the order of the journal, for a report that holds less than all of them.
    void visit_rows(Kh& kh, const std::function<void(const Row&)>& visit) const;
    /// The listing rows of these journal rows, in this order, as `rows` makes them.
    std::vector<Row> listed(Kh& kh, std::span<const RecordNumber> journal_rows) const;
    /// The order of `rows`, whose ties keep the order of the journal.
    static Order rows_order();
    /// The same rows, each made as it is read, with `adjust` applied: only their order is kept. The source reads
    /// the journal of `kh`, which must outlive it.
    std::shared_ptr<const RowSource> listing(Kh& kh, std::function<void(Row&)> adjust = {}) const;
    /// The selection in words, for the heading of a print.
    QString tx_podminka(const Firm& firm) const;

    JournalBook book = JournalBook::All;
    QString unit; ///< Empty for all.
    NumberRange periods;
    /// The documents' dates, in place of the periods; for cash and bank only.
    std::optional<Days> days;
    int centre = every_centre;
    std::optional<Account> account;
};

}
