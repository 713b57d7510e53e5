/*
 * Follows a journal row's link, DID or SID, to a SourceDocument built from the cash, bank or
 * invoice table. `of` picks the link by the listing's rule and calls `find`, which answers from
 * the last document, from the batch that `read_ahead` filled, or by a single `read`. A caller that
 * walks many rows gives them to `read_ahead` first, with the same rule that it then gives to `of`;
 * otherwise the batch holds other documents than the ones asked for.
 */
#include "generalledger/source_documents.h"

#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "dictionary/platby.h"
#include "dictionary/pokladna.h"
#include "frame/cash_side.h"
#include "frame/kh.h"
#include "platform/base/text.h"
#include "posting/hlaknif.h"

namespace vorn {
namespace {

SourceDocument cash_document(Kh& kh, const Row& row) {
    using namespace POKLADNA;
    return {.id = row[ID],
            .type = document_type::cash,
            .kind = row[OZNPO],
            .number = row[CVUPO],
            .part = row[DPOR],
            .period = row[OBDPO],
            .date = row[DATPO],
            .supply_date = row[DATPO],
            .partner = row[CFMPO],
            .text = journal_text(kh, row),
            .is_receipt = is_cash_receipt(row),
            .record = row.number()};
}

SourceDocument bank_item(const Row& row) {
    using namespace PLATBY;
    return {.id = row[ID],
            .type = document_type::bank,
            .kind = row[BANPL],
            .number = row[CVUPL],
            .period = row[OBDPL],
            .date = row[DATPL],
            .supply_date = row[DATPL],
            .partner = row[CFMPL],
            .text = row[ADRPL],
            .record = row.number()};
}

SourceDocument invoice(const Row& row) {
    using namespace FAKTURY;
    return {.id = row[ID],
            .type = journal_type(row),
            .kind = row[DRUFA],
            .number = row[SBOFA],
            .period = row[OBDFA],
            .date = row[PRIFA],
            .supply_date = row[row[DUZPFA].is_empty() ? PRIFA : DUZPFA],
            .partner = row[CFMFA],
            .text = row[is_blank(row[AD2FA]) ? AD1FA : AD2FA],
            .record = row.number()};
}

bool settles_invoice(const Row& journal_row) {
    return journal_row[HLAKNIF::STYP].startsWith('F');
}

/// Whether a listing shows the journal row under the invoice that it settles, in place of its own document.
bool is_under_invoice(const Row& journal_row, UnderInvoice rule) {
    // A row with an empty DTYP or one that starts with U goes under the invoice by either rule.
    // One that starts with Z does so under WriteOffsAndOffsets, and under WriteOffs stays with its
    // own document.
    const QString own_type = journal_row[HLAKNIF::DTYP];
    const bool is_write_off = own_type.isEmpty() || own_type.startsWith('U');
    const bool is_offset = own_type.startsWith('Z');
    return settles_invoice(journal_row) && (is_write_off || (is_offset && rule == UnderInvoice::WriteOffsAndOffsets));
}

// Must choose the same link as `of`, or `read_ahead` would load documents that `find` is not asked
// for.
QString listed_identity(const Row& journal_row, UnderInvoice rule) {
    return journal_row[is_under_invoice(journal_row, rule) ? HLAKNIF::SID : HLAKNIF::DID];
}

}

QString SourceDocument::directed_type() const {
    return !is_cash() ? type : is_receipt ? "PP" : "PV";
}

SourceDocuments::SourceDocuments(Kh& kh) : kh_(kh) {}

// The reference points at last_, so a call with another identity changes what it shows; copy what
// has to outlast it. A document that was not found is remembered too, as nullopt.
const std::optional<SourceDocument>& SourceDocuments::find(const QString& identity) {
    if (identity != last_identity_) {
        const auto ahead = ahead_.constFind(identity);
        last_ = ahead != ahead_.constEnd() ? *ahead : read(identity);
        last_identity_ = identity;
    }
    return last_;
}

void SourceDocuments::read_ahead(std::span<const Row> journal_rows, UnderInvoice rule) {
    ahead_.clear();
    std::map<IdKind, std::vector<Value>> wanted;
    for (const Row& row : journal_rows) {
        const QString identity = listed_identity(row, rule);
        if (identity != last_identity_ && !ahead_.contains(identity)) {
            // The empty entry keeps a repeated identity from being queued twice. It also stays as
            // the answer when no row is found, so `find` does not go to the table again.
            ahead_.insert(identity, std::nullopt);
            wanted[id_kind(identity)].push_back(identity);
        }
    }
    for (const auto& [kind, identities] : wanted) {
        const auto take = [&](const TableDeclaration& table, const AnyField& tag, const auto& document) {
            // The results stand in the order of the identities asked for, so one place serves both
            // lists.
            const std::vector<std::optional<Row>> rows = kh_.table(table).find_each(tag, identities);
            for (std::size_t place = 0; place < rows.size(); ++place)
                if (rows[place])
                    ahead_[identities[place].to_text()] = document(*rows[place]);
        };
        switch (kind) {
        case IdKind::Cash:
            take(POKLADNA::table, POKLADNA::ID, [&](const Row& row) { return cash_document(kh_, row); });
            break;
        case IdKind::Bank:
            take(PLATBY::table, PLATBY::ID, bank_item);
            break;
        case IdKind::ReceivedInvoice:
        case IdKind::IssuedInvoice:
            take(FAKTURY::table, FAKTURY::ID, invoice);
            break;
        default:
            break;
        }
    }
}

std::optional<SourceDocument> SourceDocuments::read(const QString& identity) const {
    switch (id_kind(identity)) {
    case IdKind::Cash:
        if (const auto row = kh_.table(POKLADNA::table).find(POKLADNA::ID, identity))
            return cash_document(kh_, *row);
        break;
    case IdKind::Bank:
        if (const auto row = kh_.table(PLATBY::table).find(PLATBY::ID, identity))
            return bank_item(*row);
        break;
    case IdKind::ReceivedInvoice:
    case IdKind::IssuedInvoice:
        if (const auto row = kh_.table(FAKTURY::table).find(FAKTURY::ID, identity))
            return invoice(*row);
        break;
    default:
        break;
    }
    return std::nullopt;
}

JournalSource SourceDocuments::of(const Row& journal_row, UnderInvoice rule) {
    const bool under_invoice = is_under_invoice(journal_row, rule);
    const auto& document = find(journal_row[under_invoice ? HLAKNIF::SID : HLAKNIF::DID]);
    if (document)
        return {document->type, document};
    // The type comes from the link that was followed, so a row listed under its invoice shows STYP
    // even when that invoice is not found.
    return {journal_row[under_invoice ? HLAKNIF::STYP : HLAKNIF::DTYP]};
}

qint64 SourceDocuments::partner_of(const Row& journal_row) {
    // Gives the number and not the document, since a second `find` overwrites what the first one
    // returned.
    const auto partner = [&](const Field<QString>& link) {
        const auto& document = find(journal_row[link]);
        return document ? document->partner : 0;
    };
    // Zero stands both for no document and for a document without a partner; either one leads on
    // to the settled invoice.
    const qint64 own = partner(HLAKNIF::DID);
    return own == 0 && settles_invoice(journal_row) ? partner(HLAKNIF::SID) : own;
}

}
