/*
 * Lists open foreign-currency invoices with their remainder revalued at the rate in the currency
 * table, for print or for a spreadsheet. Both ways start from remainder_numbers, which filters and
 * sorts the invoices, and value each one in remainder_row, so they agree on content and order. The
 * print fetches rows block by block through RemainderRows; the export first gathers them all in
 * memory and then copies chosen columns under new names.
 */
#include "ledger/foreign_remainders.h"

#include "dictionary/faktury.h"
#include "dictionary/meny.h"
#include "frame/copytoxls.h"
#include "frame/kh.h"
#include "frame/tiskw.h"
#include "platform/report/print_job.h"
#include "posting/currency.h"
#include "posting/kontrola.h"

namespace vorn {
namespace {

using namespace FAKTURY;

/// The columns of the spreadsheet, each from a column of the list.
const std::pair<const char*, const char*> export_columns[] = {
    {"obdobi", "OBDFA"},      {"smer", "SMEFA"},       {"druh", "DRUFA"},         {"sborník", "SBOFA"},
    {"varsymb", "CISFA"},     {"castka", "CASFA"},     {"k_uhrade", "ZBYFA"},     {"mena", "MENAFA"},
    {"kurs", "KURSFA"},       {"castka_cm", "CASMFA"}, {"k_uhrade_cm", "ZBYFAM"}, {"novy_kurs", "NOVY_KURS"},
    {"novy_zby", "NOVY_ZBY"}, {"rozdil", "ROZDIL"},    {"aktivni", "AKTIVNI"},    {"pasivni", "PASIVNI"},
    {"cislo_par", "CFMFA"},   {"partner", "AD1FA"},    {"popis", "AD2FA"},
};

// The period range includes both ends. An invoice whose crown remainder is zero is left out even
// if a foreign amount is still open.
bool admits(const ForeignRemainderChoice& choice, const Row& invoice) {
    if (!invoice[CIZMFA] || invoice[ZRUFA] || invoice[ZBYFA].is_zero() || invoice[OBDFA] < choice.from ||
        invoice[OBDFA] > choice.to)
        return false;
    if (choice.side == ForeignRemainderChoice::Received && invoice[SMEFA] != "D")
        return false;
    // Issued means anything but "D", so the two sides together cover all invoices.
    if (choice.side == ForeignRemainderChoice::Issued && invoice[SMEFA] == "D")
        return false;
    // The kind is sought as its two stored characters in the text, which is never evaluated.
    const QString kinds = choice.kinds.trimmed();
    // Blank kinds admit all of them.
    return kinds.isEmpty() || kinds.contains(invoice[DRUFA].leftJustified(2, u' ', true));
}

// The invoice's own columns must come first and in their order, because remainder_row copies them
// by position.
SchemaPointer remainders_schema() {
    return Schema::make(FAKTURY::columns)
        ->extended({Column("RECN", FieldType::Number, 10), Column("KONTO", FieldType::Text, 12),
                    Column("NOVY_KURS", FieldType::Number, 12, 3), Column("NOVY_ZBY", FieldType::Number, 14, 2),
                    Column("ROZDIL", FieldType::Number, 14, 2), Column("AKTIVNI", FieldType::Number, 14, 2),
                    Column("PASIVNI", FieldType::Number, 14, 2)});
}

/// By side, account, cost centre and currency, then in the order of entry.
const Order remainders_order{SortKey(SMEFA), SortKey(ANUFA), SortKey(STRFA), SortKey(MENAFA)};

// Runs for each admitted invoice, so a currency missing from the table is reported once per
// invoice and not once per currency.
void name_unknown_currency(Kh& kh, const Row& invoice) {
    if (!kh.table(MENY::table).find(MENY::MENA, invoice[MENAFA]))
        kh.inform("Faktura " + invoice[DRUFA] + "-" + QString::number(invoice[SBOFA]) + " - neznámá měna " +
                  invoice[MENAFA] + ".");
}

Row remainder_row(Kh& kh, const SchemaPointer& schema, const Row& invoice) {
    Row row(schema);
    for (int column = 0; column < int(std::size(FAKTURY::columns)); ++column)
        row.set_value(column, invoice.value(column));
    // The cost centre is padded to three places, so 7 appears after the slash as "  7".
    row.set_value("RECN", invoice.number())
        .set_value("KONTO", account_text(kh, invoice[ANUFA]) + "/" + QString::number(invoice[STRFA]).rightJustified(3));
    // These starting values stand when the currency is unknown: the old rate, the old remainder
    // and so a difference of 0.
    Decimal rate = invoice[KURSFA];
    Decimal revalued = invoice[ZBYFA];
    if (const auto currency = kh.table(MENY::table).find(MENY::MENA, invoice[MENAFA])) {
        rate = (*currency)[MENY::KURS];
        revalued = mena_kc(kh, invoice[ZBYFAM], invoice[MENAFA], rate);
    }
    // A payable that now costs fewer crowns gains, a receivable that is worth more does.
    const Decimal difference = invoice[SMEFA] == "D" ? invoice[ZBYFA] - revalued : revalued - invoice[ZBYFA];
    // The rate is rounded only for display; the revaluation above used it in full.
    row.set_value("NOVY_KURS", rate.rounded(3))
        .set_value("NOVY_ZBY", revalued)
        .set_value("ROZDIL", difference)
        .set_value("AKTIVNI", difference > 0 ? difference : Decimal())
        .set_value("PASIVNI", difference > 0 ? Decimal() : -difference);
    return row;
}

/// The invoices in the order of the list, each valued as the print reads it.
class RemainderRows final : public BlockRowSource {
public:
    // Takes the numbers already filtered and sorted; only they are held, not the rows.
    RemainderRows(Kh& kh, std::vector<RecordNumber> numbers)
        : kh_(kh), invoices_(kh.table(FAKTURY::table)), schema_(remainders_schema()), numbers_(std::move(numbers)) {}

    const SchemaPointer& schema() const { return schema_; }
    int size() const override { return int(numbers_.size()); }

private:
    // first and count must lie within the list of numbers. Rows are built anew on each call, with
    // the rate read at that moment.
    std::vector<Row> read_block(int first, int count) const override {
        std::vector<Row> rows;
        rows.reserve(std::size_t(count));
        for (const Row& invoice :
             invoices_.read_each(std::span(numbers_).subspan(std::size_t(first), std::size_t(count))))
            rows.push_back(remainder_row(kh_, schema_, invoice));
        return rows;
    }

    // This and the invoice table are references, so both must outlive the print that reads from
    // here.
    Kh& kh_;
    const Table& invoices_;
    SchemaPointer schema_;
    std::vector<RecordNumber> numbers_;
};

/// The invoices that the choice takes, in the order of the list; an unknown currency is named as they are found.
std::vector<RecordNumber> remainder_numbers(Kh& kh, const ForeignRemainderChoice& choice) {
    return kh.table(FAKTURY::table)
        .record_numbers(
            [&](const Row& invoice) {
                // Tested first, so that only invoices that get into the list are reported for
                // their currency.
                if (!admits(choice, invoice))
                    return false;
                name_unknown_currency(kh, invoice);
                return true;
            },
            remainders_order);
}

}

// Holds the complete list in memory, with rows in the order of the sorted numbers.
MemoryRows foreign_remainders(Kh& kh, const ForeignRemainderChoice& choice) {
    const SchemaPointer schema = remainders_schema();
    MemoryRows rows(schema);
    const Table& invoices = kh.table(FAKTURY::table);
    for (const RecordNumber number : remainder_numbers(kh, choice))
        rows.append(remainder_row(kh, schema, invoices.read(number)));
    return rows;
}

// An empty file name means print, which answers true once tiskw returns; otherwise the answer is
// that of the export.
bool tiskni_zahranicni(Kh& kh, const ForeignRemainderChoice& choice, const QString& file) {
    if (file.isEmpty()) {
        // Read as they print, so that a long book is not held.
        const auto rows = std::make_shared<RemainderRows>(kh, remainder_numbers(kh, choice));
        tiskw(kh, PrintJob("r0faktzw", rows->schema(), rows));
        return true;
    }
    const MemoryRows pom = foreign_remainders(kh, choice);
    std::vector<Column> columns;
    for (const auto& [name, source] : export_columns) {
        // Each source name in export_columns must exist in the list's schema, as the index is used
        // without a check.
        const Column& from = pom.schema()->columns()[std::size_t(pom.schema()->index_of(QString(source)))];
        // Type and width come from the list, so values fit the renamed column unchanged.
        columns.push_back(Column(name, from.type, from.width, from.decimals));
    }
    MemoryRows pom1(Schema::make(columns));
    pom.scan([&](const Row& row) {
        Row line = pom1.blank();
        for (const auto& [name, source] : export_columns)
            line.set_value(QString::fromUtf8(name), row.value(QString(source)));
        pom1.append(line);
    });
    return copytoxls(kh, pom1, file, XlsStyle::Plain);
}

}
