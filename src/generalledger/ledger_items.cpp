/*
 * Turns single postings into report items that carry their source document's number, label and
 * dates, then sorts, prints or exports them. A scan of the ledger feeds each posting to an
 * ItemMaker, which looks up the document by a different route for journal rows and for
 * general-ledger lines. One path collects the items in memory, while the print and the export
 * spool them and sort only keys. Listings of one period leave out the earlier postings, so their
 * print also gets opening balances, which have to be read at the same moment as the items.
 */
#include "generalledger/ledger_items.h"

#include "dictionary/hlaknif.h"
#include "dictionary/idoklady.h"
#include "dictionary/kniha.h"
#include "frame/copytoxls.h"
#include "frame/kh.h"
#include "generalledger/account_names.h"
#include "generalledger/account_sums.h"
#include "generalledger/ledger_print.h"
#include "generalledger/poznden.h"
#include "generalledger/source_documents.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/xbase/projection.h"
#include "platform/xbase/row_spool.h"
#include "platform/xbase/storage/sorted_keys.h"
#include "posting/account_classes.h"

namespace vorn {
namespace {

using namespace HK_POLOZKY;

// Expects POZN to be filled from the posting already, since the document's text only stands in for
// a blank one. Without a document the item keeps just its type and posting date, and the
// document's fields stay blank.
void describe_journal_row(Row& item, const Row& journal_row, SourceDocuments& documents) {
    const auto [type, document] = documents.of(journal_row, UnderInvoice::WriteOffs);
    item.set(DTYP, type).set(DAT_UCT, journal_row[HLAKNIF::DAT]);
    if (!document)
        return;
    item.set(DDRUH, document->kind).set(DINTCIS, document->number).set(DPOR, document->part);
    item.set(DOKLAD, poznden(type, document->kind, document->number, document->part)).set(DAT_PRIP, document->date);
    if (is_blank(item[POZN]))
        item.set(POZN, document->text);
}

// The line itself supplies the document's kind and number. The label is built from the item's own
// DDRUH and DINTCIS, so these must be set before it.
void describe_ledger_line(Row& item, const Row& line, const RowSet& headers) {
    item.set(NEEXP, 1).set(DTYP, "ID").set(DDRUH, line[KNIHA::DDRUH]).set(DINTCIS, line[KNIHA::DOKLAD]);
    item.set(DOKLAD, poznden("OD", item[DDRUH], item[DINTCIS])).set(DAT_UCT, line[KNIHA::DAT]);
    // The header's date replaces the line's as the posting date. When no header is found, the
    // line's date stays and DAT_PRIP remains blank.
    if (const auto header = headers.find(IDOKLADY::ID, line[KNIHA::DID]))
        item.set(DAT_PRIP, (*header)[IDOKLADY::DATUSKUT]).set(DAT_UCT, (*header)[IDOKLADY::DAT]);
}

// Within an account and period NEEXP comes first, so journal items (0) precede general-ledger
// lines (1) before type and number are compared.
Order order_of(LedgerShape shape) {
    Order order{UCET};
    if (shape == LedgerShape::ItemsOfPeriodByCentre)
        order.push_back(STR);
    order.insert(order.end(), {OBDOBI, NEEXP, DTYP, DDRUH, DINTCIS});
    return order;
}

/// The balances at the start of the year and of the end period, with which the listing of one period begins.
MemoryRows opening_balances(Kh& kh, const YearToDate& bounds, const AccountGrouping& grouping) {
    constexpr auto POCROK = fields::decimal("POCROK");
    constexpr auto POCMES = fields::decimal("POCMES");
    const Firm& firm = kh.firm();
    MemoryRows balances(Schema::make({SYN, UCET, STR, POCROK, POCMES}));
    // Sums over the whole year to date, not over the narrowed selection of the items, because the
    // balances must include the periods that the listing omits.
    for (const auto& [key, sums] : sum_accounts(LedgerReader(kh), bounds.selection(firm), grouping, firm.cfksu)) {
        Row row = balances.blank();
        row.set(SYN, key.ucet / firm.cfksu).set(UCET, key.ucet).set(STR, key.str);
        row.set(POCROK, sums.opening_period().balance()).set(POCMES, sums.before_end_period().balance());
        balances.append(row);
    }
    return balances;
}

// For one period the range shrinks to its end: 202401 to 202405 becomes 202405 alone. The opening
// period is dropped as well, since has_period would otherwise let its rows in beside the range.
// The listing of the year keeps both.
LedgerSelection items_selection(const Firm& firm, const GeneralLedger& report) {
    LedgerSelection selection = report.bounds.selection(firm);
    if (report.shape != LedgerShape::ItemsOfYear) {
        selection.periods.from = selection.periods.to;
        selection.opening_period.reset();
    }
    return selection;
}

/// Makes the items of ledger rows, reading their documents as it goes.
class ItemMaker {
public:
    explicit ItemMaker(Kh& kh)
        : firm_(kh.firm()), documents_(kh), headers_(kh.table(IDOKLADY::table)), schema_(Schema::make(columns)) {}

    const SchemaPointer& schema() const { return schema_; }
    /// Reads the documents of these journal rows at once.
    void read_ahead(std::span<const Row> journal_rows) { documents_.read_ahead(journal_rows, UnderInvoice::WriteOffs); }

    // POZN is copied before the journal row is described, because that step tests whether it is
    // blank. The two describing functions read fields of different stores, so `in_journal` must
    // match the origin of `row.stored`.
    Row item(const LedgerRow& row) {
        Row item(schema_);
        item.set(OBDOBI, row.obdobi).set(TR, account_class(firm_, row.ucet)).set(SYN, row.ucet / firm_.cfksu);
        item.set(UCET, row.ucet).set(STR, row.str).set(MD, row.md).set(DAL, row.dal);
        item.set(ZAK, row.stored[ZAK]).set(POZN, row.stored[POZN]);
        if (row.in_journal)
            describe_journal_row(item, row.stored, documents_);
        else
            describe_ledger_line(item, row.stored, headers_);
        return item;
    }

private:
    const Firm& firm_;
    SourceDocuments documents_;
    const RowSet& headers_;
    SchemaPointer schema_;
};

/// The items that `ledger_items` lists, in its order, as they stand at this moment. They are made once, with their
/// documents, and spooled in that order, since the postings of an account lie all over the journal.
std::shared_ptr<const SpooledRows> listed_items(Kh& kh, const GeneralLedger& report) {
    const auto waiting = kh.prompts().progress(kh.tx("Moment prosím ..."));
    const Order order = order_of(report.shape);
    OrderKeys keys(order);
    SortedKeys sorted;
    ItemMaker maker(kh);
    RowSpool read(maker.schema());
    // A block of stored rows at a time, so that the documents of their items are read together.
    constexpr std::size_t block_rows = 256;
    // Holds copies of the stored rows, as a LedgerRow only refers to its row and is valid just
    // during the visit. The flag lets LedgerRow::of rebuild it later.
    std::vector<std::pair<Row, bool>> block;
    std::vector<Row> journal_rows;
    // Reads the documents of the block's journal rows together, then makes the items in the order
    // of the scan. General-ledger lines are left out of the reading ahead, as their dates come
    // from the headers.
    const auto make_items = [&] {
        journal_rows.clear();
        for (const auto& [stored, in_journal] : block)
            if (in_journal)
                journal_rows.push_back(stored);
        if (!journal_rows.empty())
            maker.read_ahead(journal_rows);
        for (const auto& [stored, in_journal] : block) {
            const Row item = maker.item(LedgerRow::of(stored, in_journal));
            // The key is added before the item is appended, so the spool's size is the place the
            // item is about to take: 0 for the first one.
            sorted.add(keys.of(item), read.size());
            read.append(item);
        }
        block.clear();
    };
    LedgerReader(kh).scan(items_selection(kh.firm(), report), [&](const LedgerRow& row) {
        block.emplace_back(row.stored, row.in_journal);
        if (block.size() == block_rows)
            make_items();
    });
    // The last block is seldom full, so what remains after the scan is made here; otherwise those
    // items would be lost.
    make_items();
    // Equal keys keep the order of reading, as the stable sort of `ledger_items` does.
    sorted.sort();
    // Each entry names the spool place of the item that comes next in sorted order: keys C, A, B
    // read at 0, 1, 2 give 1, 2, 0.
    std::vector<int> places(sorted.size());
    for (std::size_t index = 0; index < places.size(); ++index)
        places[index] = sorted.number(index);
    // Frees the keys before the spool is reordered, as only the places are needed from here on.
    sorted = {};
    return std::make_shared<SpooledRows>(read.reordered(places));
}

// Any shape other than the two for one period takes the layout of the year.
const char* layout_of(const GeneralLedger& report) {
    if (report.shape == LedgerShape::ItemsOfPeriod)
        return report.brief ? "r0hkw2" : "r0hkw";
    if (report.shape == LedgerShape::ItemsOfPeriodByCentre)
        return report.brief ? "r0hksw2" : "r0hksw";
    return report.brief ? "r0hkwo2" : "r0hkwo";
}

// Up to 1000 rows pass without a question. The estimate rounds up to whole minutes: 4000 rows give
// (4000 + 1599) / 1600 = 3.
bool agrees_to_long_export(Kh& kh, int rows) {
    constexpr int rows_without_question = 1000;
    constexpr int rows_per_minute = 1600;
    const QString question =
        "Soubor obsahuje %1 řádků.\nExportem přes MS Excel to bude trvat několik minut (cca %2 min.). Pokračovat?";
    return rows <= rows_without_question ||
           kh.ask(question.arg(rows).arg((rows + rows_per_minute - 1) / rows_per_minute), true, "Upozornění");
}

}

// Here documents are read item by item and all items stay in memory, unlike in listed_items. The
// order of both must stay the same.
MemoryRows ledger_items(Kh& kh, const GeneralLedger& report) {
    const auto waiting = kh.prompts().progress(kh.tx("Moment prosím ..."));
    ItemMaker maker(kh);
    MemoryRows items(maker.schema());
    LedgerReader(kh).scan(items_selection(kh.firm(), report),
                          [&](const LedgerRow& row) { items.append(maker.item(row)); });
    items.sort(order_of(report.shape));
    return items;
}

PrintJob ledger_items_print(Kh& kh, const GeneralLedger& report) {
    // Opening balances and items must come from one moment, or the closing balances would be wrong.
    const ConsistentRead moment(kh.session());
    const YearToDate& bounds = report.bounds;
    const auto items = listed_items(kh, report);
    PrintJob job = ledger_print(kh, PrintJob(layout_of(report), items->schema(), items), bounds);
    // The year's items include the opening period, so this shape needs no table of opening
    // balances, only the range of periods for its heading.
    if (report.shape == LedgerShape::ItemsOfYear) {
        job.value("tx_obdobi", format(kh.firm().urok1, "9999/99") + '-' + format(bounds.obdobi, "9999/99"));
    } else if (report.shape == LedgerShape::ItemsOfPeriod) {
        job.lookup("POM0", opening_balances(kh, bounds, {}), "ucet", "ucet");
        job.lookup("POMS", opening_balances(kh, bounds, {.analytic = false}), "syn", "syn");
    } else {
        // Each level of totals has its own table, grouped to match its key: account with centre,
        // account alone, and synthetic account.
        job.lookup("POM0", opening_balances(kh, bounds, {.by_centre = true}), "ucet, str", "ucet, str");
        job.lookup("POMA", opening_balances(kh, bounds, {}), "ucet", "ucet");
        job.lookup("POMS", opening_balances(kh, bounds, {.analytic = false}), "syn", "syn");
    }
    return job;
}

bool export_ledger_items(Kh& kh, const GeneralLedger& report, const QString& file) {
    const auto listed = listed_items(kh, report);
    const ExportRows items = source_rows(listed->schema(), listed);
    // The plain sheet leaves out the account's name and ZAK, and returns before the question about
    // a long export can be asked.
    if (!report.formatted) {
        return copytoxls(
            kh,
            projected(items, {DAT_PRIP, DAT_UCT, OBDOBI, UCET, STR, MD, DAL, POZN, DOKLAD, DTYP, DDRUH, DINTCIS, DPOR}),
            file, XlsStyle::Plain);
    }
    const AccountNames names(kh);
    const Projected name(fields::text("naz_uct", 30), [&](const Row& row) { return names.analytic(row[UCET]).czech; });
    // Refusing the long export does not cancel it: the same columns are then written in the plain
    // style.
    return copytoxls(kh,
                     projected(items, {DAT_PRIP, DAT_UCT, OBDOBI, UCET, name, STR, ZAK, MD, DAL, POZN, DOKLAD, DTYP,
                                       DDRUH, DINTCIS, DPOR}),
                     file, agrees_to_long_export(kh, items.count) ? XlsStyle::Formatted : XlsStyle::Plain);
}

}
