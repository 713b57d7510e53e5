#pragma once

#include "frame/identity.h"
#include "posting/doklad.h"
#include "posting/zamkni_hkf.h"

namespace vorn {

/// What all journal lines of one act of posting have in common.
struct Operation {
    QString id = {};
    QString popis = {}; ///< Such as "Zaúčtování pokladny".
    Date dat = {};
    int obdobi = 0;
    // The document that is posted, and the invoice that it settles.
    QString dtyp = {};
    QString did = {};
    QString styp = {};
    QString sid = {};
    QString pozn = {}; ///< The text of lines that have none of their own.
};

/// Another period or date for a posting than the document's posting period and the working date, and another
/// description of its operation than the book's own.
struct PostingTime {
    void apply_to(Operation& operation) const;

    int period = 0;
    Date date = {};
    QString popis = {};
};

// These take a row of POKLADNA, PLATBY or FAKTURY.
/// DTYP of the document's journal lines.
QString journal_type(const Row& document);
/// The text of its journal lines: the one of its two texts that the firm prefers, unless that one is blank.
QString journal_text(Kh& kh, const Row& document);
/// Which rule tells whether a cash document received: the one of a document being posted, or the one of a stored
/// document, for a refresh of the texts that the journal already holds.
enum class CashSideRule { AsTyped, AsStored };
/// The same with the firm's DOD row.
QString journal_text(const Row& dod, const Row& document, CashSideRule side);
/// A new operation of the document, dated with the working date.
Operation new_operation(Kh& kh, const Row& document, const QString& description, int period);

/// Writes one operation into the journal, inside the save's Transaction. Its lines must balance and have accounts: the
/// station checks every write of the journal (`check_journal_writes`), so when the transaction commits, an operation
/// whose debits and credits differ is a Bug, and nothing of the transaction is stored.
///
///     Hlaknif journal(kh, locks, new_operation(kh, document, "Pokladna - uzávěrka", period));
///     journal.uloz({account, centre}, amount, 0);
class Hlaknif {
public:
    /// Adds the row of OPERACE, unless the operation already has one.
    Hlaknif(Kh& kh, const PostingLocks& locks, Operation operation);

    /// Adds a line under the cost-centre and job rule; nothing when both amounts are 0.
    void uloz(const Assignment& assignment, const Decimal& md, const Decimal& dal, const QString& sparzn = {},
              const QString& own_text = {});
    void uloz(const Assignment& assignment, Side side, const Decimal& amount);
    void uloz(const Doklad& doklad);

    /// Gives a journal row the operation's header, the user and its text: for a caller that rewrites lines in place.
    void stamp(Row& line, const QString& own_text) const;

    /// Debits less credits written so far.
    const Decimal& rozdil() const { return rozdil_; }
    const Operation& operation() const { return operation_; }

private:
    Kh& kh_;
    Operation operation_;
    bool own_texts_allowed_;
    Decimal rozdil_;
};

}
