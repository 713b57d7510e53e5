/*
 * Sets up the folder of a new accounting unit from the template firm and enters the unit in FIRMY.
 * fill_folder walks the inherited tables: read_rows loads each one into memory, make_own adapts
 * its rows, and create_table writes them to the unit's folder. A structure repair of the folder
 * follows and decides whether the filling succeeded. The order of the tables matters, since
 * create_unit takes a folder with DOD.DBF for a finished firm and does not fill it again.
 */
#include "frame/new_unit.h"

#include "dictionary/anucty.h"
#include "dictionary/dandok.h"
#include "dictionary/dod.h"
#include "dictionary/dodf.h"
#include "dictionary/dodn.h"
#include "dictionary/drudokl.h"
#include "dictionary/drufakt.h"
#include "dictionary/firmy.h"
#include "dictionary/pokl.h"
#include "dictionary/soubory.h"
#include "dictionary/syucty.h"
#include "dictionary/uctyb.h"
#include "frame/kh.h"
#include "frame/structure_repair.h"
#include "platform/xbase/memory_rows.h"

namespace vorn {
namespace {

// Periods are YYYYMM numbers, so a step of 100 moves one year and keeps the month.
constexpr int one_year = 100;
constexpr int days_until_due = 10;
constexpr int template_digits = 2;
constexpr int widened_digits = 3;

/// A table that a new unit takes over from the template firm, in the order of its first tag.
struct Inherited {
    // Refers to the declaration itself, not a copy; make_own recognizes DOD and DODF by its
    // address.
    const TableDeclaration& table;
    // Fields that hold the template's own data, such as numbers and balances, and are emptied for
    // the new unit.
    std::vector<AnyField> cleared = {};
    // Account numbers that get one more digit when the unit widens its analytic accounts.
    std::vector<Field<int>> accounts = {};
};

/// DOD comes last: it is what makes a folder a unit.
std::vector<Inherited> inherited_tables() {
    std::vector<Inherited> tables{{DODF::table},   {DODN::table},
                                  {SYUCTY::table}, {ANUCTY::table, {}, {ANUCTY::AUCET}},
                                  {DANDOK::table}, {DRUDOKL::table, {DRUDOKL::CISLO}}};
    {
        using namespace POKL;
        tables.push_back({table,
                          {CISPOP, CISPOV, ZUSTPO, ZUSTMPO},
                          {UCTPO, UD1POP, UD1POV, UD2POP, UD2POV, PREPOP, PREPOV, STAPOP, STAPOV}});
    }
    {
        using namespace UCTYB;
        tables.push_back({table,
                          {UCETB1, UCETB2, UCETB3, KODB, CISUC, ZUSTUC, ZUSTMUC},
                          {UCTUC, UD1PLP, UD1PLV, UD2PLP, UD2PLV, PREPLP, PREPLV, STAUCM, STAUCD}});
    }
    {
        using namespace DRUFAKT;
        tables.push_back(
            {table, {CISFA}, {UCTFA, PREFA, UD1FA, UD2FA, UD1FAP, UD2FAP, PRE1FA, ZBY1FA, PRE2FA, ZBY2FA}});
    }
    using namespace DOD;
    tables.push_back(
        {table,
         {DNA2,  DDIC,  DOR1,   DOR2,    DICO,    DUCT,    DUCT1,   DUCT2, DUCT3,  DUCT4,  DBAN,   DBAN1, DBAN2,
          DBAN3, DBAN4, DSWIFT, DSWIFT1, DSWIFT2, DSWIFT3, DSWIFT4, DIBAN, DIBAN1, DIBAN2, DIBAN3, DIBAN4},
         {DUCZ, DEXPP, DUZAPOC, UCT_FAS, UCETKR_N, UCETKR_V, AHO_UCT, AHOS_UCT, PLATBY_ZP, PLATBY_ZV}});
    return tables;
}

void set_up_dod(Row& dod, const NewUnit& unit) {
    using namespace DOD;
    // DNA1 takes no more than the width of FIRMY's JEDNOTKA, so a long name is cut here.
    dod.set(DNA1, unit.name.left(FIRMY::JEDNOTKA.width));
    dod.set(DOBDU1, unit.first_period).set(DOBDU2, unit.last_period);
    // The previous accounting year: 202401 to 202412 gives 202301 to 202312.
    dod.set(DOBDS1, unit.first_period - one_year).set(DOBDS2, unit.last_period - one_year);
    for (const auto& current : {DOBDP, DOBDP_POR, DOBDB, DOBDB_POR, DOBDO, DOBDD, DOBDU, DOBD})
        dod.set(current, unit.current_period);
    // The closed periods lie one below the current one. A unit that starts in 202401 gets 202400,
    // month 00, which is the opening balance.
    for (const auto& closed : {DOBDZP, DOBDZB, DOBDZO, DOBDZD})
        dod.set(closed, unit.current_period - 1);
    // A default Firm supplies the usual values of DSD1 to DSD6.
    const Firm usual;
    dod.set(DSD1, usual.cfsd1).set(DSD2, usual.cfsd2).set(DSD3, usual.cfsd3);
    dod.set(DSD4, usual.cfsd4).set(DSD5, usual.cfsd5).set(DSD6, usual.cfsd6);
    dod.set(DPLFA, "N").set(DSAFM, true).set(DIAFM, true).set(KONV_NA9, true).set(VER_STRU, verze_struktur);
    if (unit.three_analytic_digits)
        dod.set(DPAU, widened_digits);
}

void set_up_dodf(Row& dodf) {
    using namespace DODF;
    dodf.set(DSPL, days_until_due).set(DDRF, "OF").set(DDRP, "OF").set(DDDF, "B6").set(DDDP, "B0");
}

// Clearing comes first and the set-up last, so that what set_up_dod and set_up_dodf write is what
// remains.
void make_own(Row& row, const Inherited& inherited, const NewUnit& unit) {
    for (const AnyField& field : inherited.cleared)
        row.set_value(field, {});
    if (unit.three_analytic_digits)
        for (const auto& account : inherited.accounts)
            row.set(account, row[account] * 10);
    if (&inherited.table == &DOD::table)
        set_up_dod(row, unit);
    if (&inherited.table == &DODF::table)
        set_up_dodf(row);
}

/// The rows in the declared layout; nothing when the table is missing or does not open.
std::optional<std::vector<Row>> read_rows(Kh& kh, const TableDeclaration& declaration, const QString& folder) {
    const QString path = Paths::join_path(folder, declaration.file);
    if (!kh.paths().file_exists(path + ".DBF")) {
        kh.notice("NOVÁ FIRMA - Nenašel jsem soubor " + path);
        return std::nullopt;
    }
    // One alias serves every table in turn, so it has to be closed before the next call. Closing
    // it also frees the file before create_table writes, as the rows may come from that very file.
    const QString alias = "VZOR";
    const Table* source = kh.use(alias, path, {.read_only = true});
    if (!source) {
        kh.notice("NOVÁ FIRMA - Neotevřel jsem soubor " + path);
        return std::nullopt;
    }
    const SchemaPointer declared = Schema::make(declaration.columns);
    std::vector<Row> rows;
    // Copies each row into the declared columns, so the rows no longer depend on the layout of the
    // source, which may be older.
    source->scan([&](const Row& row) { rows.push_back(Row(declared).copy_from(row)); });
    kh.session().close(alias);
    // The sorted order becomes the order of the rows in the new file; a table without tags keeps
    // the order of its source.
    if (!declaration.tags.empty())
        sort_rows(rows, {declaration.tags.front()});
    return rows;
}

bool fill_folder(Kh& kh, NewUnit unit) {
    // Widening is kept only if the template's DOD says it has two analytic digits. A template that
    // has three already, or no readable DOD, turns it off in this local copy of the unit, so no
    // account is multiplied.
    if (unit.three_analytic_digits) {
        const auto dod = read_rows(kh, DOD::table, kh.folders().ccfdef);
        unit.three_analytic_digits = dod && !dod->empty() && dod->front()[DOD::DPAU] == template_digits;
    }
    for (const Inherited& inherited : inherited_tables()) {
        // A table that lies in the folder already keeps its rows.
        const QString target = kh.paths().resolve(unit.folder, QString(inherited.table.file) + ".DBF");
        auto rows = read_rows(kh, inherited.table, kh.paths().file_exists(target) ? unit.folder : kh.folders().ccfdef);
        // A table that could not be read has been told in a notice; the others are still filled.
        if (!rows)
            continue;
        if (unit.three_analytic_digits && !inherited.accounts.empty())
            kh.notice(QString("Nastavuji účty ") + inherited.table.alias);
        for (Row& row : *rows)
            make_own(row, inherited, unit);
        // Written even without rows, so an empty table of the template is still created in the
        // folder.
        create_table(target, MemoryRows(Schema::make(inherited.table.columns), *rows));
    }
    return repair_firm(kh, unit.folder, RepairPass::Structures).isEmpty();
}

}

// For 2024 the year runs from 202401 to 202412 and the current period is 202401. Accounts are not
// widened unless the caller sets that afterwards.
NewUnit NewUnit::for_year(int year, QString name, QString folder) {
    return {std::move(name), std::move(folder), year * one_year + 1, year * one_year + 12, year * one_year + 1};
}

bool create_unit(Kh& kh, const NewUnit& unit) {
    const bool holds_firm = kh.paths().file_exists(Paths::join_path(unit.folder, "DOD.DBF"));
    if (!holds_firm && !fill_folder(kh, unit))
        return false;
    // Fetched only after the filling, which closes all tables; a reference taken earlier would not
    // survive it.
    Table& units = kh.table(FIRMY::table);
    units.append(units.blank().set(FIRMY::JEDNOTKA, unit.name).set(FIRMY::CIS, unit.folder));
    return true;
}

}
