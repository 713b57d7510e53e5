#include "ledger/receivable_blocks.h"

#include "dictionary/blokypoh.h"
#include "dictionary/faktury.h"
#include "frame/copytoxls.h"
#include "frame/kh.h"
#include "frame/tiskw.h"

#include <map>

namespace vorn {
namespace {

constexpr int longest_overdue = 240;
constexpr Decimal small_limit = 30'000_d;
constexpr Decimal unsued_limit = 200'000_d;
const Date earliest_due(1994, 12, 31);

}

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
    return found != names.end() ? found->second : "TYP: " + QString::number(block).rightJustified(2);
}

MemoryRows receivable_blocks(Kh& kh, Date day, const std::set<int>& groups) {
    using namespace FAKTURY;
    const auto schema =
        Schema::make(FAKTURY::columns)
            ->extended({Column("KONKURZ", FieldType::Logical, 1), Column("TYP_BLOKU", FieldType::Number, 2),
                        Column("MESICE_PO", FieldType::Number, 3), Column("NAZ_BLOKU", FieldType::Text, 30)});
    const Table& blocks = kh.table(BLOKYPOH::table);
    const auto block_of = [&](const Row& invoice) {
        return invoice[BLOK].trimmed().isEmpty() ? std::nullopt : blocks.find(BLOKYPOH::DRUBL, invoice[BLOK]);
    };
    std::vector<Row> rows;
    std::map<qint64, Decimal> partner_totals;
    kh.table(FAKTURY::table).scan([&](const Row& invoice) {
        if (invoice[SMEFA] != "O" || invoice[ZALOHOVA] || invoice[ZRUFA] || invoice[DATFA] <= earliest_due)
            return;
        Row row(schema);
        for (int column = 0; column < int(std::size(FAKTURY::columns)); ++column)
            row.set_value(column, invoice.value(column));
        row.set_value("MESICE_PO", mesice_po(day, invoice[DATFA])).set_value("TYP_BLOKU", 0);
        if (const auto block = block_of(invoice); block && (*block)[BLOKYPOH::KONKURZ])
            row.set_value("KONKURZ", true).set_value("TYP_BLOKU", int(Insolvency));
        partner_totals[invoice[CFMFA]] += invoice[CASFA];
        rows.push_back(row);
    });
    const Date twelve_back = day.add_months(-12);
    const Date forty_eight_back = day.add_months(-48);
    const Date six_back = day.add_months(-6);
    for (Row& row : rows) {
        if (row.value("TYP_BLOKU").to_int() != Unqualified)
            continue;
        const Date due = row[DATFA];
        const Decimal amount = row[CASFA];
        const auto block = block_of(row);
        if (due > forty_eight_back && due < twelve_back && amount <= small_limit &&
            partner_totals[row[CFMFA]] <= small_limit) {
            row.set_value("TYP_BLOKU", int(Small));
        } else if (row[U_SOUDU] || (block && (*block)[BLOKYPOH::U_SOUDU])) {
            const int months = row.value("MESICE_PO").to_int();
            const int grade = months >= 36   ? 5
                              : months >= 30 ? 4
                              : months >= 24 ? 3
                              : months >= 18 ? 2
                              : months >= 12 ? 1
                                             : 0;
            row.set(U_SOUDU, true).set_value("TYP_BLOKU", int(Sued) + grade);
        } else if (amount <= unsued_limit && due < six_back) {
            row.set_value("TYP_BLOKU", int(UnsuedOverdue));
        }
    }
    std::vector<Row> chosen;
    for (Row& row : rows) {
        const int block = row.value("TYP_BLOKU").to_int();
        if (groups.contains(block >= Sued ? int(Sued) : block))
            chosen.push_back(row.set_value("NAZ_BLOKU", vrat_blok(block)));
    }
    sort_rows(chosen, {SortKey("TYP_BLOKU"), SortKey(DATFA)});
    return MemoryRows(schema, chosen);
}

bool tiskni_bloky(Kh& kh, Date day, const std::set<int>& groups, const QString& file) {
    const MemoryRows rows = receivable_blocks(kh, day, groups);
    if (!file.isEmpty())
        return copytoxls(kh, rows, file, XlsStyle::Plain);
    tiskw(kh, PrintJob("rbloky1", rows).value("datum", day));
    return true;
}

}
