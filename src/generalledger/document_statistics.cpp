/*
 * Counts documents and posting lines per book over a range of periods. The counts meet in one map
 * keyed by type and book: document tables supply numbers and document counts, the journal supplies
 * line counts, and KNIHA supplies both for other documents. The keys made from a document and from
 * its journal line must therefore agree, or one book would split into two rows. rows() then adds
 * names and turns the map into a table, which tiskni prints or exports.
 */
#include "generalledger/document_statistics.h"

#include "dictionary/dod.h"
#include "dictionary/drufakt.h"
#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "dictionary/kniha.h"
#include "dictionary/platby.h"
#include "dictionary/pokl.h"
#include "dictionary/pokladna.h"
#include "dictionary/uctyb.h"
#include "frame/copytoxls.h"
#include "frame/kh.h"
#include "frame/tiskw.h"

#include <map>

namespace vorn {
namespace {

// Divides a bank item's number down to its statement number: 57012 gives 57.
constexpr int statement_items = 1000;

// Running totals of one book: pocet counts documents, pocetu posting lines. Zero in cod or cdo
// means that no number has been taken yet.
struct Count {
    QString nazev;
    qint64 cod = 0;
    qint64 cdo = 0;
    int pocet = 0;
    int pocetu = 0;

    // Numbers may come in any order: 7, 3 and 9 leave cod 3, cdo 9 and pocet 3.
    void take(qint64 number) {
        if (cod == 0 || cod > number)
            cod = number;
        if (cdo == 0 || cdo < number)
            cdo = number;
        ++pocet;
    }
};

using Counts = std::map<std::pair<QString, QString>, Count>;

/// The documents of one table in the range, counted per book.
void count_documents(Counts& counts, const Table& documents, const AnyField& period, const NumberRange& periods,
                     const std::function<std::pair<QString, QString>(const Row&)>& book,
                     const std::function<qint64(const Row&)>& number) {
    documents.scan([&](const Row& row) {
        if (periods.contains(row.value(period).to_int()))
            counts[book(row)].take(number(row));
    });
}

QString book_of(const Table& table, const AnyField& identity, const QString& id, const AnyField& code) {
    const auto found = table.find(identity, id);
    return found ? found->value(code).to_text() : QString("??");
}

/// The book of a journal line: its document's, or for a write-off or offset the invoice's that it settles.
std::pair<QString, QString> journal_book(Kh& kh, const Row& line) {
    using namespace HLAKNIF;
    // Cash and bank types are mapped to "AP" and "AB", the keys their documents are counted under.
    // The line's own type is tested before STYP, so a cash payment of an invoice counts for the
    // cash desk; STYP and SID decide only for lines that are not cash, bank or invoice postings.
    const QString type = line[DTYP];
    if (type.startsWith('P'))
        return {"AP", book_of(kh.table(POKLADNA::table), POKLADNA::ID, line[DID], POKLADNA::OZNPO)};
    if (type.startsWith('B'))
        return {"AB", book_of(kh.table(PLATBY::table), PLATBY::ID, line[DID], PLATBY::BANPL)};
    if (type.startsWith('F'))
        return {type, book_of(kh.table(FAKTURY::table), FAKTURY::ID, line[DID], FAKTURY::DRUFA)};
    if (line[STYP].startsWith('F'))
        return {line[STYP], book_of(kh.table(FAKTURY::table), FAKTURY::ID, line[SID], FAKTURY::DRUFA)};
    return {type, "??"};
}

}

QString ntyp(const QString& type) {
    static const std::map<QString, QString> names{{"AP", "Pokladny"},
                                                  {"AB", "Bankovní účty"},
                                                  {"FD", "Dodavatelské faktury"},
                                                  {"FO", "Odběratelské faktury"},
                                                  {"ID", "Interní doklady"}};
    const auto found = names.find(type);
    return found == names.end() ? "???" : found->second;
}

DocumentStatistics DocumentStatistics::proposed(Kh& kh) {
    const int obdobi = kh.dod()[DOD::DOBD];
    return {.periods = {obdobi, obdobi}};
}

MemoryRows DocumentStatistics::rows(Kh& kh) const {
    const auto waiting = kh.prompts().progress(kh.tx("Moment prosím ..."));
    // Keeps document and line counts consistent with each other, as they come from separate scans.
    const ConsistentRead moment(kh.session());
    Counts counts;
    count_documents(
        counts, kh.table(POKLADNA::table), POKLADNA::OBDPO, periods,
        [](const Row& row) { return std::pair<QString, QString>("AP", row[POKLADNA::OZNPO]); },
        [](const Row& row) { return row[POKLADNA::CVUPO]; });
    count_documents(
        counts, kh.table(PLATBY::table), PLATBY::OBDPL, periods,
        [](const Row& row) { return std::pair<QString, QString>("AB", row[PLATBY::BANPL]); },
        [](const Row& row) { return qint64(row[PLATBY::CVUPL] / statement_items); });
    // The key is "F" joined with SMEFA, which has to match the "FD" or "FO" that journal lines
    // carry as their type.
    count_documents(
        counts, kh.table(FAKTURY::table), FAKTURY::OBDFA, periods,
        [](const Row& row) { return std::pair<QString, QString>('F' + row[FAKTURY::SMEFA], row[FAKTURY::DRUFA]); },
        [](const Row& row) { return qint64(row[FAKTURY::SBOFA]); });

    kh.table(HLAKNIF::table).scan([&](const Row& line) {
        // Indexing creates a missing entry, so a book with lines but no document in the range
        // still gets a row, with zero numbers and zero documents.
        if (periods.contains(line[HLAKNIF::OBDOBI]))
            ++counts[journal_book(kh, line)].pocetu;
    });

    // Other documents: each (kind, number) is one document, however many lines it has.
    std::map<std::pair<QString, qint64>, int> others;
    kh.table(KNIHA::table).scan([&](const Row& line) {
        if (periods.contains(line[KNIHA::OBDOBI]))
            ++others[{line[KNIHA::DDRUH], line[KNIHA::DOKLAD]}];
    });
    for (const auto& [document, lines] : others) {
        // A document of three lines adds 1 to pocet and 3 to pocetu.
        Count& count = counts[{"ID", document.first}];
        count.take(document.second);
        count.pocetu += lines;
    }

    const auto name = [&](const TableDeclaration& units, const AnyField& code, const AnyField& named,
                          const QString& unit) {
        const auto found = kh.table(units).find(code, unit);
        return found ? found->value(named).to_text() : QString();
    };
    MemoryRows result(XSTAT::columns);
    // The map's order puts the rows in order of type, then book. Types without a table of names,
    // such as "ID", keep an empty NAZEV.
    for (const auto& [book, count] : counts) {
        const auto& [type, unit] = book;
        QString nazev;
        if (type == "AP")
            nazev = name(POKL::table, POKL::DRUPO, POKL::NAZPO, unit);
        else if (type == "AB")
            nazev = name(UCTYB::table, UCTYB::DRUUC, UCTYB::NAZUC, unit);
        else if (type == "FD" || type == "FO")
            nazev = name(DRUFAKT::table, DRUFAKT::DRUFA, DRUFAKT::NAZFA, unit);
        using namespace XSTAT;
        Row row = result.blank();
        row.set(TYP, type).set(NAZ_TYPU, ntyp(type)).set(DRUH, unit).set(NAZEV, nazev);
        row.set(COD, count.cod).set(CDO, count.cdo).set(POCET, count.pocet).set(POCETU, count.pocetu);
        result.append(row);
    }
    return result;
}

bool DocumentStatistics::tiskni(Kh& kh, const QString& file) const {
    const MemoryRows statistics = rows(kh);
    if (!file.isEmpty())
        return copytoxls(kh, statistics, file, XlsStyle::Plain);
    tiskw(kh, PrintJob("r0stat", statistics).value("qobd1", periods.from).value("qobd2", periods.to));
    return true;
}

}
