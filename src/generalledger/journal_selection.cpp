/*
 * Selects journal rows and turns them into listing rows enriched from their source documents. A
 * row is first tested on its own fields, then the documents of a whole block are read together,
 * and only then are the tests that need a document made. Callers can visit the rows in stored
 * order, take them sorted in memory, or get a source that holds just sorted record numbers and
 * makes the rows when they are read. The three share `Lister`, so a row is filled in the same way
 * on each path.
 */
#include "generalledger/journal_selection.h"

#include "dictionary/hlaknif.h"
#include "frame/kh.h"
#include "generalledger/account_names.h"
#include "generalledger/poznden.h"
#include "platform/base/collation.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"

namespace vorn {
namespace {

using namespace DENIK;

/// An upper bound that is not above the lower one selects the lower one alone.
template <class T>
bool lies_within(const T& value, const T& from, const T& to) {
    // From 202405 to 202403 the maximum is 202405, so that one period is selected.
    return from <= value && value <= std::max(from, to);
}

QString bounds_text(const Value& from, const Value& to, const QString& picture = {}) {
    // Names the upper bound only when it is above the lower one, in step with `lies_within`:
    // 202401 and 202403 give both periods, 202403 and 202401 only the first.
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

// The tests that need no document, made first so that documents are read only for rows that can
// still be selected.
bool passes_by_itself(const JournalSelection& selection, const Firm& firm, const Row& row) {
    // A selection by days replaces the one by periods; the days themselves are tested later,
    // against the document.
    if (!selection.days && !lies_within(row[HLAKNIF::OBDOBI], selection.periods.from, selection.periods.to))
        return false;
    if (firm.cfstr && !centres_of(selection.centre).contains(row[HLAKNIF::STR]))
        return false;
    const auto& account = selection.account;
    // Integer division cuts an analytic number down to its synthetic part: with a `cfksu` of 1000,
    // 311001 becomes 311. Dividing by 1 compares the full number.
    if (account && row[HLAKNIF::UCET] / (account->synthetic ? firm.cfksu : 1) != account->number)
        return false;
    return belongs_to(row, selection.book);
}

// A row without a document comes here with an empty unit, so choosing any unit leaves it out.
bool passes_by_document(const JournalSelection& selection, const QString& unit, const Date& supply_date) {
    return (selection.unit.isEmpty() || unit == selection.unit) &&
           (!selection.days || lies_within(supply_date, selection.days->from, selection.days->to));
}

}

SchemaPointer journal_listing_schema() {
    // The journal's own columns stay in front and the listing's are added behind them.
    return Schema::make(HLAKNIF::columns)->extended({std::begin(columns), std::end(columns)});
}

Row journal_listing_row(const SchemaPointer& schema, const Row& journal_row, const JournalSource& source) {
    Row row(schema, journal_row);
    fill_listing_row(row, journal_row, source);
    return row;
}

void fill_listing_row(Row& row, const Row& journal_row, const JournalSource& source) {
    // The link back to the stored record, on which corrections and the second pass of the summed
    // reports depend.
    row.set(PRECN, journal_row.number());
    const auto& document = source.document;
    if (document) {
        row.set(RECN_DOK, document->record).set(DAT_POH, document->supply_date).set(DOBDOBI, document->period);
        row.set(DDRUH, document->kind).set(DINTCIS, document->number).set(DPOR, document->part);
    }
    // Has to come last, because the document's label is put together from the fields set just
    // above. Without a document they keep what the row held before.
    row.set(DOKLAD, poznden(document ? document->directed_type() : source.type, row[DDRUH], row[DINTCIS], row[DPOR]));
}

QString JournalSelection::Account::text(const Firm& firm) const {
    // A synthetic 21 is shown as 021; an analytic number is padded to the length of the firm's
    // picture.
    return zero_padded(number, synthetic ? 3 : int(firm.cfpic.size()));
}

namespace {

/// A row's place in the order of the listings.
struct ListingPlace {
    // Holds just what sorting needs, so that a long selection can be ordered without its full
    // rows.
    int obdobi;
    std::string kind;
    int document;
    RecordNumber number;
};

/// Makes the listing rows of journal rows, reading their documents as it goes.
class Lister {
public:
    explicit Lister(Kh& kh) : names_(kh), documents_(kh), schema_(journal_listing_schema()) {}

    const SchemaPointer& schema() const { return schema_; }
    /// Reads the documents of these journal rows at once.
    void read_ahead(std::span<const Row> journal_rows) {
        documents_.read_ahead(journal_rows, UnderInvoice::WriteOffsAndOffsets);
    }

    /// Where the listing puts a journal row that passes the selection by itself; nothing when its document leaves it
    /// out. The same as the listing row's period, unit and document.
    std::optional<ListingPlace> place(const JournalSelection& selection, const Row& journal_row) {
        const JournalSource source = documents_.of(journal_row, UnderInvoice::WriteOffsAndOffsets);
        const auto& document = source.document;
        const QString unit = document ? document->kind : QString();
        if (!passes_by_document(selection, unit, document ? document->supply_date : Date()))
            return std::nullopt;
        // Without a document the unit is empty and the record 0, so such rows come first in their
        // period. The unit is kept as a collation key, which lets plain string comparison follow
        // the language's order.
        return ListingPlace{journal_row[HLAKNIF::OBDOBI], collation::sort_key(unit), document ? document->record : 0,
                            journal_row.number()};
    }

    /// The listing row of a journal row that passes the selection by itself; nothing when its document leaves it
    /// out, unless the document is not asked.
    std::optional<Row> listed(const JournalSelection& selection, const Row& journal_row, bool by_document = true) {
        using namespace HLAKNIF;
        const JournalSource source = documents_.of(journal_row, UnderInvoice::WriteOffsAndOffsets);
        const auto& document = source.document;
        const QString unit = document ? document->kind : QString();
        // With `by_document` false a row always comes back, which is why callers that pass it use
        // the result without a test.
        if (by_document && !passes_by_document(selection, unit, document ? document->supply_date : Date()))
            return std::nullopt;
        // The row is made with all its values at once: a print makes one for each row on each of its passes.
        std::vector<std::pair<AnyField, Value>> values{
            {PRECN, journal_row.number()},
            {DOKLAD, poznden(document ? document->directed_type() : source.type, unit, document ? document->number : 0,
                             document ? document->part : 0)},
            {DTYP, document ? document->directed_type() : source.type},
            {NAZ_UCT, names_.analytic(journal_row[UCET]).czech},
        };
        // Without a document these fields are not filled from one, and the row shows only what the
        // journal knows.
        if (document) {
            values.insert(values.end(), {{RECN_DOK, document->record},
                                         {DAT_POH, document->supply_date},
                                         {DOBDOBI, document->period},
                                         {DDRUH, unit},
                                         {DINTCIS, document->number},
                                         {DPOR, document->part},
                                         {CFM, document->is_bank() ? 0 : document->partner}});
            // A cash row with no note of its own borrows the document's text; a note in the
            // journal is kept.
            if (document->is_cash() && is_blank(journal_row[POZN]))
                values.emplace_back(POZN, document->text);
            // In a selection by days the row shows the document's date instead of the date of
            // posting.
            if (selection.days)
                values.emplace_back(DAT, document->date);
        }
        return Row(schema_, journal_row, values);
    }

private:
    const AccountNames names_;
    SourceDocuments documents_;
    SchemaPointer schema_;
};

/// Visits the journal rows that pass the selection by themselves a block at a time, so that the documents of a block
/// are read together.
void scan_in_blocks(Kh& kh, const JournalSelection& selection, Lister& lister, const RowVisitor& visit) {
    // With 600 passing rows the visits come in blocks of 256, 256 and 88.
    constexpr std::size_t block_rows = 256;
    std::vector<Row> block;
    const auto visit_block = [&] {
        // Must come before the visits, which ask for the documents one by one.
        lister.read_ahead(block);
        std::ranges::for_each(block, visit);
        block.clear();
    };
    kh.table(HLAKNIF::table).scan([&](const Row& journal_row) {
        if (!passes_by_itself(selection, kh.firm(), journal_row))
            return;
        block.push_back(journal_row);
        if (block.size() == block_rows)
            visit_block();
    });
    // Hands over the last, partly filled block; without it up to 255 rows would be lost.
    visit_block();
}

/// The selected journal rows in the listing order, each made when it is read. They are read a block at a time, with
/// their documents, since the prints ask for them in order.
class ListedJournal final : public BlockRowSource {
public:
    // `numbers` must already be in listing order, as nothing is sorted here.
    ListedJournal(Kh& kh, JournalSelection selection, std::function<void(Row&)> adjust,
                  std::vector<RecordNumber> numbers)
        : lister_(kh), journal_(kh.table(HLAKNIF::table)), selection_(std::move(selection)), adjust_(std::move(adjust)),
          numbers_(std::move(numbers)) {}

    int size() const override { return int(numbers_.size()); }

private:
    std::vector<Row> read_block(int first, int count) const override {
        const std::vector<Row> journal_rows =
            journal_.read_each(std::span(numbers_).subspan(std::size_t(first), std::size_t(count)));
        lister_.read_ahead(journal_rows);
        std::vector<Row> block;
        block.reserve(journal_rows.size());
        for (const Row& journal_row : journal_rows) {
            // A row that another station has changed since, so that it no longer passes, still prints in its place.
            Row row = *lister_.listed(selection_, journal_row, false);
            // Runs on the finished row, so it can replace values that the lister has filled in,
            // such as the date.
            if (adjust_)
                adjust_(row);
            block.push_back(std::move(row));
        }
        return block;
    }

    // Mutable because reading documents changes the lister, while `read_block` has to be const.
    mutable Lister lister_;
    const Table& journal_;
    JournalSelection selection_;
    std::function<void(Row&)> adjust_;
    std::vector<RecordNumber> numbers_;
};

}

// Passes rows on in the stored order of the journal, not in that of `rows`. A caller that needs
// the listing order has to sort by `rows_order` itself.
void JournalSelection::visit_rows(Kh& kh, const std::function<void(const Row&)>& visit) const {
    const auto waiting = kh.prompts().progress(kh.tx("Moment prosím ..."));
    Lister lister(kh);
    // Keeps the journal rows and the documents read block by block in one state while other
    // stations work.
    const ConsistentRead moment(kh.session());
    scan_in_blocks(kh, *this, lister, [&](const Row& journal_row) {
        if (std::optional<Row> row = lister.listed(*this, journal_row))
            visit(*row);
    });
}

// Makes rows for record numbers already selected, in the order given. The selection is not tested
// again, so the result has as many rows as numbers and can be matched by index.
std::vector<Row> JournalSelection::listed(Kh& kh, std::span<const RecordNumber> journal_rows) const {
    Lister lister(kh);
    std::vector<Row> rows;
    rows.reserve(journal_rows.size());
    constexpr std::size_t block_rows = 256;
    for (std::size_t first = 0; first < journal_rows.size(); first += block_rows) {
        const std::vector<Row> block =
            kh.table(HLAKNIF::table)
                .read_each(journal_rows.subspan(first, std::min(block_rows, journal_rows.size() - first)));
        lister.read_ahead(block);
        for (const Row& journal_row : block)
            rows.push_back(*lister.listed(*this, journal_row, false));
    }
    return rows;
}

// Rows equal in these fields keep their journal order. `listing` sorts by the same three values in
// its own form, so a change here has to be made there too.
Order JournalSelection::rows_order() {
    return {HLAKNIF::OBDOBI, DDRUH, RECN_DOK};
}

MemoryRows JournalSelection::rows(Kh& kh) const {
    const auto waiting = kh.prompts().progress(kh.tx("Moment prosím ..."));
    Lister lister(kh);
    MemoryRows result(lister.schema());
    const ConsistentRead moment(kh.session());
    scan_in_blocks(kh, *this, lister, [&](const Row& journal_row) {
        if (std::optional<Row> row = lister.listed(*this, journal_row))
            result.append(*row);
    });
    result.sort(rows_order());
    return result;
}

// Makes two passes: the first finds the places of the selected rows, the second happens later,
// when the returned source is read. The progress message and the consistent read end with the
// inner block, before any printing.
std::shared_ptr<const RowSource> JournalSelection::listing(Kh& kh, std::function<void(Row&)> adjust) const {
    std::vector<ListingPlace> places;
    {
        const auto waiting = kh.prompts().progress(kh.tx("Moment prosím ..."));
        Lister lister(kh);
        const ConsistentRead moment(kh.session());
        scan_in_blocks(kh, *this, lister, [&](const Row& journal_row) {
            if (std::optional<ListingPlace> place = lister.place(*this, journal_row))
                places.push_back(std::move(*place));
        });
    }
    // The order of `rows`, which is stable too.
    std::ranges::stable_sort(
        places, {}, [](const ListingPlace& place) { return std::tie(place.obdobi, place.kind, place.document); });
    // From here on only the record numbers are needed, since their order carries the sort.
    std::vector<RecordNumber> numbers;
    numbers.reserve(places.size());
    for (const ListingPlace& place : places)
        numbers.push_back(place.number);
    places = {};
    return std::make_shared<ListedJournal>(kh, *this, std::move(adjust), std::move(numbers));
}

QString JournalSelection::tx_podminka(const Firm& firm) const {
    QString text = book_text(book);
    // The unit is named only beside a single book.
    if (book != JournalBook::All)
        text += (unit.isEmpty() ? "" : '=' + unit) + ' ';
    if (account)
        text += (account->synthetic ? " synt.účet=" : " účet=") + account->text(firm);
    // Days and periods exclude each other in the text just as they do in the selection, so the
    // heading names the bounds that were really applied.
    if (!days)
        text += (account ? " & období=" : " období=") + bounds_text(periods.from, periods.to, "9999/99");
    // Left out when the firm keeps no centres, because the filter is not applied then either.
    if (firm.cfstr && centre != every_centre)
        text += " & stř.=" + QString::number(centre);
    if (days)
        text += " & datum=" + bounds_text(days->from, days->to);
    return text;
}

}
