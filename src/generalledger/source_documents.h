#pragma once

#include "platform/xbase/row.h"
#include "posting/kinds.h"

#include <QHash>
#include <optional>
#include <span>

namespace vorn {

class Kh;

/// What listings show of the cash document, bank item or invoice behind a journal row.
struct SourceDocument {
    QString id;
    QString type; ///< "PO", "BA", "FD" or "FO".
    QString kind; ///< The code of its desk, bank account or invoice kind.
    qint64 number = 0;
    int part = 0; ///< Of a split cash document.
    int period = 0;
    Date date;
    Date supply_date; ///< An invoice's taxable supply, where it has one; else the same as `date`.
    qint64 partner = 0;
    QString text; ///< For a journal row that has none of its own.
    bool is_receipt = false;
    RecordNumber record = 0;

    bool is_cash() const { return type == document_type::cash; }
    bool is_bank() const { return type == document_type::bank; }
    bool is_invoice() const { return !is_cash() && !is_bank(); }
    /// The type with "PP" or "PV" in place of "PO".
    QString directed_type() const;
};

/// Which journal rows a listing shows under the invoice that they settle.
enum class UnderInvoice { WriteOffs, WriteOffsAndOffsets };

/// Where a journal row leads. Without a document the type is still the one to show.
struct JournalSource {
    QString type;
    std::optional<SourceDocument> document;
};

/// Leads from journal rows to their documents. Make one for each listing: it remembers the last document it read.
class SourceDocuments {
public:
    explicit SourceDocuments(Kh& kh);

    /// The identity's first letter tells the table.
    const std::optional<SourceDocument>& find(const QString& identity);
    JournalSource of(const Row& journal_row, UnderInvoice rule);
    /// Reads the documents that `of` will ask for these rows all at once, which costs far less than one by one, and
    /// keeps them until the next call.
    void read_ahead(std::span<const Row> journal_rows, UnderInvoice rule);
    /// The partner of the row's document, or else of the invoice that it settles; 0 when neither has one.
    qint64 partner_of(const Row& journal_row);

private:
    std::optional<SourceDocument> read(const QString& identity) const;

    Kh& kh_;
    QString last_identity_;
    std::optional<SourceDocument> last_;
    QHash<QString, std::optional<SourceDocument>> ahead_;
};

}
