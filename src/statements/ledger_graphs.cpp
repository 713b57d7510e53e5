/*
 * Builds the monthly points of a graph for one indicator, in whole thousands, from ledger sums by
 * period, account and centre. The constructor lists the earlier years whose folders hold the
 * needed files but reads no ledger. vytvor_graf() reads the current year at first use or on
 * aktualizovat, and an earlier year once the chosen periods touch it, and keeps the sums for later
 * graphs. For each year period_sums() adds up the rows that counts() accepts; the sign and the
 * division by 1000 come last. The number ukazatel ties indicator_table, counts() and negated()
 * together, so their order must match.
 */
#include "statements/ledger_graphs.h"

#include "dictionary/anucty.h"
#include "dictionary/dod.h"
#include "dictionary/mrcesty.h"
#include "dictionary/str.h"
#include "dictionary/syucty.h"
#include "frame/kh.h"
#include "generalledger/ledger_reader.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "posting/account_classes.h"

#include <map>

namespace vorn {

// One sum of debit less credit for a period, analytic account and centre. Keeping this detail lets
// another indicator or centre be drawn without reading the ledger again.
struct LedgerGraphs::Sums {
    int obdobi;
    int ucet;
    int str;
    Decimal castka;
};

/// A year of the graphs with its folder, its periods and, once read, its sums.
struct LedgerGraphs::Year {
    QString folder;
    // The first and last period decide whether an earlier year touches the graph, and they bound
    // the months that a running total fills in.
    int first = 0;
    int last = 0;
    // Without a value the year hasn't been read yet; an empty vector means it was read and had no
    // lines. period_sums() needs it set.
    std::optional<std::vector<Sums>> sums;
};

namespace {

std::vector<LedgerGraphs::Sums> read_year(const LedgerReader& ledger, int first, int last) {
    std::map<std::tuple<int, int, int>, Decimal> summed;
    // The opening period is month 00 of the first period's year: 201401 gives 201400.
    ledger.scan({.periods = {first, last}, .opening_period = first / 100 * 100, .without_closing_document = true},
                [&](const LedgerRow& line) {
                    summed[{line.obdobi, line.ucet, line.str}] += line.md - line.dal;
                });
    std::vector<LedgerGraphs::Sums> rows;
    for (const auto& [key, amount] : summed)
        rows.push_back({std::get<0>(key), std::get<1>(key), std::get<2>(key), amount});
    return rows;
}

/// The next period of a year's running total: months, December followed by January.
int next_month(int period) {
    return period % 100 >= 12 ? (period / 100 + 1) * 100 + 1 : period + 1;
}

// An entry's place in the table, counted from 1, is its ukazatel and its case in counts(). A new
// entry in the middle would shift both.
struct Indicator {
    const char* text;
    // Heads the graph. The first two end in a space because title() appends the account number.
    const char* title;
    // Not used for the first two entries, where negated() decides by the account's group.
    bool negated;
};

// clang-format off
constexpr Indicator indicator_table[] = {
    {"Syntetický účet", "Syntetický účet ", false},
    {"Analytický účet", "Analytický účet ", false},
    {"Hospod.výsledek (6xx-5xx)", "Hospod.výsledek", true},
    {"NÁKLADY CELKEM (5xx)", "Náklady celkem (5xx)", false},
    {"Vlastní spotřeba (50x+51x)-504", "Vlastní spotřeba (50x+51x)-504", false},
    {"Hrubé mzdy (521)", "Hrubé mzdy (521)", false},
    {"Osobní náklady (52x)", "Osobní náklady (52x)", false},
    {"Finanční náklady (56x)", "Finanční náklady (56x)", false},
    {"VÝNOSY CELKEM (6xx)", "Výnosy celkem (6xx)", true},
    {"Tržby (60x-61x)", "Tržby (60x-61x)", true},
    {"Upravené výkony (60x-61x)-504", "Uprav.výkony (60x-61x)-504", true},
    {"Přidaná hodnota (60,61-50,51)", "Přidaná hodnota (60,61-50,51)", true},
    {"Marže (604-504)", "Marže (604-504)", true},
    {"Finanční výnosy (66x)", "Finanční výnosy (66x)", true},
    {"Invest.majetek (0xx)", "Invest.majetek (0xx)", false},
    {"Zásoby (1xx)", "Zásoby (1xx)", false},
    {"Finance (2xx)", "Finance (2xx)", false},
    {"Pohledávky (311,315)", "Pohledávky (311,315)", false},
    {"Závazky (321,325)", "Závazky (321,325)", true},
    {"Vlastní jmění", "Vlastní jmění", true},
    {"Cizí jmění", "Cizí jmění", true},
};
// clang-format on

/// Whether an account group shows with the opposite sign: accumulated depreciation, allowances, liabilities, equity
/// and revenues, so that they come out positive.
bool group_is_negated(int group) {
    // The tests run downwards, and each relies on those above having failed. Groups 60 to 69 and
    // 36 to 49 are negated.
    if (group >= 70)
        return false;
    if (group >= 60)
        return true;
    if (group >= 50)
        return false;
    if (group >= 36)
        return true;
    // Exceptions within the thirties: 30, 31 and 35 keep their sign, which leaves 32 to 34 for the
    // next test.
    if (group == 35 || group == 30 || group == 31)
        return false;
    if (group >= 32)
        return true;
    return (group >= 7 && group <= 9) || group == 19 || (group >= 23 && group <= 25) || group == 29;
}

}

LedgerGraphs::LedgerGraphs(Kh& kh) {
    const Row dod = kh.dod();
    obdobi1 = kh.firm().urokp;
    obdobi2 = kh.firm().urok2;
    for (const Row& listed : kh.table(MRCESTY::table).rows({}, {MRCESTY::MROK})) {
        const QString folder = listed[MRCESTY::MCESTA].trimmed();
        if (folder.isEmpty())
            continue;
        // A year is offered only if all three files are there; otherwise it is passed over without
        // a message.
        const bool complete =
            std::ranges::all_of(QStringList{"DOD.DBF", "KNIHA.DBF", "HLAKNIF.DBF"}, [&](const QString& file) {
                return kh.paths().file_exists(Paths::join_path(folder, file));
            });
        if (complete)
            earlier_.push_back({folder, listed[MRCESTY::DOBDU1], listed[MRCESTY::DOBDU2]});
    }
}

// Defaulted here, where Year is a complete type, because destroying the elements of earlier_ needs
// its definition.
LedgerGraphs::~LedgerGraphs() = default;

QStringList LedgerGraphs::indicators() {
    QStringList texts;
    for (const Indicator& indicator : indicator_table)
        texts << indicator.text;
    return texts;
}

QString LedgerGraphs::nazev_mesice(int period) {
    static const QStringList months{"POČ",  "LED", "ÚNOR", "BŘEZ", "DUB",  "KVĚT", "ČERN",
                                    "ČERC", "SRP", "ZÁŘÍ", "ŘÍJ",  "LIST", "PROS"};
    const int month = period % 100;
    // Months above 12 have no name and show as a number: 201403 gives BŘEZ/14, 201413 gives 13/14.
    const QString name = month <= 12 ? months[month] : QString::number(month).rightJustified(2, '0');
    return name + "/" + QString::number(period / 100 % 100).rightJustified(2, '0');
}

// Tells whether a sum belongs to the chosen indicator and centre. The centre is tested first and
// applies to all indicators.
bool LedgerGraphs::counts(const Sums& row, const Firm& firm) const {
    const int synthetic = row.ucet / firm.cfksu;
    // The group is the first two digits of a three-digit synthetic account: with a cfksu of 1000,
    // 518001 gives 518 and then 51.
    const int group = synthetic / 10;
    const int account_class = synthetic_class(synthetic);
    if (firm.cfstr && c_str != 999) {
        // A centre ending in 99 stands for its whole hundred: 299 takes centres 200 to 299, while
        // 250 takes just itself.
        const bool hundred = c_str % 100 == 99;
        if (hundred ? row.str / 100 != c_str / 100 : row.str != c_str)
            return false;
    }
    const auto group_in = [group](std::initializer_list<int> groups) { return std::ranges::count(groups, group) > 0; };
    // The case numbers are places in indicator_table, counted from 1.
    switch (ukazatel) {
    case 1:
        return synthetic == c_ucet;
    case 2:
        return row.ucet == c_ucet;
    case 3:
        // Costs are positive and revenues negative, so costs of 900 and revenues of 1000 add up to
        // -100, which the negated sign shows as a profit of 100.
        return is_result_class(account_class);
    case 4:
        return account_class == costs_class;
    case 5:
        return group_in({50, 51}) && synthetic != 504;
    case 6:
        return synthetic == 521;
    case 7:
        return group == 52;
    case 8:
        return group == 56;
    case 9:
        return account_class == revenues_class;
    case 10:
        return group_in({60, 61});
    case 11:
        // Account 504 is included in order to be subtracted: revenues of -1000 and 504 at 300 give
        // -700, shown as 700. Cases 12 and 13 work in the same way.
        return group_in({60, 61}) || synthetic == 504;
    case 12:
        return group_in({60, 61, 50, 51});
    case 13:
        return synthetic == 604 || synthetic == 504;
    case 14:
        return group == 66;
    case 15:
        return account_class == 0;
    case 16:
        return account_class == 1;
    case 17:
        return account_class == 2;
    case 18:
        return synthetic == 311 || synthetic == 315;
    case 19:
        return synthetic == 321 || synthetic == 325;
    case 20:
        // The result accounts are counted with the equity groups, so the year's result so far is
        // part of the figure.
        return is_result_class(account_class) || group_in({41, 42, 43, 49});
    case 21:
        return group_in({45, 46, 47, 36});
    default:
        return false;
    }
}

bool LedgerGraphs::negated(const Firm& firm) const {
    if (ukazatel == 1)
        return group_is_negated(c_ucet / 10);
    // Gets the group straight from the analytic account: with a cfksu of 1000, 321001 / 10000 is
    // 32.
    if (ukazatel == 2)
        return group_is_negated(c_ucet / (firm.cfksu * 10));
    // The index isn't checked here; vytvor_graf() brings ukazatel into range before it calls this
    // or title().
    return indicator_table[ukazatel - 1].negated;
}

QString LedgerGraphs::title(Kh& kh) const {
    const Firm& firm = kh.firm();
    QString text = indicator_table[ukazatel - 1].title;
    if (ukazatel == 1) {
        // Padded so that leading zeros show: 21 becomes 021. An account missing from the table
        // appears by its number alone.
        text += QString::number(c_ucet).rightJustified(3, '0');
        if (const auto account = kh.table(SYUCTY::table).find(SYUCTY::SUCET, c_ucet))
            text += " " + (*account)[SYUCTY::SNAZEV].trimmed();
    } else if (ukazatel == 2) {
        text += QString::number(c_ucet).rightJustified(int(firm.cfpic.size()), '0');
        if (const auto account = kh.table(ANUCTY::table).find(ANUCTY::AUCET, c_ucet))
            text += " " + (*account)[ANUCTY::ANAZEV].trimmed();
    }
    if (firm.cfstr && c_str != 999) {
        text += " & stř. " + QString::number(c_str);
        if (const auto centre = kh.table(STR::table).find(STR::SCIS, c_str))
            text += " " + (*centre)[STR::SNAZ].trimmed();
    }
    return text;
}

std::map<int, Decimal> LedgerGraphs::period_sums(const Firm& firm, const Year& year, bool cumulative) const {
    std::map<int, Decimal> sums;
    for (const Sums& row : *year.sums)
        if (counts(row, firm))
            sums[row.obdobi] += row.castka;
    // Plain turnovers have no entry for a period without rows; the caller reads such a gap as
    // zero.
    if (!cumulative)
        return sums;
    // Fills the gaps before the running total, or a quiet month would drop to zero in the graph.
    // With 10 in 201401, nothing in 201402 and 5 in 201403, the totals are 10, 10 and 15. Existing
    // sums are left alone.
    for (int period = year.first; period <= year.last; period = next_month(period))
        sums.try_emplace(period, 0.00_d);
    Decimal total;
    // The map goes by period, so the opening at month 00 enters the total before the first month.
    for (auto& [period, amount] : sums)
        amount = total += amount;
    return sums;
}

std::optional<MemoryRows> LedgerGraphs::vytvor_graf(Kh& kh) {
    const Firm& firm = kh.firm();
    if (ukazatel < 1 || ukazatel > int(std::size(indicator_table)))
        ukazatel = 1;
    // A refresh applies to the current year; earlier years already read keep their sums.
    if (!current_ || aktualizovat) {
        const Row dod = kh.dod();
        try {
            // Built apart and moved into current_ only after reading succeeds, so an error leaves
            // the former selection whole.
            auto year = std::make_unique<Year>(Year{kh.folders().cesta_data, dod[DOD::DOBDU1], dod[DOD::DOBDU2]});
            year->sums = read_year(LedgerReader(kh), year->first, year->last);
            current_ = std::move(year);
        } catch (const Error& error) {
            // An older selection stays in use, and the user hears why no new one was made.
            kh.stop(error.message());
        }
    }
    if (!current_) {
        kh.stop("Nepodařilo se vybrat data.");
        return std::nullopt;
    }
    // The earliest period needed. From 201400 with comparison it is 201301, so a year ending in
    // 201212 is left out and 2013 is taken in.
    const int from = (obdobi1 % 100 == 0 ? obdobi1 + 1 : obdobi1) - (porovnat ? 100 : 0);
    std::vector<const Year*> years{current_.get()};
    for (Year& year : earlier_) {
        if (year.first > obdobi2 || year.last < from)
            continue;
        if (!year.sums) {
            try {
                const LedgerReader ledger(kh.session(), year.folder);
                const auto dod =
                    kh.session().open_file(Paths::join_path(year.folder, DOD::table.file), {.read_only = true});
                const std::vector<Row> settings = dod->rows();
                // The periods come from the settings in that year's own folder; the listed ones
                // serve when that table has no row.
                const int first = settings.empty() ? year.first : settings.front().value(DOD::DOBDU1).to_int();
                const int last = settings.empty() ? year.last : settings.front().value(DOD::DOBDU2).to_int();
                year.sums = read_year(ledger, first, last);
            } catch (const Error& error) {
                // The year is left out of this graph, said so, and tried again at the next.
                kh.stop(error.message());
                continue;
            }
        }
        years.push_back(&year);
    }

    nadpis_ = title(kh);
    const bool cumulative = obraty == Values::Cumulative;
    std::map<int, Decimal> sums;
    for (const Year* year : years) {
        std::map<int, Decimal> of_year = period_sums(firm, *year, cumulative);
        const bool has_rows = std::ranges::any_of(*year->sums, [&](const Sums& row) { return counts(row, firm); });
        if (cumulative && year != current_.get() && !has_rows)
            continue;
        for (const auto& [period, amount] : of_year)
            sums[period] += amount;
    }

    const Decimal sign = negated(firm) ? -1 : 1;
    const auto thousands = [&](int period) {
        const auto found = sums.find(period);
        // A sum of -1250000 for a negated indicator gives 1250. A period without a sum gives 0.
        return found == sums.end() ? 0.00_d : sign * mul_div(found->second, 1, 1000, 0);
    };
    MemoryRows graf(GRAF::columns);
    const int first_month = current_->first;
    for (int period = obdobi1; period <= obdobi2;) {
        Row point = graf.blank().set(GRAF::OBDOBI, period).set(GRAF::CASTKA, thousands(period));
        // The same month a year earlier is 100 less: 201403 is compared with 201303.
        if (porovnat)
            point.set(GRAF::MCASTKA, thousands(period - 100));
        graf.append(point);
        // Steps to the next point. With oddelit_hr the current year's opening is followed at once
        // by its first month, so a year starting in 201407 goes from 201400 to 201407 instead of
        // through 201401.
        if (period % 100 >= 12)
            period = (period / 100 + 1) * 100 + 1;
        else if (oddelit_hr && period % 100 == 0 && period / 100 == first_month / 100)
            period = first_month;
        else
            ++period;
    }
    // Comes about when obdobi1 is after obdobi2; months without lines still make points, with
    // zero.
    if (graf.record_count() == 0) {
        kh.stop("Nebyla nalezena žádná data.");
        return std::nullopt;
    }
    return graf;
}

}
