#include "generalledger/journal_selection.h"

#include "dictionary/hlaknif.h"
#include "frame/kh.h"
#include "generalledger/account_names.h"
#include "generalledger/poznden.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"

namespace vorn {
namespace {

using namespace DENIK;

/// An upper bound that is not above the lower one selects the lower one alone.
template <class T>
bool lies_within(const T& value, const T& from, const T& to) {
    return from <= value && value <= std::max(from, to);
}

QString bounds_text(const Value& from, const Value& to, const QString& picture = {}) {
    return format(from, picture) + (from < to ? '-' + format(to, picture) : QString());
}

const char* book_text(JournalBook book) {
    switch (book) {
    case JournalBook::Cash:
        return "POKL.";
    case JournalBook::Bank:
        return "BANKA";
    case JournalBook::Received:
        return "F.dod.";
    case JournalBook::Issued:
        return "F.odb.";
    default:
        return "VŠE";
    }
}

bool passes_by_itself(const JournalSelection& selection, const Firm& firm, const Row& row) {
    if (!selection.days && !lies_within(row[HLAKNIF::OBDOBI], selection.periods.from, selection.periods.to))
        return false;
    if (firm.cfstr && !centres_of(selection.centre).contains(row[HLAKNIF::STR]))
        return false;
    const auto& account = selection.account;
    if (account && row[HLAKNIF::UCET] / (account->synthetic ? firm.cfksu : 1) != account->number)
        return false;
    return belongs_to(row, selection.book);
}

bool passes_by_document(const JournalSelection& selection, const Row& listed) {
    return (selection.unit.isEmpty() || listed[DDRUH] == selection.unit) &&
           (!selection.days || lies_within(listed[DAT_POH], selection.days->from, selection.days->to));
}

}

SchemaPointer journal_listing_schema() {
    return Schema::make(HLAKNIF::columns)->extended({std::begin(columns), std::end(columns)});
}

Row journal_listing_row(const SchemaPointer& schema, const Row& journal_row, const JournalSource& source) {
    Row row(schema);
    row.copy_from(journal_row);
    fill_listing_row(row, journal_row, source);
    return row;
}

void fill_listing_row(Row& row, const Row& journal_row, const JournalSource& source) {
    row.set(PRECN, journal_row.number());
    const auto& document = source.document;
    if (document) {
        row.set(RECN_DOK, document->record).set(DAT_POH, document->supply_date).set(DOBDOBI, document->period);
        row.set(DDRUH, document->kind).set(DINTCIS, document->number).set(DPOR, document->part);
    }
    row.set(DOKLAD, poznden(document ? document->directed_type() : source.type, row[DDRUH], row[DINTCIS], row[DPOR]));
}

QString JournalSelection::Account::text(const Firm& firm) const {
    return zero_padded(number, synthetic ? 3 : int(firm.cfpic.size()));
}

MemoryRows JournalSelection::rows(Kh& kh) const {
    const auto waiting = kh.prompts().progress(kh.tx("Moment prosím ..."));
    const AccountNames names(kh);
    SourceDocuments documents(kh);
    MemoryRows result(journal_listing_schema());

    const ConsistentRead moment(kh.session());
    kh.table(HLAKNIF::table).scan([&](const Row& journal_row) {
        if (!passes_by_itself(*this, kh.firm(), journal_row))
            return;
        const JournalSource source = documents.of(journal_row, UnderInvoice::WriteOffsAndOffsets);
        Row row = journal_listing_row(result.schema(), journal_row, source);
        if (!passes_by_document(*this, row))
            return;
        row.set(HLAKNIF::DTYP, source.type).set(NAZ_UCT, names.analytic(row[HLAKNIF::UCET]).czech);
        if (const auto& document = source.document) {
            row.set(HLAKNIF::DTYP, document->directed_type()).set(CFM, document->is_bank() ? 0 : document->partner);
            if (document->is_cash() && is_blank(row[HLAKNIF::POZN]))
                row.set(HLAKNIF::POZN, document->text);
            if (days)
                row.set(HLAKNIF::DAT, document->date);
        }
        result.append(row);
    });
    result.sort({HLAKNIF::OBDOBI, DDRUH, RECN_DOK});
    return result;
}

QString JournalSelection::tx_podminka(const Firm& firm) const {
    QString text = book_text(book);
    if (book != JournalBook::All)
        text += (unit.isEmpty() ? "" : '=' + unit) + ' ';
    if (account)
        text += (account->synthetic ? " synt.účet=" : " účet=") + account->text(firm);
    if (!days)
        text += (account ? " & období=" : " období=") + bounds_text(periods.from, periods.to, "9999/99");
    if (firm.cfstr && centre != every_centre)
        text += " & stř.=" + QString::number(centre);
    if (days)
        text += " & datum=" + bounds_text(days->from, days->to);
    return text;
}

}
