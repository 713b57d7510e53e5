#pragma once

#include "platform/base/value.h"
#include "platform/xbase/row.h"

#include <QStringList>
#include <map>
#include <vector>

namespace vorn {

class Kh;
class Table;

/// The key by which data older than record identities name a document by its place in a book: a prefix of two
/// letters, the period in six places, the code of the desk, account or invoice kind, and the number in six digits.
QString natural_key(const QString& prefix, int period, const QString& code, qint64 number);
/// Of a row of POKLADNA: "PP" for a receipt, "PV" for an expense.
QString cash_key(const Row& document);
/// Of a row of PLATBY: "BP" incoming, "BV" outgoing.
QString bank_key(const Row& item);
/// Of a row of FAKTURY: "FD" received, "FO" issued.
QString invoice_key(const Row& invoice);

/// The tables whose documents get new identities, and those that point at them by natural keys.
struct IdentityTables {
    Table& copies;
    Table& cash;
    Table& bank;
    Table& invoices;
    Table& journal;
    Table& pairings;
};

/// What giving new identities would write, computed from the rows without writing anything.
struct IdentityPlan {
    struct Change {
        Table* table;
        Row row; ///< With only the identities changed.
    };
    /// The links of one table that were looked up and not found.
    struct Unlinked {
        bool checked = false; ///< False for a table that points by identities already.
        int misses = 0;
        QStringList rows;
    };

    bool is_sound() const { return repeated_identities == 0 && repeated_keys.isEmpty(); }

    std::multimap<QString, QString> identities; ///< Natural key to the identity given now.
    int repeated_identities = 0;
    QStringList repeated_keys; ///< "key  count" of each key that names more than one document.
    std::vector<Change> changes;
    Unlinked journal;
    Unlinked pairings;
};

/// Gives every copy, cash document, bank item and invoice a new identity and relinks the journal and the pairings of
/// the older layout by their natural keys. When identities or keys repeat the plan relinks nothing and must not be
/// saved. The identities are drawn now, so two plans never give the same one.
IdentityPlan plan_identities(Kh& kh, const IdentityTables& tables);
/// Writes a sound plan in one transaction: all the identities and links, or none.
void save_identities(Kh& kh, const IdentityPlan& plan);

/// Gives new identities to the copies of issued documents, the cash documents, the bank items and the invoices of
/// data in the older layout, and points the journal and the pairings at them by their natural keys. When identities
/// or keys repeat, it stops before writing anything.
void dopln_id(Kh& kh);

/// A value as trimmed text: "10,50" for a fraction, "15" for a whole number, "ANO" or "NE", the date as dd.mm.yyyy.
QString alltstr(const Value& value);

}
