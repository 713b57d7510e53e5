/*
 * Computes the profit and loss statement or the balance sheet of an organisation whose layout is
 * held in definition tables, and prints it or exports it to a spreadsheet. Ledger lines are summed
 * by account as debit minus credit, led through the account ranges to rows, converted to the
 * chosen units and only then added up level by level. A finishing step sets underlines and the
 * short form's numbers. One Computation serves one statement: it opens the previous year's ledger
 * first, and whether that reader is still held after the reading decides if the statement has a
 * previous column.
 */
#include "statements/nonprofit_statements.h"

#include "dictionary/dod.h"
#include "dictionary/hlaknif.h"
#include "dictionary/str.h"
#include "frame/copytoxls.h"
#include "frame/kh.h"
#include "frame/tiskw.h"
#include "generalledger/ledger_reader.h"
#include "platform/base/error.h"
#include "platform/base/picture.h"
#include "platform/xbase/projection.h"
#include "posting/account_classes.h"

#include <map>

namespace vorn {
namespace {

/// Revenues less costs of the range land here in the balance sheet.
constexpr int result_row = 3201;

using Choice = NonprofitChoice;

/// A row of a definition with what the computation reads of it.
struct Definition {
    QString ozn;
    bool tz = false;
    bool zkrac_tz = false;
    std::array<std::pair<int, bool>, 7> sums{}; ///< Row and whether it is subtracted, level by level.
};

// Works for both statements though it names the NEZISK_V fields, because NEZISK_R declares
// everything read here under the same names and types. The first of two rows with the same number
// is kept.
std::map<int, Definition> definitions_of(const std::vector<Row>& rows) {
    using namespace NEZISK_V;
    constexpr std::pair<Field<int>, Field<QString>> levels[] = {{S1, Z1}, {S2, Z2}, {S3, Z3}, {S4, Z4},
                                                                {S5, Z5}, {S6, Z6}, {S7, Z7}};
    std::map<int, Definition> found;
    for (const Row& row : rows) {
        Definition definition{row[OZN], row[TZ], row[ZKRAC_TZ]};
        // S3 = 120 with Z3 = "-" becomes sums[2] = {120, true}: on the third level the row is
        // subtracted from row 120. Target 0 means that the row goes nowhere on that level.
        for (int level = 0; level < 7; ++level)
            definition.sums[level] = {row[levels[level].first], row[levels[level].second] == "-"};
        found.emplace(row[RADEK], definition);
    }
    return found;
}

struct Mapping {
    int row = 0;
    bool credit = false; ///< "D": credit minus debit.
    // Row for a debit-type account with a credit balance; 0 means there is none.
    int alternative = 0;
};

/// The first range in stored order that holds the synthetic account.
std::optional<Mapping> mapping_of(const std::vector<Row>& ranges, int synthetic) {
    using namespace NEZISK_RU;
    // Both ends belong to a range. Where ranges overlap, a narrow exception has to be stored
    // before the wide range around it. The ranges of the profit and loss statement have no RADEK2,
    // hence the has_field test, which gives them alternative 0.
    for (const Row& range : ranges)
        if (range[UCET] <= synthetic && synthetic <= range[UCET2])
            return Mapping{range[RADEK], range[ZNAM] == "D", range.schema()->has_field(RADEK2) ? range[RADEK2] : 0};
    return std::nullopt;
}

// Thousands keep two decimals and whole thousands none: 1 234 500.00 becomes 1234.50 in the first,
// 1 235 000.00 becomes 1235 in the second. Crowns pass unchanged.
Decimal in_units(const Decimal& amount, Choice::Units units) {
    switch (units) {
    case Choice::Units::Thousands:
        return mul_div(amount, 1, 1000, 2);
    case Choice::Units::WholeThousands:
        return mul_div(amount, 1, 1000, 0);
    default:
        return amount;
    }
}

QString three_digits(int synthetic) {
    return QString::number(synthetic).rightJustified(3, '0');
}

/// The previous year's ledger, read from the folder the firm names. Nothing when it is not set.
std::optional<QString> previous_folder(Kh& kh) {
    QString folder = kh.dod()[DOD::DCKNIHAS].trimmed();
    if (folder.isEmpty())
        return std::nullopt;
    if (!folder.endsWith('\\') && !folder.endsWith('/'))
        folder += '\\';
    return folder;
}

/// The ranges of the previous year and the head of its column.
struct PreviousRange {
    int from = 0;
    int to = 0;
    QString heading;
};

/// `from` is already the previous year's; `to` is this year's end period.
PreviousRange previous_range(Kh& kh, const Choice& choice, int from, int to) {
    // EndOfYear takes the range stored in DOD and ignores `from` and `to`. Otherwise, as periods
    // are year times 100 plus month, subtracting 100 gives the same month a year earlier: 202406
    // becomes 202306. A range is returned even when no previous year is asked for.
    const Row dod = kh.dod();
    if (choice.minule == Choice::Previous::EndOfYear)
        return {dod[DOD::DOBDS1], dod[DOD::DOBDS2], kh.tx("V min.období")};
    const int end = to - 100;
    return {from, end, kh.tx("Ke konci obd.") + ' ' + format(Value(end), "9999/99")};
}

/// Sums the selected lines of one year, debit minus credit, by a key of the caller's.
using LineKey = std::function<std::optional<std::pair<int, int>>(const LedgerRow&)>;

std::map<std::pair<int, int>, Decimal> summed(const LedgerReader& ledger, const LedgerSelection& selection,
                                              const LineKey& key) {
    // A key exists once a line was accepted for it, even if its debits and credits cancel out. An
    // empty map therefore means that no line matched, and the callers use this to recognise a
    // previous year without data.
    std::map<std::pair<int, int>, Decimal> sums;
    ledger.scan(selection, [&](const LedgerRow& line) {
        if (const auto found = key(line))
            sums[*found] += line.md - line.dal;
    });
    return sums;
}

/// Adds each row on seven levels into its sum rows, walking the rows in ascending order at each level. A sum row
/// that the definition lacks is made.
void sum_levels(std::map<int, Row>& rows, const std::map<int, Definition>& definitions,
                const std::vector<Field<Decimal>>& amounts, const RowSet& shape, const Field<int>& number) {
    // The level is the outer loop because a sum made on one level may be added further on a later
    // one. Within a level, rows with higher numbers come later and pass on what was just added to
    // them: with 10 going to 20 and 20 to 30, row 30 receives both. A target below its source was
    // already visited and passes the addition on only at a later level.
    for (int level = 0; level < 7; ++level)
        for (auto& [radek, row] : rows) {
            const auto definition = definitions.find(radek);
            if (definition == definitions.end())
                continue;
            const auto [target, subtracts] = definition->second.sums[level];
            if (target == 0)
                continue;
            auto sum = rows.find(target);
            // Inserting during the loop is allowed, since std::map keeps its iterators and
            // references valid. A row made here has no definition, so it collects amounts but
            // passes nothing on.
            if (sum == rows.end())
                sum = rows.emplace(target, shape.blank().set(number, target)).first;
            for (const auto& amount : amounts)
                sum->second.add(amount, subtracts ? -row[amount] : row[amount]);
        }
}

/// Marks and underlines of the chosen form, then the short form's own numbering.
/// Both statements' rows have these fields of NZ_VYSL1 under the same names.
MemoryRows finished(std::map<int, Row>& rows, const std::map<int, Definition>& definitions, const Choice& choice,
                    const MemoryRows& shape) {
    namespace Fields = NZ_VYSL1;
    // TZ is set before the row's own mark is counted, so it holds only the underlined rows above:
    // marks yes, no, yes, no give 0, 1, 1, 2. The count runs over all defined rows, before the
    // short form drops some.
    int underlined = 0;
    for (auto& [radek, row] : rows) {
        const auto definition = definitions.find(radek);
        if (definition == definitions.end())
            continue;
        row.set(Fields::OZN, definition->second.ozn)
            .set(Fields::PTZ, choice.zkraceny ? definition->second.zkrac_tz : definition->second.tz)
            .set(Fields::TZ, underlined);
        underlined += row[Fields::PTZ];
    }
    MemoryRows result(shape.schema());
    int poradi = 0;
    for (auto& [radek, row] : rows) {
        if (choice.zkraceny) {
            if (!row[Fields::ZKRAC])
                continue;
            // The presence of NETISK is tested before it is read, as balance sheet rows lack the
            // field and are all numbered. A row with NETISK set does not advance the count, so the
            // sequence has no gap after it.
            if (!row.schema()->has_field(Fields::NETISK) || !row[Fields::NETISK])
                row.set(Fields::PORADI, ++poradi);
            // Row 3201 becomes 32. The map key keeps the full number, so the order of the rows is
            // not affected.
            row.set(Fields::RADEK, radek / 100);
        }
        result.append(row);
    }
    return result;
}

/// The row of each synthetic account, or nothing when the statement has none for it.
struct Placed {
    int row;
    bool credit;
};

std::optional<Placed> balance_sheet_row(const std::vector<Row>& ranges, int synthetic, const Decimal& balance) {
    // Costs and revenues skip the ranges and meet in the result row. Their balances are debit
    // minus credit, so negating them yields the profit: costs of 600 and revenues of -1000 give
    // -600 + 1000 = 400.
    if (is_result_class(synthetic_class(synthetic)))
        return Placed{result_row, true};
    const auto mapping = mapping_of(ranges, synthetic);
    if (!mapping)
        return std::nullopt;
    // A debit-type account that has gone into credit moves to its alternative row with the sign
    // turned: -500 shows there as 500. A zero balance stays in the main row.
    if (mapping->alternative != 0 && !mapping->credit && balance < 0)
        return Placed{mapping->alternative, true};
    return Placed{mapping->row, mapping->credit};
}

using Summed = std::map<std::pair<int, int>, Decimal>;

// Keeps references to the caller's objects, so it must not outlive them. previous_ is filled by
// open_previous() and emptied again when no line is found; vysled() and rozvaha() each copy that
// outcome into with_previous.
class Computation {
public:
    Computation(Kh& kh, const NonprofitDefinitions& definitions, const Choice& choice)
        : kh_(kh), definitions_(definitions), choice_(choice), cfksu_(kh.firm().cfksu) {}

    std::optional<NonprofitStatement> vysled();
    std::optional<NonprofitStatement> rozvaha();

private:
    /// The year's own sums; nothing, with the notice, when its ledger cannot be read.
    std::optional<Summed> read_current(const char* notice, const std::function<Summed()>& read) const {
        // The callers build the LedgerReader inside the callback, so a failure to open the ledger
        // is caught here as well as one while reading it.
        try {
            return read();
        } catch (const Error& error) {
            kh_.notice(notice);
            kh_.stop(error.message());
            return std::nullopt;
        }
    }
    /// Opens the previous year when it is asked for; false when the statement must end.
    bool open_previous();
    NonprofitStatement started(int from, int to) const;
    void add_to_rows(std::map<int, Row>& rows, const std::map<int, std::vector<Decimal>>& sums,
                     const std::vector<Field<Decimal>>& amounts) const;

    Kh& kh_;
    const NonprofitDefinitions& definitions_;
    const Choice& choice_;
    // Divisor that cuts off the analytic digits: with 100, account 54510 gives 545.
    int cfksu_;
    std::optional<LedgerReader> previous_;
};

// True also when no previous year is asked for or the firm names no folder; previous_ then stays
// empty and the statement goes on without the column. Only a folder that is set but cannot be
// opened ends the statement.
bool Computation::open_previous() {
    if (choice_.minule == Choice::Previous::None)
        return true;
    const auto folder = previous_folder(kh_);
    if (!folder)
        return true;
    try {
        previous_.emplace(kh_.session(), *folder);
    } catch (const Error& error) {
        kh_.stop(error.message());
        return false;
    }
    return true;
}

NonprofitStatement Computation::started(int from, int to) const {
    // The rows start with the profit and loss columns even for a balance sheet; the result of
    // finished() later replaces them together with their schema.
    NonprofitStatement statement{.rows = MemoryRows(NZ_VYSL1::columns)};
    statement.rozvaha = choice_.rozvaha;
    statement.zkraceny = choice_.zkraceny;
    statement.castky = choice_.castky;
    statement.qqobd1 = from;
    statement.qqobd2 = to;
    // End period 202402 gives 1 February 2024 and from it 29 February.
    statement.ke_dni = Date(to / 100, to % 100, 1).last_of_month();
    statement.sestaveno = choice_.sestaveno;
    return statement;
}

// `amounts` and each vector in `sums` run in parallel, so they must agree in order and length. A
// row that the definition lacks is reported and left out, and the others are still added.
void Computation::add_to_rows(std::map<int, Row>& rows, const std::map<int, std::vector<Decimal>>& sums,
                              const std::vector<Field<Decimal>>& amounts) const {
    for (const auto& [radek, values] : sums) {
        const auto row = rows.find(radek);
        if (row == rows.end()) {
            kh_.stop(QString("Řádek %1nebyl nalezen.").arg(radek));
            continue;
        }
        for (std::size_t i = 0; i < amounts.size(); ++i)
            row->second.add(amounts[i], values[i]);
    }
}

std::optional<NonprofitStatement> Computation::vysled() {
    using namespace NZ_VYSL1;
    NonprofitStatement statement = started(choice_.obdobi1, choice_.obdobi2);
    if (!open_previous())
        return std::nullopt;
    const PreviousRange previous = previous_range(kh_, choice_, choice_.obdobi1 - 100, choice_.obdobi2);
    statement.textobd = previous.heading;
    const std::vector<Row> definition_rows = kh_.table(definitions_.vysledovka).rows();
    const std::vector<Row> ranges = kh_.table(definitions_.vysledovka_ucty).rows();

    const auto by_account_and_centre = [](const LedgerRow& line) {
        return std::optional(std::pair{line.ucet, line.str});
    };
    // The centre is part of the key because it decides later whether an amount belongs to the main
    // or the secondary activity.
    const auto current = read_current("Nevytvořil jsem soubor POM1", [&] {
        return summed(LedgerReader(kh_), {.periods = {choice_.obdobi1, choice_.obdobi2}}, by_account_and_centre);
    });
    if (!current)
        return std::nullopt;
    std::map<std::pair<int, int>, Decimal> before;
    if (previous_) {
        const LedgerSelection previous_lines{
            .periods = {previous.from, previous.to}, .without_closing_document = true, .with_short_periods = true};
        before = summed(*previous_, previous_lines, by_account_and_centre);
        // An empty previous year does not end the statement. The reader has to be dropped before
        // with_previous is set, so that the layout and the export leave the column out.
        if (before.empty()) {
            kh_.notice("Nenašel jsem data minulého roku");
            previous_.reset();
        }
    }
    statement.with_previous = previous_.has_value();
    statement.qqsobd1 = previous.from;
    statement.qqsobd2 = previous.to;

    // Joins both years by key, the current amount first and the previous one second, so an account
    // or centre used in only one of the years is still carried through.
    std::map<std::pair<int, int>, std::pair<Decimal, Decimal>> groups;
    for (const auto& [key, amount] : *current)
        groups[key].first += amount;
    for (const auto& [key, amount] : before)
        groups[key].second += amount;

    Table& centres = kh_.table(STR::table);
    std::map<int, std::vector<Decimal>> sums; // main, secondary, previous
    for (const auto& [key, amounts] : groups) {
        const auto [account, centre] = key;
        const int synthetic = account / cfksu_;
        const auto mapping = mapping_of(ranges, synthetic);
        if (!mapping) {
            // Balance sheet accounts come from the ledger too and need no row here, so only a cost
            // or revenue account with an amount in either year is reported.
            const bool in_profit_and_loss = is_result_class(synthetic_class(synthetic));
            if (in_profit_and_loss && (!amounts.first.is_zero() || !amounts.second.is_zero()))
                kh_.inform("Účet " + three_digits(synthetic) + " nebyl v popisu výsledovky nalezen.");
            continue;
        }
        // A range may lead to row 0; its accounts are then left out without a message.
        if (mapping->row <= 0)
            continue;
        // A centre that is not found in STR counts as the main activity.
        const auto found = centres.find(STR::SCIS, centre);
        const bool secondary = found && (*found)[STR::VEDLEJSI];
        // Revenues arrive negative from debit minus credit: 1000 posted on the credit side is
        // -1000, and the factor -1 puts 1000 into a row marked "D".
        const Decimal sign = mapping->credit ? -1 : 1;
        auto& row = sums.try_emplace(mapping->row, std::vector<Decimal>(3, 0.00_d)).first->second;
        row[secondary ? 1 : 0] += sign * amounts.first;
        row[2] += sign * amounts.second;
    }

    MemoryRows shape(NZ_VYSL1::columns);
    std::map<int, Row> rows;
    for (const Row& definition : definition_rows) {
        Row row = shape.blank()
                      .set(RADEK, definition[NEZISK_V::RADEK])
                      .set(OZN, definition[NEZISK_V::OZN])
                      .set(NAZEV, definition[NEZISK_V::NAZEV])
                      .set(UCET, definition[NEZISK_V::UCET])
                      .set(PORADI, definition[NEZISK_V::OZN_RAD])
                      .set(ZKRAC, definition[NEZISK_V::ZKRAC])
                      .set(NETISK, definition[NEZISK_V::NETISK]);
        rows.emplace(row[RADEK], row);
    }
    add_to_rows(rows, sums, {HLAVNI, VEDLEJSI, MINULE});
    // Units are converted before the levels are summed, and CELKEM is taken from the converted
    // parts, so the shown rows add up to the shown totals. In whole thousands, 1400 and 1400 give
    // 1 + 1 = 2, not a conversion of 2800. Moving this after sum_levels() would break that.
    for (auto& [radek, row] : rows) {
        for (const auto& amount : {HLAVNI, VEDLEJSI, MINULE})
            row.set(amount, in_units(row[amount], choice_.castky));
        row.set(CELKEM, row[HLAVNI] + row[VEDLEJSI]);
    }
    sum_levels(rows, definitions_of(definition_rows), {HLAVNI, VEDLEJSI, CELKEM, MINULE}, shape, RADEK);
    statement.rows = finished(rows, definitions_of(definition_rows), choice_, shape);
    return statement;
}

std::optional<NonprofitStatement> Computation::rozvaha() {
    using namespace NZ_ROZV1;
    const Firm& firm = kh_.firm();
    // choice_.obdobi1 plays no part: a balance needs the opening balance and all movements of the
    // year up to the end period.
    NonprofitStatement statement = started(firm.urokp, choice_.obdobi2);
    if (!open_previous())
        return std::nullopt;
    const Row dod = kh_.dod();
    const PreviousRange previous = previous_range(kh_, choice_, dod[DOD::DOBDS1], choice_.obdobi2);
    // Month 00 of the year in which the previous range starts: 202301 / 100 * 100 = 202300.
    const int previous_opening = dod[DOD::DOBDS1] / 100 * 100;
    statement.textobd = previous.heading;
    const std::vector<Row> definition_rows = kh_.table(definitions_.rozvaha).rows();
    const std::vector<Row> ranges = kh_.table(definitions_.rozvaha_ucty).rows();

    // The opening period is read from the general ledger alone, which holds the opening balance.
    const auto synthetic = [this](int opening) {
        // `opening` is captured by value because the returned function is used after this call has
        // ended. The second half of the key is a constant 0, so all centres of a synthetic account
        // meet in one balance, whose sign balance_sheet_row() then judges.
        return [this, opening](const LedgerRow& line) -> std::optional<std::pair<int, int>> {
            if (line.in_journal && line.obdobi == opening)
                return std::nullopt;
            return std::pair{line.ucet / cfksu_, 0};
        };
    };
    const auto current = read_current("Nevytvořil jsem soubor POM1H", [&] {
        return summed(LedgerReader(kh_), {.periods = {firm.urok1, choice_.obdobi2}, .opening_period = firm.urokp},
                      synthetic(firm.urokp));
    });
    if (!current)
        return std::nullopt;
    std::map<std::pair<int, int>, Decimal> before;
    if (previous_) {
        const LedgerSelection previous_lines{.periods = {previous.from, previous.to},
                                             .opening_period = previous_opening,
                                             .without_closing_document = true,
                                             .with_short_periods = true};
        before = summed(*previous_, previous_lines, synthetic(previous_opening));
        if (before.empty()) {
            kh_.notice("Nenašel jsem data minulého roku");
            previous_.reset();
        }
    }
    statement.with_previous = previous_.has_value();
    statement.qqsobd1 = previous.from;
    statement.qqsobd2 = previous.to;

    std::map<int, std::vector<Decimal>> sums; // current, previous
    // Each year is placed by its own sign, so an account may stand in its main row for one year
    // and in the alternative row for the other. An account without a range is reported only when
    // its balance is not zero.
    const auto place = [&](const std::map<std::pair<int, int>, Decimal>& balances, int column, const char* year) {
        for (const auto& [key, balance] : balances) {
            const auto placed = balance_sheet_row(ranges, key.first, balance);
            if (!placed) {
                if (!balance.is_zero())
                    kh_.inform(QString(year) + three_digits(key.first) + " nebyl v popisu rozvahy nalezen.");
                continue;
            }
            if (placed->row <= 0)
                continue;
            auto& row = sums.try_emplace(placed->row, std::vector<Decimal>(2, 0.00_d)).first->second;
            row[column] += placed->credit ? -balance : balance;
        }
    };
    place(*current, 0, "Aktuální rok -účet ");
    place(before, 1, "Minulý rok -účet ");

    MemoryRows shape(NZ_ROZV1::columns);
    std::map<int, Row> rows;
    for (const Row& definition : definition_rows) {
        Row row = shape.blank()
                      .set(RADEK, definition[NEZISK_R::RADEK])
                      .set(OZN, definition[NEZISK_R::OZN])
                      .set(NAZEV, definition[NEZISK_R::NAZEV])
                      .set(UCET, definition[NEZISK_R::UCET])
                      .set(PORADI, definition[NEZISK_R::OZN_RAD])
                      .set(ZKRAC, definition[NEZISK_R::ZKRAC]);
        rows.emplace(row[RADEK], row);
    }
    add_to_rows(rows, sums, {ZUSTATEK, MINULE});
    // As in vysled(), the conversion comes before the levels so that the shown rows add up.
    for (auto& [radek, row] : rows)
        for (const auto& amount : {ZUSTATEK, MINULE})
            row.set(amount, in_units(row[amount], choice_.castky));
    sum_levels(rows, definitions_of(definition_rows), {ZUSTATEK, MINULE}, shape, RADEK);
    statement.rows = finished(rows, definitions_of(definition_rows), choice_, shape);
    return statement;
}

}

NonprofitChoice NonprofitChoice::proposed(Kh& kh) {
    const Firm& firm = kh.firm();
    return {.obdobi1 = firm.urok1, .obdobi2 = kh.dod()[DOD::DOBD], .sestaveno = kh.datum()};
}

// Only the profit and loss statement has a separate layout for the previous column, so
// with_previous must be final before this is asked.
QString NonprofitStatement::layout() const {
    if (rozvaha)
        return "rozvaha1";
    return with_previous ? "vysledovka1m" : "vysledovka1";
}

QString NonprofitStatement::correction_kind() const {
    if (rozvaha)
        return "R2N";
    return with_previous ? "V2N" : "V1N";
}

std::optional<NonprofitStatement> compute_nonprofit_statement(Kh& kh, const NonprofitDefinitions& definitions,
                                                              const NonprofitChoice& choice) {
    kh.notice("Moment prosím ...");
    Computation computation(kh, definitions, choice);
    return choice.rozvaha ? computation.rozvaha() : computation.vysled();
}

void print_nonprofit_statement(Kh& kh, const NonprofitStatement& statement) {
    // `_pmrv` is 2 with a previous column and 1 without. `_ptk` is the number of the Units value,
    // from 1 for crowns to 3 for whole thousands, so renumbering that enum changes what the
    // layouts receive.
    tiskw(kh, PrintJob(statement.layout(), statement.rows)
                  .value("qqobd1", statement.qqobd1)
                  .value("qqobd2", statement.qqobd2)
                  .value("qqobd", statement.qqobd2)
                  .value("qqsobd1", statement.qqsobd1)
                  .value("qqsobd2", statement.qqsobd2)
                  .value("textobd", statement.textobd)
                  .value("napis", statement.zkraceny ? "ve zkráceném rozsahu" : "v plném rozsahu")
                  .value("ke_dni", statement.ke_dni)
                  .value("d_sestaveno", statement.sestaveno)
                  .value("_pmrv", statement.with_previous ? 2 : 1)
                  .value("_ptk", int(statement.castky)));
}

bool export_nonprofit_statement(Kh& kh, const NonprofitStatement& statement, const QString& file) {
    // The columns must come from the structure that the rows were built with, hence the two
    // branches. MINULE goes last, and only when the previous year was read.
    std::vector<Projected> columns;
    if (statement.rozvaha) {
        using namespace NZ_ROZV1;
        columns = {OZN, NAZEV, PORADI, ZUSTATEK};
        if (statement.with_previous)
            columns.push_back(MINULE);
    } else {
        using namespace NZ_VYSL1;
        columns = {OZN, NAZEV, PORADI, HLAVNI, VEDLEJSI, CELKEM};
        if (statement.with_previous)
            columns.push_back(MINULE);
    }
    return copytoxls(kh, project(statement.rows, columns), file, XlsStyle::Plain);
}

}
