/*
 * Selects the invoices of one side and turns them into a print, a workbook or rows for a caller.
 * `BookSelection::admits` is the test that every route applies, and `napis` words its conditions
 * for the heading. `tiskni_sbornik` chooses the route and for a workbook goes through
 * `book_export`. Listings and partner details hold just record numbers and read an invoice when
 * its row is asked for, turnover is summed by partner in memory, and postings go through a sorted
 * spool. Tables are held by reference, so Kh must outlive the print or export.
 */
#include "invoices/book_prints.h"

#include "dictionary/afm.h"
#include "dictionary/dod.h"
#include "dictionary/drufakt.h"
#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "frame/copytoxls.h"
#include "frame/kh.h"
#include "frame/tiskw.h"
#include "ledger/invoice_export.h"
#include "platform/base/picture.h"
#include "platform/xbase/storage/sorted_keys.h"
#include "posting/kinds.h"

#include <map>
#include <set>

namespace vorn {
namespace {

using namespace FAKTURY;

// Ten digits hold any record number that fits an int, the form in which it is stored here.
constexpr auto RECN = fields::number("RECN", 10);
/// Rows of a long book are made this many at a time.
constexpr int block_rows = 256;

/// Of one partner, or of one invoice with its partner's address.
namespace POMFAK2 {
// clang-format off
#define VORN_LIST(F) \
    F(OBDFA, number, 6) \
    F(DRUFA, text, 2) \
    F(SBOFA, number, 6) \
    F(CISFA, long_number, 10) \
    F(PRIFA, date) \
    F(DATFA, date) \
    F(CFMFA, long_number, 10) \
    F(FNA1, text, 30) \
    F(FNA2, text, 30) \
    F(FULI, text, 20) \
    F(FOBE, text, 20) \
    F(FPSC, number, 5) \
    F(CASFA, decimal, 16, 2) \
    F(ZBYFA, decimal, 16, 2) \
    F(ZAKLAD, decimal, 16, 2) \
    F(CASFA0, decimal, 16, 2) \
    F(CASFA1, decimal, 16, 2) \
    F(CASFA2, decimal, 16, 2) \
    F(ZBYFAR, decimal, 16, 2) \
    F(PORADI, number, 1)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

/// One posting line of an invoice, on an account other than those of its kind.
namespace POMUCTY {
// clang-format off
#define VORN_LIST(F) \
    F(DID, text, 16) \
    F(OBDFA, number, 6) \
    F(SBOFA, number, 6) \
    F(DRUFA, text, 2) \
    F(XUCET, number, 8) \
    F(XSTR, number, 3) \
    F(XZAK, text, 10) \
    F(XCASTKA, decimal, 16, 2) \
    F(XTRIDIT, text, 30) \
    F(XOPAK, logical)
// clang-format on
VORN_STRUCTURE(VORN_LIST)
#undef VORN_LIST
}

template <class T>
QString range_text(const BookRange<T>& range, const QString& label, const std::function<QString(const T&)>& shown) {
    // A range from 5 to 9 labelled SB.Č. reads "5<=SB.Č.<=9", and one from 7 to 7 reads "SB.Č.=7".
    // A range that is off gives an empty text, which `napis` leaves out.
    if (!range.on)
        return {};
    if (!(range.from < range.to))
        return label + "=" + shown(range.from);
    return shown(range.from) + "<=" + label + "<=" + shown(range.to);
}

QString decimal_text(const Decimal& value) {
    return format(value, "999999999999.99").trimmed();
}

bool is_settled(const Row& invoice) {
    return invoice[ZRUFA];
}

// A settled invoice counts as having nothing open, whatever ZBYFA still holds.
Decimal open_part(const Row& invoice) {
    return is_settled(invoice) ? Decimal() : invoice[ZBYFA];
}

void take_address(Kh& kh, Row& line, qint64 partner) {
    using namespace POMFAK2;
    // A partner without an address record leaves the address columns empty; the line itself is
    // still listed.
    const auto found = kh.table(AFM::table).find(AFM::FCIS, partner);
    if (!found)
        return;
    line.set(FNA1, (*found)[AFM::FNA1]).set(FNA2, (*found)[AFM::FNA2]).set(FULI, (*found)[AFM::FULI]);
    line.set(FOBE, (*found)[AFM::FOBE]).set(FPSC, (*found)[AFM::FPSC]);
}

/// Shape 5: the turnover and the open balance of each partner, the largest first. The invoices are summed as they are
/// read, so that a long book is not held.
MemoryRows by_partner(Kh& kh, const BookSelection& selection) {
    using namespace POMFAK2;
    std::map<qint64, Row> partners;
    MemoryRows lines(POMFAK2::columns);
    kh.table(FAKTURY::table).scan([&](const Row& invoice) {
        if (!selection.admits(invoice))
            return;
        auto [place, added] = partners.try_emplace(invoice[FAKTURY::CFMFA], Row(lines.schema()));
        Row& line = place->second;
        // The address is looked up at the partner's first invoice, not again for each further one.
        if (added) {
            line.set(CFMFA, invoice[FAKTURY::CFMFA]);
            take_address(kh, line, invoice[FAKTURY::CFMFA]);
        }
        // ZAKLAD leaves out CASFA0: an invoice with 100 in CASFA1, 200 in CASFA2 and 50 in CASFA0
        // adds 300 to it.
        line.set(CASFA, line[CASFA] + invoice[FAKTURY::CASFA])
            .set(ZBYFA, line[ZBYFA] + open_part(invoice))
            .set(ZAKLAD, line[ZAKLAD] + invoice[FAKTURY::CASFA1] + invoice[FAKTURY::CASFA2])
            .set(CASFA0, line[CASFA0] + invoice[FAKTURY::CASFA0])
            .set(CASFA1, line[CASFA1] + invoice[FAKTURY::CASFA1])
            .set(CASFA2, line[CASFA2] + invoice[FAKTURY::CASFA2]);
    });
    std::vector<Row> sorted;
    for (auto& [partner, line] : partners)
        sorted.push_back(line);
    // Ranked by ZAKLAD and not by CASFA. The sort is stable, so equal amounts stay in the map's
    // order, by partner number.
    std::ranges::stable_sort(sorted, [](const Row& a, const Row& b) { return a[ZAKLAD] > b[ZAKLAD]; });
    for (const Row& line : sorted)
        lines.append(line);
    return lines;
}

/// Shape 6: each invoice with its partner's address.
Row partner_detail_line(Kh& kh, const SchemaPointer& schema, const Row& invoice) {
    using namespace POMFAK2;
    // Sets PORADI below, which tells the periods from urok1 on from older ones: with urok1 at
    // 202401, period 202401 gives 1 and 202312 gives 0.
    const int year_start = kh.firm().urok1;
    Row line(schema);
    line.set(OBDFA, invoice[FAKTURY::OBDFA])
        .set(DRUFA, invoice[FAKTURY::DRUFA])
        .set(SBOFA, invoice[FAKTURY::SBOFA])
        .set(CISFA, invoice[FAKTURY::CISFA])
        .set(PRIFA, invoice[FAKTURY::PRIFA])
        .set(DATFA, invoice[FAKTURY::DATFA])
        .set(CFMFA, invoice[FAKTURY::CFMFA])
        .set(CASFA, invoice[FAKTURY::CASFA])
        .set(ZBYFA, open_part(invoice))
        .set(ZAKLAD, invoice[FAKTURY::CASFA1] + invoice[FAKTURY::CASFA2])
        .set(CASFA0, invoice[FAKTURY::CASFA0])
        .set(CASFA1, invoice[FAKTURY::CASFA1])
        .set(CASFA2, invoice[FAKTURY::CASFA2])
        .set(ZBYFAR, invoice[FAKTURY::ZBYFAR])
        .set(PORADI, invoice[FAKTURY::OBDFA] >= year_start ? 1 : 0);
    take_address(kh, line, invoice[FAKTURY::CFMFA]);
    return line;
}

/// The order of shape 6: by partner, period and number.
const Order partner_detail_order{FAKTURY::CFMFA, FAKTURY::OBDFA, FAKTURY::SBOFA};

/// Shape 7 of the selected invoices: their posting lines beyond the kind's own accounts, one empty line for an invoice
/// without such lines, in its order and spooled, each line with its invoice's record number in RECN. Only the sum of
/// the invoices is kept, and for a print what it looks up of each.
struct Postings {
    // Shared, because an export's row visitor goes on reading the lines after the Postings that
    // held them is gone.
    std::shared_ptr<const SpooledRows> lines;
    int invoices = 0;
    Decimal invoices_sum;
    std::optional<MemoryRows> looked_up;
};

/// What the print of shape 7 reads of each invoice.
constexpr AnyField looked_up_fields[] = {ID, CISFA, AD1FA, CASFA};

Postings postings_of(Kh& kh, const BookSelection& selection, bool for_print) {
    using namespace POMUCTY;
    const SchemaPointer schema = Schema::make(POMUCTY::columns)->extended({RECN});
    // A zero with the decimals of CASFA, so that the sum starts out with the right scale before an
    // invoice is added.
    Postings result{.invoices_sum = Decimal::from_units(0, CASFA.decimals)};
    if (for_print)
        result.looked_up.emplace(looked_up_fields);
    // When DCSFA is set, the kind is left out of the sort key, and invoices of all kinds run in
    // one sequence by period and number.
    const bool across_kinds = kh.dod()[DOD::DCSFA];
    const Table& kinds = kh.table(DRUFAKT::table);
    const Table& journal = kh.table(HLAKNIF::table);
    RowSpool read(schema);
    SortedKeys sorted;
    const auto add = [&](Row line) {
        // Each number is written at a fixed width, so that comparing keys as text orders the lines
        // by period, kind, invoice number, account and centre. The key has at most 6 + 2 + 6 + 10
        // + 3 = 27 characters, which fits the 30 of XTRIDIT.
        const QString key = format(line[OBDFA], "999999") + (across_kinds ? QString() : line[DRUFA]) +
                            format(line[SBOFA], "999999") + format(line[XUCET], "9999999999") +
                            format(line[XSTR], "999");
        line.set(XTRIDIT, key);
        // Equal keys keep the order of reading, as a stable sort does.
        sorted.add(key.toStdString(), read.size());
        // Must come after the key is added: read.size() before the append is the place that this
        // line takes.
        read.append(line);
    };
    kh.table(FAKTURY::table).scan([&](const Row& invoice) {
        if (!selection.admits(invoice))
            return;
        ++result.invoices;
        result.invoices_sum += invoice[FAKTURY::CASFA];
        if (result.looked_up)
            result.looked_up->append(Row(result.looked_up->schema()).copy_from(invoice));
        // Starts each line of the invoice afresh. With the posting columns left unset it is the
        // empty line of an invoice that has nothing to show.
        const auto head = [&] {
            return Row(schema)
                .set(DID, invoice[ID])
                .set(OBDFA, invoice[FAKTURY::OBDFA])
                .set(SBOFA, invoice[FAKTURY::SBOFA])
                .set(DRUFA, invoice[FAKTURY::DRUFA])
                .set(RECN, int(invoice.number()));
        };
        bool found = false;
        // An invoice whose kind is not in the table gets the empty line, as its own accounts
        // cannot be told from the others.
        const auto kind = kinds.find(DRUFAKT::DRUFA, invoice[FAKTURY::DRUFA]);
        if (kind) {
            const std::set<int> own{(*kind)[DRUFAKT::UCTFA], (*kind)[DRUFAKT::UD1FA], (*kind)[DRUFAKT::UD2FA]};
            const bool received = invoice[SMEFA] == invoice_side::received;
            for (const Row& posted : journal.find_all(HLAKNIF::DID, invoice[ID])) {
                if (own.contains(posted[HLAKNIF::UCET]))
                    continue;
                // The sign follows the side, so that the usual direction is positive: MD 1000 and
                // DAL 0 give 1000 on a received invoice, and MD 0 and DAL 1000 give 1000 on an
                // issued one.
                const Decimal amount =
                    received ? posted[HLAKNIF::MD] - posted[HLAKNIF::DAL] : posted[HLAKNIF::DAL] - posted[HLAKNIF::MD];
                // Amounts from -1 to 1 are dropped, both ends included: 1.00 goes and 1.01 stays.
                // An invoice left with nothing but these still gets its empty line.
                if (amount.abs() <= 1)
                    continue;
                add(head()
                        .set(XUCET, posted[HLAKNIF::UCET])
                        .set(XSTR, posted[HLAKNIF::STR])
                        .set(XZAK, posted[HLAKNIF::ZAK])
                        .set(XCASTKA, amount));
                found = true;
            }
        }
        if (!found)
            add(head());
    });
    sorted.sort();
    // Holds, for each position in the sorted order, the place of that line in `read`, which is
    // what `reordered` works from.
    std::vector<int> places(sorted.size());
    for (std::size_t index = 0; index < places.size(); ++index)
        places[index] = sorted.number(index);
    // The keys, and after the reordering the unsorted spool, are let go as soon as they have
    // served, so that they do not pile up beside the next copy.
    sorted = {};
    const RowSpool ordered = read.reordered(places);
    read = RowSpool(schema);
    // A line of the same invoice as the line above it does not repeat the invoice.
    RowSpool marked(schema);
    // Kept outside both loops, so that an invoice whose lines fall into two blocks is still
    // recognised.
    QString previous;
    for (int first = 0; first < ordered.size(); first += block_rows)
        for (Row& line : ordered.read(first, std::min(block_rows, ordered.size() - first))) {
            line.set(XOPAK, line[DID] == previous);
            previous = line[DID];
            marked.append(line);
        }
    result.lines = std::make_shared<SpooledRows>(std::move(marked));
    return result;
}

PrintJob with_book_values(Kh& kh, PrintJob job, const BookPrint& print) {
    // Every print of a book passes through here, so that each layout gets the same heading, side
    // and lookup of the kinds.
    job.value("napis", print.selection.napis()).value("smefa", print.selection.side);
    job.lookup("DRUFAKT", kh.table(DRUFAKT::table), "DRUFA", "DRUFA");
    return job;
}

}

// The false in each range is its `on` switch: the bounds are filled in ready for use, but `napis`
// leaves the range out until it is switched on.
BookSelection BookSelection::starting(Kh& kh, const QString& side) {
    const int period = kh.dod()[side == invoice_side::received ? DOD::DOBDD : DOD::DOBDO];
    BookSelection selection{.side = side};
    selection.period = {false, period, period};
    selection.number = {false, 0, 999'999};
    selection.due = {false, Date(1999, 1, 1), kh.datum()};
    // 9,999,999,999 units at two decimals are 99,999,999.99.
    selection.amount = {false, 0, Decimal::from_units(9'999'999'999, 2)};
    selection.symbol = {false, 0, 9'999'999'999};
    selection.partner = {false, 0, 0};
    selection.centre = {false, 0, 999};
    return selection;
}

bool BookSelection::admits(const Row& invoice) const {
    const bool received = invoice[SMEFA] == invoice_side::received;
    // Both sides are reduced to received or not, so a selection for any other side takes every
    // invoice that is not a received one.
    if (received != (side == invoice_side::received))
        return false;
    if ((items == Items::Unpaid && invoice[ZRUFA]) || (items == Items::Unposted && invoice[ZUCFA]))
        return false;
    if (!kind.isEmpty() && invoice[DRUFA] != kind)
        return false;
    if (!period.admits(invoice[OBDFA]) || !number.admits(invoice[SBOFA]) || !due.admits(invoice[DATFA]) ||
        !amount.admits(invoice[CASFA]) || !symbol.admits(invoice[CISFA]) || !partner.admits(invoice[CFMFA]) ||
        !centre.admits(invoice[STRFA]))
        return false;
    // What the user typed is sought as it stands, never read as a condition.
    const QString wanted_text = text.trimmed().toUpper();
    // AD1FA is padded to its width so that a short first text does not run straight into the
    // second. Blank wanted text restricts nothing, even with by_text set.
    if (by_text && !wanted_text.isEmpty() &&
        !(invoice[AD1FA].leftJustified(AD1FA.width) + invoice[AD2FA]).toUpper().contains(wanted_text))
        return false;
    const QString wanted_account = account.trimmed().toUpper();
    // Sought anywhere in UCTFA, not just at its start: 11 also takes 311100.
    if (by_account && !wanted_account.isEmpty() && !invoice[UCTFA].toUpper().contains(wanted_account))
        return false;
    return true;
}

QString BookSelection::napis() const {
    // On the received side, with kind A, numbers 5 to 5 and no other condition, the parts join to
    // "DOD.F. & FAKT=A & SB.Č.=5".
    QStringList parts{side == invoice_side::received ? "DOD.F." : "ODB.F."};
    if (items == Items::Unpaid)
        parts << "NEUHZAZ.";
    if (items == Items::Unposted)
        parts << "NEZAÚČT.";
    const auto add = [&](const QString& part) {
        if (!part.isEmpty())
            parts << part;
    };
    add(range_text<int>(period, "OBDOBĺ", [](const int& value) { return format(value, "@L 9999/99"); }));
    if (!kind.isEmpty())
        parts << "FAKT=" + kind;
    add(range_text<int>(number, "SB.Č.", [](const int& value) { return QString::number(value); }));
    add(range_text<Date>(due, "SPL", [](const Date& value) { return format(value, QString()); }));
    add(range_text<Decimal>(amount, "ČÁSTKA", decimal_text));
    add(range_text<qint64>(symbol, "VARS", [](const qint64& value) { return decimal_text(Decimal(value)); }));
    add(range_text<qint64>(partner, "PART", [](const qint64& value) { return QString::number(value); }));
    add(range_text<int>(centre, "STŘED", [](const int& value) { return QString::number(value); }));
    // The same blank test as in `admits`, so that the heading names no text condition that was not
    // applied.
    if (by_text && !text.trimmed().isEmpty())
        parts << "TEXT-" + text.trimmed();
    if (by_account && !account.trimmed().isEmpty())
        parts << "ÚČET-" + account.trimmed();
    return parts.join(" & ");
}

// Holds full copies of the admitted invoices in the order of the scan. The record number goes with
// each copy, so that a caller can get back to the stored row.
MemoryRows select_book(Kh& kh, const BookSelection& selection) {
    const Table& invoices = kh.table(FAKTURY::table);
    MemoryRows selected(invoices.schema()->extended({RECN}));
    invoices.scan([&](const Row& invoice) {
        if (selection.admits(invoice))
            selected.append(Row(selected.schema()).copy_from(invoice).set(RECN, int(invoice.number())));
    });
    return selected;
}

namespace {

/// The selected invoices in the order of a listing, each read when the print reads it, with its record number.
class ListedInvoices final : public RowSource {
public:
    // The numbers settle which invoices are listed and in what order; the contents are read later,
    // in `row`. A change to an invoice between the two shows up in the listing, but does not move
    // or remove its row.
    ListedInvoices(const Table& invoices, std::vector<RecordNumber> numbers)
        : invoices_(invoices), schema_(invoices.schema()->extended({RECN})), numbers_(std::move(numbers)) {}

    const SchemaPointer& schema() const { return schema_; }
    int size() const override { return int(numbers_.size()); }
    Row row(int index) const override {
        // The index must lie from 0 to size() - 1. Each call reads the table again, as no row is
        // kept.
        const RecordNumber number = numbers_[std::size_t(index)];
        return Row(schema_).copy_from(invoices_.read(number)).set(RECN, int(number));
    }

private:
    const Table& invoices_;
    SchemaPointer schema_;
    std::vector<RecordNumber> numbers_;
};

/// The lines of shape 6 of the selected invoices, each made when the print reads it.
class ListedPartnerInvoices final : public RowSource {
public:
    // Keeps Kh as well as the table, since each row also looks up its partner's address.
    ListedPartnerInvoices(Kh& kh, std::vector<RecordNumber> numbers)
        : kh_(kh), invoices_(kh.table(FAKTURY::table)), schema_(Schema::make(POMFAK2::columns)),
          numbers_(std::move(numbers)) {}

    const SchemaPointer& schema() const { return schema_; }
    int size() const override { return int(numbers_.size()); }
    Row row(int index) const override {
        return partner_detail_line(kh_, schema_, invoices_.read(numbers_[std::size_t(index)]));
    }

private:
    Kh& kh_;
    const Table& invoices_;
    SchemaPointer schema_;
    std::vector<RecordNumber> numbers_;
};

/// A book's listing of its invoices, in that order and then in the order of entry.
PrintJob listing(Kh& kh, const char* layout, const BookSelection& selection, const Order& order) {
    // The selection is applied here, when the numbers are gathered. The job shares ownership of
    // the source, because it reads the rows after this function has returned.
    const Table& invoices = kh.table(FAKTURY::table);
    const auto listed = std::make_shared<ListedInvoices>(
        invoices, invoices.record_numbers([&](const Row& invoice) { return selection.admits(invoice); }, order));
    return PrintJob(layout, listed->schema(), listed);
}

}

// Gives a schema, a row count known in advance and the means to produce the rows later. What the
// rows are made from is held through shared pointers, as it must last beyond this function.
ExportRows book_export(Kh& kh, const BookPrint& print) {
    const Table& invoices = kh.table(FAKTURY::table);
    const auto admitted = [&](const Order& order) {
        return invoices.record_numbers([&](const Row& invoice) { return print.selection.admits(invoice); }, order);
    };
    switch (print.shape) {
    case BookShape::Turnover: {
        const auto partners = std::make_shared<MemoryRows>(by_partner(kh, print.selection));
        return {partners->schema(), partners->record_count(),
                [partners](const RowVisitor& visit) { partners->scan(visit); }};
    }
    case BookShape::TurnoverDetail: {
        const auto listed = std::make_shared<ListedPartnerInvoices>(kh, admitted(partner_detail_order));
        return source_rows(listed->schema(), listed);
    }
    case BookShape::Postings: {
        // A block of lines at a time, with their invoices read together.
        const Postings postings = postings_of(kh, print.selection, false);
        // The four added columns are filled by name through set_value below, so a name has to
        // change in both places.
        const SchemaPointer schema = Schema::make(POMFAKTE::posting_columns)
                                         ->extended({fields::number("ucet", 8), fields::number("stredisko", 3),
                                                     fields::text("zakazka", 10), fields::decimal("ucastka", 16, 2)});
        const int count = postings.lines->size();
        return {schema, count, [&invoices, lines = postings.lines, schema](const RowVisitor& visit) {
                    std::vector<Row> block;
                    std::vector<RecordNumber> numbers;
                    for (int first = 0; first < lines->size(); first += block_rows) {
                        block.clear();
                        numbers.clear();
                        for (int index = first; index < std::min(first + block_rows, lines->size()); ++index) {
                            block.push_back(lines->row(index));
                            numbers.push_back(block.back()[RECN]);
                        }
                        // read[index] is the invoice of block[index], as the numbers are passed in
                        // the order of the lines. A number repeats when an invoice has several
                        // lines.
                        const std::vector<Row> read = invoices.read_each(numbers);
                        for (std::size_t index = 0; index < block.size(); ++index) {
                            Row line = invoice_export_line(schema, read[index]);
                            visit(line.set_value("ucet", block[index][POMUCTY::XUCET])
                                      .set_value("stredisko", block[index][POMUCTY::XSTR])
                                      .set_value("zakazka", block[index][POMUCTY::XZAK])
                                      .set_value("ucastka", block[index][POMUCTY::XCASTKA]));
                        }
                    }
                }};
    }
    // The remaining shapes differ in print but export alike, as the plain book with one row for
    // each invoice.
    default: {
        const auto numbers = std::make_shared<const std::vector<RecordNumber>>(admitted({SMEFA}));
        const SchemaPointer schema = MemoryRows(POMFAKTE::book_columns).schema();
        return {schema, int(numbers->size()), [&invoices, numbers, schema](const RowVisitor& visit) {
                    for (std::size_t first = 0; first < numbers->size(); first += block_rows) {
                        const std::size_t count = std::min<std::size_t>(block_rows, numbers->size() - first);
                        for (const Row& invoice : invoices.read_each(std::span(*numbers).subspan(first, count)))
                            visit(invoice_export_line(schema, invoice));
                    }
                }};
    }
    }
}

// False means that nothing matched and the user was told so, or that `copytoxls` returned false. A
// print gives true once `tiskw` has been called.
bool tiskni_sbornik(Kh& kh, const BookPrint& print, const QString& file) {
    const auto refuse = [&] {
        kh.inform("Žádná faktura neodpovídá Vaší podmínce.");
        return false;
    };
    // The listings read their invoices as they print, so that a long book is not held.
    const auto listed = [&](const char* layout, const Order& order) {
        PrintJob job = listing(kh, layout, print.selection, order);
        if (job.row_count() == 0)
            return refuse();
        tiskw(kh, with_book_values(kh, std::move(job), print));
        return true;
    };
    // Shapes not named in this switch leave it and are taken up further down.
    if (file.isEmpty()) {
        switch (print.shape) {
        case BookShape::Total:
            return listed("r0faktaw", {SMEFA});
        case BookShape::ByKind:
            return listed("r0faktw", {DRUFA});
        case BookShape::WithoutVat:
            return listed(print.both_rates ? "r0faktb2" : "r0faktb", {DRUFA});
        case BookShape::Currencies:
            return listed("r0faktcw", {DRUFA, MENAFA});
        default:
            break;
        }
    }

    if (file.isEmpty() && print.shape == BookShape::Turnover) {
        const MemoryRows partners = by_partner(kh, print.selection);
        if (partners.is_empty())
            return refuse();
        tiskw(kh, with_book_values(kh, PrintJob("r0fakto", partners), print));
        return true;
    }
    if (file.isEmpty() && print.shape == BookShape::TurnoverDetail) {
        const Table& invoices = kh.table(FAKTURY::table);
        const auto listed = std::make_shared<ListedPartnerInvoices>(
            kh, invoices.record_numbers([&](const Row& invoice) { return print.selection.admits(invoice); },
                                        partner_detail_order));
        if (listed->size() == 0)
            return refuse();
        tiskw(kh, with_book_values(kh, PrintJob("r0fakto2", listed->schema(), listed), print));
        return true;
    }

    if (!file.isEmpty()) {
        const auto admitted = [&](const Row& invoice) { return print.selection.admits(invoice); };
        // Asked before the export, because `book_export` sorts and spools all postings before it
        // can return. The other shapes go on without this question, so that an empty selection
        // reaches `copytoxls` with a row count of 0.
        if (print.shape == BookShape::Postings && !kh.table(FAKTURY::table).first(admitted))
            return refuse();
        return copytoxls(kh, book_export(kh, print), file, print.formatted ? XlsStyle::Formatted : XlsStyle::Plain);
    }
    // The postings print from their spool; only what the print looks up of each invoice is held.
    const Postings postings = postings_of(kh, print.selection, true);
    if (postings.invoices == 0)
        return refuse();
    // The lines carry no amount of the invoice itself, so the total goes in as suma_casfa, and the
    // other particulars are found in looked_up by matching its ID to the line's DID.
    tiskw(kh, with_book_values(kh, PrintJob("r0faktu", postings.lines->schema(), postings.lines), print)
                  .value("suma_casfa", postings.invoices_sum)
                  .lookup("FAKTURY", *postings.looked_up, "ID", "DID"));
    return true;
}

}
