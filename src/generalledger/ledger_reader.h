#pragma once

#include "generalledger/ledger_selection.h"
#include "platform/xbase/data_session.h"

namespace vorn {

/// One posting, from the journal or from the general-ledger lines. It lives only while it is visited.
struct LedgerRow {
    const Row& stored; ///< Of HLAKNIF when `in_journal`, else of KNIHA.
    bool in_journal;
    bool zust; ///< A line of the opening balance.
    int obdobi;
    int ucet;
    int str;
    Decimal md;
    Decimal dal;

    /// A row of KNIHA, or of HLAKNIF when `in_journal`. The row must outlive the result.
    static LedgerRow of(const Row& stored, bool in_journal);
};

/// Reads the two stores of a year's postings as one: KNIHA, with the opening balance and the other documents, and the
/// journal HLAKNIF. Every report on accounts reads through it.
class LedgerReader {
public:
    /// The open firm's year.
    explicit LedgerReader(Kh& kh);
    /// The year whose data lie in a folder. Throws when its tables cannot be opened.
    LedgerReader(DataSession& session, const QString& folder);

    /// Visits the rows as they stood at one moment, so that debits and credits agree whatever other stations save.
    void scan(const LedgerSelection& selection, const std::function<void(const LedgerRow&)>& visit) const;
    /// The stored row that `scan` visited as `stored`, by its store and record number, as it stands now.
    Row read(bool in_journal, RecordNumber number) const { return (in_journal ? hlaknif_ : kniha_)->read(number); }
    /// The same for several rows of one store at once, which costs far less than a read each.
    std::vector<Row> read_each(bool in_journal, std::span<const RecordNumber> numbers) const {
        return (in_journal ? hlaknif_ : kniha_)->read_each(numbers);
    }

private:
    DataSession& session_;
    std::shared_ptr<Table> kniha_;
    std::shared_ptr<Table> hlaknif_;
};

}
