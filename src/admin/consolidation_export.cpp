/*
 * Exports the unit's journal and ledger to one table for a consolidation program, with three code
 * lists beside it. The export opens its eight source tables, turns both books into a common list
 * of Line values, sorts it by period, and writes it line by line or summed. The code lists and
 * movements are read into memory before the first table is created. The chosen target and form are
 * kept in a settings file in the data folder, and a target inside that folder is refused both when
 * asked for and at export.
 */
#include "admin/consolidation_export.h"

#include "dictionary/anucty.h"
#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "dictionary/kniha.h"
#include "dictionary/platby.h"
#include "dictionary/pokladna.h"
#include "dictionary/str.h"
#include "dictionary/syucty.h"
#include "frame/kh.h"
#include "platform/base/picture.h"
#include "platform/base/saved_variables.h"
#include "platform/base/text.h"
#include "platform/xbase/memory_rows.h"

namespace vorn {
namespace {

/// The general-ledger lines follow the journal's in each period.
constexpr qint64 ledger_order = 10'000'000;

namespace target {
constexpr auto obdobi = fields::number("OBDOBI", 6);
constexpr auto popis = fields::text("POPIS", 20);
constexpr auto doklad = fields::text("DOKLAD", 20);
constexpr auto ucet = fields::number("UCET", 8);
constexpr auto str = fields::number("STR", 3);
constexpr auto md = fields::decimal("MD", 14, 2);
constexpr auto dal = fields::decimal("DAL", 14, 2);
// The sums use the same column names as the single lines but are two places wider, so that totals
// of many lines fit.
constexpr auto md_sum = fields::decimal("MD", 16, 2);
constexpr auto dal_sum = fields::decimal("DAL", 16, 2);
constexpr auto pozn = fields::text("POZN", 30);
constexpr AnyField lines[] = {obdobi, popis, doklad, ucet, str, md, dal, pozn};
constexpr AnyField sums[] = {obdobi, ucet, str, md_sum, dal_sum};
}

struct Line {
    int obdobi = 0;
    // Position within the period: the record number for journal lines, the same plus ledger_order
    // for ledger lines.
    qint64 order = 0;
    QString popis;
    QString doklad;
    int ucet = 0;
    int str = 0;
    Decimal md;
    Decimal dal;
    QString pozn;
};

/// The open tables that the export reads.
struct Sources {
    Table* kniha;
    Table* journal;
    Table* cash;
    Table* bank;
    Table* invoices;
    Table* centres;
    Table* analytic;
    Table* synthetic;
};

QString invoice_reference(const Sources& sources, const QString& id) {
    const auto invoice = sources.invoices->find(FAKTURY::ID, id);
    // An invoice that is not found gives an empty reference, and the line is exported all the
    // same.
    return invoice ? (*invoice)[FAKTURY::DRUFA] + "-" + QString::number((*invoice)[FAKTURY::SBOFA]) : QString();
}

/// The kind and the reference of a journal line: by its source document, else by the invoice that it settles.
std::pair<QString, QString> described(const Sources& sources, const Row& line) {
    // The source document goes before the counter document, so a bank line that settles an invoice
    // is described as "Banka". A missing document leaves the kind and empties only the reference.
    const QString source = line[HLAKNIF::DTYP];
    const QString counter = line[HLAKNIF::STYP];
    const QString id = line[HLAKNIF::DID];
    if (source.startsWith(u'P')) {
        const auto document = sources.cash->find(POKLADNA::ID, id);
        return {"Pokladna", document
                                ? (*document)[POKLADNA::OZNPO] + "-" + QString::number((*document)[POKLADNA::CVUPO])
                                : QString()};
    }
    if (source.startsWith(u'B')) {
        const auto item = sources.bank->find(PLATBY::ID, id);
        // The number is shown through a picture with a slash, three digits on either side.
        return {"Banka", item ? (*item)[PLATBY::BANPL] + "-" + format((*item)[PLATBY::CVUPL], "999/999") : QString()};
    }
    if (source == "FO" || source == "FD")
        return {source == "FO" ? "Odb.faktura" : "Dod.faktura", invoice_reference(sources, id)};
    if (counter == "FO" || counter == "FD")
        return {counter == "FO" ? "Odb.faktura" : "Dod.faktura", invoice_reference(sources, line[HLAKNIF::SID])};
    // Neither source nor counter is known: both texts stay empty, but the amounts still go out.
    return {};
}

std::vector<Line> exported_lines(const Sources& sources) {
    std::vector<Line> lines;
    for (const Row& row : sources.journal->rows()) {
        const auto [popis, doklad] = described(sources, row);
        lines.push_back({row[HLAKNIF::OBDOBI], row.number(), popis, doklad, row[HLAKNIF::UCET], row[HLAKNIF::STR],
                         row[HLAKNIF::MD], row[HLAKNIF::DAL], row[HLAKNIF::POZN]});
    }
    for (const Row& row : sources.kniha->rows()) {
        const qint64 number = row[KNIHA::DOKLAD];
        // A document number of 0 marks an opening balance; other numbers are internal documents.
        lines.push_back({row[KNIHA::OBDOBI], ledger_order + row.number(), number == 0 ? "Poč.stav" : "Int.doklad",
                         row[KNIHA::DDRUH] + "-" + QString::number(number), row[KNIHA::UCET], row[KNIHA::STR],
                         row[KNIHA::MD], row[KNIHA::DAL], row[KNIHA::POZN]});
    }
    // In one period, journal record 7 has order 7 and ledger record 3 has 10,000,003, so the
    // journal comes first. This holds as long as journal record numbers stay below ledger_order.
    std::ranges::stable_sort(lines, {}, [](const Line& line) { return std::pair(line.obdobi, line.order); });
    return lines;
}

MemoryRows each_line(const std::vector<Line>& lines) {
    using namespace target;
    MemoryRows rows(target::lines);
    for (const Line& line : lines)
        rows.append(rows.blank()
                        .set(obdobi, line.obdobi)
                        .set(popis, line.popis)
                        .set(doklad, line.doklad)
                        .set(ucet, line.ucet)
                        .set(str, line.str)
                        .set(md, line.md)
                        .set(dal, line.dal)
                        .set(pozn, line.pozn));
    return rows;
}

MemoryRows summed(const std::vector<Line>& lines) {
    using namespace target;
    // The map keeps its keys sorted, so the rows come out by period, account and centre without
    // another sort.
    std::map<std::tuple<int, int, int>, std::pair<Decimal, Decimal>> sums;
    for (const Line& line : lines) {
        // A new key starts with both sums at zero. Lines of 100 debit and 40 credit with the same
        // period, account and centre give one row with 100 and 40; the sides are not set off
        // against each other.
        auto& [debit, credit] = sums[{line.obdobi, line.ucet, line.str}];
        debit += line.md;
        credit += line.dal;
    }
    MemoryRows rows(target::sums);
    for (const auto& [key, sides] : sums)
        rows.append(rows.blank()
                        .set(obdobi, std::get<0>(key))
                        .set(ucet, std::get<1>(key))
                        .set(str, std::get<2>(key))
                        .set(md_sum, sides.first)
                        .set(dal_sum, sides.second));
    return rows;
}

/// A code list of numbers and names, in the stored order of its source.
MemoryRows code_list(const Table& source, const AnyField& code, const Field<QString>& name, int code_width,
                     const char* code_name) {
    // The caller gives the column's name and width, since the lists differ: 3 digits for synthetic
    // accounts, 8 for analytic ones and centres.
    const auto number = fields::number(code_name, code_width);
    const auto title = fields::text("NAZEV", 30);
    const AnyField columns[] = {number, title};
    MemoryRows rows(columns);
    for (const Row& row : source.rows())
        rows.append(rows.blank().set_value(number, row.value(code)).set(title, row[name]));
    return rows;
}

QString settings_path(const Kh& kh) {
    return kh.paths().resolve(kh.folders().cesta_data, ConsolidationSettings::file_name);
}

}

ConsolidationSettings ConsolidationSettings::load(const Kh& kh) {
    ConsolidationSettings settings;
    if (const auto saved = SavedVariables::load(settings_path(kh))) {
        settings.exs_soubor = saved->get("EXS_SOUBOR").to_text().trimmed();
        // Only a stored 2 means sums; a missing or unknown value falls back to single lines.
        settings.exs_zpusob = saved->get("EXS_ZPUSOB").to_int() == 2 ? Form::Sums : Form::Lines;
    }
    return settings;
}

void ConsolidationSettings::save(const Kh& kh) const {
    SavedVariables()
        .set("EXS_SOUBOR", exs_soubor)
        .set("EXS_ZPUSOB", int(exs_zpusob))
        .set("EXS_AUTO", false)
        .save(settings_path(kh));
}

bool is_allowed_target(const Kh& kh, const QString& path) {
    // Both paths are resolved and put in upper case before comparing, so a relative path or
    // different letter case is still recognised as lying in the data folder.
    const QString data = kh.paths().resolve(kh.folders().cesta_data).toUpper();
    return !kh.paths().resolve(path).toUpper().contains(data);
}

bool export_consolidation(Kh& kh, const ConsolidationSettings& settings) {
    // A target that the user never chose would land in the start folder, or in the unit's own tables.
    if (is_blank(settings.exs_soubor) || !is_allowed_target(kh, settings.exs_soubor))
        return kh.refuse("Nelze kopírovat do tohoto umístění.");
    kh.session().close_all();
    Sources sources{};
    // The two arrays are matched by position: the table at an index is opened from the declaration
    // at the same index. A new table must be added to both in the same place.
    Table** tables[] = {&sources.kniha,    &sources.journal, &sources.cash,     &sources.bank,
                        &sources.invoices, &sources.centres, &sources.analytic, &sources.synthetic};
    const TableDeclaration* declarations[] = {&KNIHA::table,   &HLAKNIF::table, &POKLADNA::table, &PLATBY::table,
                                              &FAKTURY::table, &STR::table,     &ANUCTY::table,   &SYUCTY::table};
    for (std::size_t index = 0; index < std::size(tables); ++index)
        if (!(*tables[index] = kh.use(*declarations[index])))
            return false;

    const MemoryRows synthetic = code_list(*sources.synthetic, SYUCTY::SUCET, SYUCTY::SNAZEV, 3, "UCET");
    const MemoryRows analytic = code_list(*sources.analytic, ANUCTY::AUCET, ANUCTY::ANAZEV, 8, "UCET");
    const MemoryRows centres = code_list(*sources.centres, STR::SCIS, STR::SNAZ, 8, "CISLO");
    const auto status = kh.prompts().progress("Probíhá kopírování pohybů.", 0);
    // The lines are complete in memory here, so either form below is made from the same sorted
    // list.
    const std::vector<Line> lines = exported_lines(sources);

    const QString target = kh.paths().resolve(settings.exs_soubor);
    create_table(target, settings.exs_zpusob == ConsolidationSettings::Form::Lines ? each_line(lines) : summed(lines),
                 TableFormat::Plain);
    // The code lists have fixed names and follow the target, so exports of two units to one folder
    // would share them.
    const QString folder = folder_of(target);
    create_table(folder + "SU.DBF", synthetic, TableFormat::Plain);
    create_table(folder + "AU.DBF", analytic, TableFormat::Plain);
    create_table(folder + "STR.DBF", centres, TableFormat::Plain);
    return true;
}

}
