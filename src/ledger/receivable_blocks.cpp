/*
 * Sorts issued invoices into numbered blocks by insolvency, size, age and court action, and prints
 * or exports the list. blocked_invoices() goes through the book twice: a scan picks the candidates
 * and totals them by partner, then a second reading gives each candidate its block, since a block
 * may depend on the partner's complete total. It returns record numbers with their blocks.
 * BlockedRows turns these into full rows on demand, both for the print and for the list that
 * receivable_blocks() holds.
 */
#include "ledger/receivable_blocks.h"

#include "dictionary/blokypoh.h"
#include "dictionary/faktury.h"
#include "frame/copytoxls.h"
#include "frame/kh.h"
#include "frame/tiskw.h"
#include "platform/report/print_job.h"

#include <map>

namespace vorn {
namespace {

constexpr int longest_overdue = 240;
constexpr Decimal small_limit = 30'000_d;
constexpr Decimal unsued_limit = 200'000_d;
// An invoice due on this day or earlier is left out of the list and of the partner totals.
const Date earliest_due(1994, 12, 31);

}

// For 15 May 2024 and a due date of 10 January 2023, one step of a year reaches 15 May 2023 (12),
// the next would pass the due date, and four steps of a month reach 15 January 2023, which gives
// 16. A due date on the day itself or later gives 0, and a step that lands exactly on the due date
// still counts.
int mesice_po(Date day, Date due) {
    if (due.is_empty())
        return 0;
    int count = 0;
    int step = 12;
    Date current = day;
    while (true) {
        const Date back = current.add_months(-step);
        if (back < due) {
            if (step == 1)
                return count;
            step = 1;
            continue;
        }
        count += step;
        current = back;
        // Also ends the walk for a due date far in the past.
        if (count > longest_overdue)
            return longest_overdue;
    }
}

QString vrat_blok(int block) {
    static const std::map<int, QString> names{
        {0, "Nesplňující"},
        {10, "Insolv. řízení (§ 8)"},
        {20, "Malé do 30 tis. (§ 8c)"},
        {30, "Do 200 tis. (§ 8a odst. 1) "},
        {40, "Nad 200 tis. pod 12 měs."},
        {41, "Nad 200 tis. - 12 měs."},
        {42, "Nad 200 tis. - 18 měs."},
        {43, "Nad 200 tis. - 24 měs."},
        {44, "Nad 200 tis. - 30 měs."},
        {45, "Nad 200 tis. - 36 měs."},
    };
    const auto found = names.find(block);
    // An unknown 7 is padded to two places, so it lines up with the two-digit numbers.
    return found != names.end() ? found->second : "TYP: " + QString::number(block).rightJustified(2);
}

namespace {

SchemaPointer blocks_schema() {
    return Schema::make(FAKTURY::columns)
        ->extended({Column("KONKURZ", FieldType::Logical, 1), Column("TYP_BLOKU", FieldType::Number, 2),
                    Column("MESICE_PO", FieldType::Number, 3), Column("NAZ_BLOKU", FieldType::Text, 30)});
}

/// An invoice of the list by its record number, with its block.
struct BlockedInvoice {
    RecordNumber number = 0;
    int block = Unqualified;
};

/// The chosen invoices by block and due date, then in the order of entry. Only the record numbers and one total of each
/// partner are held.
std::vector<BlockedInvoice> blocked_invoices(Kh& kh, Date day, const std::set<int>& groups) {
    using namespace FAKTURY;
    const Table& invoices = kh.table(FAKTURY::table);
    const Table& blocks = kh.table(BLOKYPOH::table);
    const auto block_of = [&](const Row& invoice) {
        return invoice[BLOK].trimmed().isEmpty() ? std::nullopt : blocks.find(BLOKYPOH::DRUBL, invoice[BLOK]);
    };
    std::map<qint64, Decimal> partner_totals;
    const std::vector<RecordNumber> numbers = invoices.record_numbers([&](const Row& invoice) {
        if (invoice[SMEFA] != "O" || invoice[ZALOHOVA] || invoice[ZRUFA] || invoice[DATFA] <= earliest_due)
            return false;
        // Adds the whole invoice amounts, not the open balances, and includes candidates that the
        // chosen groups leave out later.
        partner_totals[invoice[CFMFA]] += invoice[CASFA];
        return true;
    });
    const Date twelve_back = day.add_months(-12);
    const Date forty_eight_back = day.add_months(-48);
    const Date six_back = day.add_months(-6);
    struct Chosen {
        BlockedInvoice invoice;
        Date due;
    };
    std::vector<Chosen> chosen;
    constexpr std::size_t read_at_once = 256;
    for (std::size_t first = 0; first < numbers.size(); first += read_at_once) {
        const auto some = std::span(numbers).subspan(first, std::min(read_at_once, numbers.size() - first));
        for (const Row& invoice : invoices.read_each(some)) {
            const auto block = block_of(invoice);
            const Date due = invoice[DATFA];
            const Decimal amount = invoice[CASFA];
            int type = Unqualified;
            // The first test that holds decides, so a sued invoice within the small limits becomes
            // Small and not Sued. Both date limits of Small are exclusive: a due date exactly 12
            // or 48 months back does not qualify.
            if (block && (*block)[BLOKYPOH::KONKURZ]) {
                type = Insolvency;
            } else if (due > forty_eight_back && due < twelve_back && amount <= small_limit &&
                       partner_totals[invoice[CFMFA]] <= small_limit) {
                type = Small;
            } else if (invoice[U_SOUDU] || (block && (*block)[BLOKYPOH::U_SOUDU])) {
                const int months = mesice_po(day, due);
                // 23 months give grade 2 and so block 42; 36 months or more give 45, and less than
                // 12 give 40.
                const int grade = months >= 36   ? 5
                                  : months >= 30 ? 4
                                  : months >= 24 ? 3
                                  : months >= 18 ? 2
                                  : months >= 12 ? 1
                                                 : 0;
                type = Sued + grade;
            } else if (amount <= unsued_limit && due < six_back) {
                type = UnsuedOverdue;
            }
            // Blocks 40 to 45 are looked up as 40, the others under their own number.
            if (groups.contains(type >= Sued ? int(Sued) : type))
                chosen.push_back({{invoice.number(), type}, due});
        }
    }
    // The sort is stable, so invoices with the same block and due date keep the order in which
    // they were read.
    std::ranges::stable_sort(chosen, [](const Chosen& a, const Chosen& b) {
        return a.invoice.block != b.invoice.block ? a.invoice.block < b.invoice.block : a.due < b.due;
    });
    std::vector<BlockedInvoice> ordered;
    ordered.reserve(chosen.size());
    for (const Chosen& one : chosen)
        ordered.push_back(one.invoice);
    return ordered;
}

Row blocked_row(const SchemaPointer& schema, const Row& invoice, Date day, int block) {
    Row row(schema);
    // The columns of FAKTURY come first in the extended schema, so one index fits both rows.
    for (int column = 0; column < int(std::size(FAKTURY::columns)); ++column)
        row.set_value(column, invoice.value(column));
    row.set_value("MESICE_PO", mesice_po(day, invoice[FAKTURY::DATFA])).set_value("TYP_BLOKU", block);
    if (block == Insolvency)
        row.set_value("KONKURZ", true);
    // The court mark may stand in the BLOKYPOH record alone; setting it here makes the listed row
    // agree with its block.
    if (block >= Sued)
        row.set(FAKTURY::U_SOUDU, true);
    return row.set_value("NAZ_BLOKU", vrat_blok(block));
}

/// The rows of the list, each made as the print reads it.
class BlockedRows final : public BlockRowSource {
public:
    BlockedRows(Kh& kh, Date day, std::vector<BlockedInvoice> invoices)
        : invoices_(kh.table(FAKTURY::table)), schema_(blocks_schema()), day_(day), blocked_(std::move(invoices)) {}

    const SchemaPointer& schema() const { return schema_; }
    int size() const override { return int(blocked_.size()); }

private:
    std::vector<Row> read_block(int first, int count) const override {
        std::vector<RecordNumber> numbers;
        for (int index = first; index < first + count; ++index)
            numbers.push_back(blocked_[std::size_t(index)].number);
        std::vector<Row> rows;
        rows.reserve(numbers.size());
        int index = first;
        // Blocks are matched to rows by position, which relies on read_each() giving one row for
        // each number, in the order asked.
        for (const Row& invoice : invoices_.read_each(numbers))
            rows.push_back(blocked_row(schema_, invoice, day_, blocked_[std::size_t(index++)].block));
        return rows;
    }

    // Held by reference, so the table has to outlive this source.
    const Table& invoices_;
    SchemaPointer schema_;
    Date day_;
    std::vector<BlockedInvoice> blocked_;
};

}

MemoryRows receivable_blocks(Kh& kh, Date day, const std::set<int>& groups) {
    const BlockedRows rows(kh, day, blocked_invoices(kh, day, groups));
    MemoryRows list(rows.schema());
    for (int index = 0; index < rows.size(); ++index)
        list.append(rows.row(index));
    return list;
}

bool tiskni_bloky(Kh& kh, Date day, const std::set<int>& groups, const QString& file) {
    if (!file.isEmpty())
        return copytoxls(kh, receivable_blocks(kh, day, groups), file, XlsStyle::Plain);
    // Read as they print, so that a long book is not held.
    const auto rows = std::make_shared<BlockedRows>(kh, day, blocked_invoices(kh, day, groups));
    tiskw(kh, PrintJob("rbloky1", rows->schema(), rows).value("datum", day));
    return true;
}

}
