#include "admin/parent_unit.h"

#include "dictionary/anucty.h"
#include "dictionary/hlaknif.h"
#include "dictionary/idoklady.h"
#include "dictionary/kniha.h"
#include "documents/numbering.h"
#include "frame/kh.h"
#include "platform/base/picture.h"
#include "platform/xbase/table.h"

#include <map>

namespace vorn {
namespace {

constexpr const char* kind = "OD";

QString note_of(int centre) {
    return "Středisko: " + QString::number(centre).rightJustified(3);
}

/// The header of an earlier import of the period and centre: of kind "OD", with the import's note, and with no line
/// of another period, centre or text, so that a document of another origin is never taken for it.
std::optional<Row> earlier_import(Kh& kh, int period, int centre) {
    const QString note = note_of(centre);
    Table& lines = kh.table(KNIHA::table);
    for (const Row& header : kh.table(IDOKLADY::table).rows([&](const Row& row) {
             return row[IDOKLADY::DRUH] == kind && row[IDOKLADY::OBDOBI] == period && row[IDOKLADY::POZN] == note;
         })) {
        const bool only_its_own = !lines.first([&](const Row& line) {
            return line[KNIHA::DID] == header[IDOKLADY::ID] &&
                   (line[KNIHA::OBDOBI] != period || line[KNIHA::STR] != centre || line[KNIHA::POZN] != note);
        });
        if (only_its_own)
            return header;
    }
    return std::nullopt;
}

bool is_whole_number(const Row& row, const char* field) {
    const int column = row.schema()->index_of(QString(field));
    return column >= 0 && row.schema()->columns()[column].type == FieldType::Number;
}

}

QString turnover_file_name(int centre, int period) {
    return "ns" + QString::number(centre) + "_" + QString::number(period) + ".dbf";
}

std::optional<QString> write_turnovers(Kh& kh, int period, int centre, const QString& folder) {
    if (centre == 0)
        return kh.refuse("Zadejte středisko pro export."), std::nullopt;
    std::map<int, int> parents;
    kh.table(ANUCTY::table).scan([&](const Row& account) {
        if (account[ANUCTY::AUCETN] != 0)
            parents[account[ANUCTY::AUCET]] = account[ANUCTY::AUCETN];
    });
    std::map<int, std::pair<Decimal, Decimal>> sums;
    const auto add = [&](int account, const Decimal& debit, const Decimal& credit) {
        const auto parent = parents.find(account);
        auto& [debits, credits] = sums[parent == parents.end() ? account : parent->second];
        debits += debit;
        credits += credit;
    };
    kh.table(KNIHA::table).scan([&](const Row& line) {
        if (line[KNIHA::OBDOBI] == period)
            add(line[KNIHA::UCET], line[KNIHA::MD], line[KNIHA::DAL]);
    });
    kh.table(HLAKNIF::table).scan([&](const Row& line) {
        if (line[HLAKNIF::OBDOBI] == period && !line[HLAKNIF::EXPORT])
            add(line[HLAKNIF::UCET], line[HLAKNIF::MD], line[HLAKNIF::DAL]);
    });
    MemoryRows rows(NS_IMP::columns);
    for (const auto& [account, amounts] : sums)
        rows.append(rows.blank()
                        .set(NS_IMP::OBDOBI, period)
                        .set(NS_IMP::UCET, account)
                        .set(NS_IMP::STR, centre)
                        .set(NS_IMP::MD, amounts.first)
                        .set(NS_IMP::DAL, amounts.second));
    const QString path = kh.paths().resolve(folder, turnover_file_name(centre, period));
    create_table(path, rows, TableFormat::Plain);
    return path;
}

std::optional<MemoryRows> read_turnovers(Kh& kh, const QString& path) {
    if (!kh.paths().file_exists(path))
        return kh.refuse("Nenašel jsem importní soubor."), std::nullopt;
    Table* file = kh.use("NS_IMP", path);
    if (!file)
        return std::nullopt;
    const std::vector<Row> rows = file->rows();
    kh.session().close("NS_IMP");
    const Row shape = rows.empty() ? file->blank() : rows.front();
    if (!std::ranges::all_of(std::initializer_list{"OBDOBI", "UCET", "STR", "MD", "DAL"},
                             [&](const char* field) { return is_whole_number(shape, field); }))
        return kh.refuse("Importní soubor má nesprávnou strukturu."), std::nullopt;
    // An empty file would store an empty document of no period.
    if (rows.empty())
        return kh.refuse("Nenašel jsem importní soubor."), std::nullopt;
    MemoryRows turnovers(NS_IMP::columns);
    for (const Row& row : rows) {
        if (row.value("OBDOBI") != rows.front().value("OBDOBI") || row.value("STR") != rows.front().value("STR"))
            return kh.refuse("Zvolený soubor obsahuje data za více středisek nebo období."), std::nullopt;
        turnovers.append(turnovers.blank().copy_from(row));
    }
    return turnovers;
}

int store_turnovers(Kh& kh, const MemoryRows& turnovers) {
    const Row first = *turnovers.first();
    const int period = first[NS_IMP::OBDOBI];
    const int centre = first[NS_IMP::STR];
    const bool opening = period % 100 == 0;
    const QString note = note_of(centre);
    Table& headers = kh.table(IDOKLADY::table);
    Table& lines = kh.table(KNIHA::table);

    Transaction transaction(kh.session());
    std::optional<Row> header = earlier_import(kh, period, centre);
    const int number = header ? int((*header)[IDOKLADY::DOKLAD]) : nasl_idoklad(kh, kind);
    if (header)
        for (const Row& line : lines.rows([&](const Row& row) { return row[KNIHA::DID] == (*header)[IDOKLADY::ID]; }))
            lines.remove(line);
    else
        advance_counter(kh, kind, number);
    Row stored = header.value_or(headers.blank());
    const QString id = kh.new_id(IdKind::OtherDocument, headers);
    Decimal turnover;
    int count = 0;
    turnovers.scan([&](const Row& row) {
        // The other writers of the ledger leave out lines without amounts too.
        if (row[NS_IMP::MD] == 0 && row[NS_IMP::DAL] == 0)
            return;
        turnover += row[NS_IMP::MD];
        ++count;
        lines.append(lines.blank()
                         .set(KNIHA::ZUST, opening)
                         .set(KNIHA::DDRUH, kind)
                         .set(KNIHA::DID, id)
                         .set(KNIHA::DOKLAD, qint64(number))
                         .set(KNIHA::OBDOBI, period)
                         .set(KNIHA::UCET, row[NS_IMP::UCET])
                         .set(KNIHA::STR, row[NS_IMP::STR])
                         .set(KNIHA::MD, row[NS_IMP::MD])
                         .set(KNIHA::DAL, row[NS_IMP::DAL])
                         .set(KNIHA::POZN, note));
    });
    stored.set(IDOKLADY::DOKLAD, qint64(number))
        .set(IDOKLADY::OBDOBI, period)
        .set(IDOKLADY::POZN, note)
        .set(IDOKLADY::ID, id)
        .set(IDOKLADY::DRUH, kind)
        .set(IDOKLADY::OBRAT, turnover)
        .set(IDOKLADY::POC, count);
    if (opening)
        stored.set(IDOKLADY::ZUST, true);
    if (stored.number() == 0)
        headers.append(stored);
    else
        headers.update(stored);
    transaction.commit();
    kh.inform("Data za období " + format(period, "9999/99") + " a středisko " +
              QString::number(centre).rightJustified(3) +
              "\nbudou uložena jako doklad číslo: " + QString::number(number).rightJustified(10) + ".");
    return number;
}

}
