/*
 * Computes the overview of costs and revenues and prints it or exports it as a workbook. rows
 * checks the centres, builds one selection and then takes one of two paths: single postings go
 * through posting_rows, while the other analyses sum the postings into a map, split the sums into
 * parts for the main and the comparison range and group those into rows. The previous year's
 * stores join the same map when a range starts before the current year. tiskni turns the finished
 * rows into a print job or a sheet.
 */
#include "generalledger/income_expense.h"

#include "dictionary/anucty.h"
#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "dictionary/kniha.h"
#include "dictionary/platby.h"
#include "dictionary/pokladna.h"
#include "dictionary/str.h"
#include "dictionary/syucty.h"
#include "dictionary/uzakaz.h"
#include "frame/cash_side.h"
#include "frame/copytoxls.h"
#include "frame/kh.h"
#include "frame/periods.h"
#include "frame/tiskw.h"
#include "generalledger/account_names.h"
#include "generalledger/ledger_reader.h"
#include "platform/base/paths.h"
#include "platform/base/picture.h"
#include "platform/base/text.h"
#include "platform/xbase/projection.h"
#include "posting/account_classes.h"

#include <map>

namespace vorn {
namespace {

/// The document of the year-end closing of the books, which no overview of the year counts.
constexpr qint64 closing_document = 99999;

using Analysis = IncomeExpense::Analysis;
using Breakdown = IncomeExpense::Breakdown;

// For a revenue account vynos equals pohyb, for a cost account naklad is its negative. Added up
// over accounts, pohyb is therefore revenues less costs.
struct Sums {
    Decimal vynos;
    Decimal naklad;
    Decimal pohyb;

    Sums& operator+=(const Sums& other) {
        vynos += other.vynos;
        naklad += other.naklad;
        pohyb += other.pohyb;
        return *this;
    }
};

/// Period, account, centre, job.
using Key = std::tuple<int, int, int, QString>;
using Summed = std::map<Key, Sums>;

// Periods are written as year times 100 plus month. From 201311 to 201402 gives 1 * 12 + 2 - 11 =
// 3; the result is negative when the second period is the earlier one.
int months_between(int from, int to) {
    return (to / 100 - from / 100) * 12 + to % 100 - from % 100;
}

/// Whether a posting counts: the closing of the books never does.
bool counts(const LedgerRow& row) {
    // The order of the two tests matters: DOKLAD is read only from rows that do not come from the
    // journal.
    return row.in_journal || row.stored[KNIHA::DOKLAD] != closing_document;
}

// Adds to what the map already holds, so rows can call it once for each year's stores and get
// common sums.
void add_sums(const LedgerReader& reader, const LedgerSelection& selection, const Firm& firm, Summed& sums) {
    reader.scan(selection, [&](const LedgerRow& row) {
        if (!counts(row))
            return;
        const bool revenue = account_class(firm, row.ucet) == revenues_class;
        // A cost account with 500 on the debit side has credit -500, which gives naklad 500 and
        // pohyb -500. A revenue account with 800 on the credit side gives vynos 800 and pohyb 800.
        const Decimal credit = row.dal - row.md;
        // The job is trimmed so that padding cannot split one job into two keys.
        sums[{row.obdobi, row.ucet, row.str, row.stored[KNIHA::ZAK].trimmed()}] +=
            Sums{revenue ? credit : Decimal(), revenue ? Decimal() : -credit, credit};
    });
}

/// The previous year's two stores; nothing, when the user would rather not print without them.
std::optional<std::optional<LedgerReader>> previous_year(Kh& kh) {
    // The result has two levels. An empty outer value means that the user refused and the run must
    // stop; an empty inner value means that the run goes on without the previous year.
    const QString folder = kh.dod()[DOD::DCKNIHAS].trimmed();
    QString missing;
    // Both stores have to be present in the folder; one alone counts as missing data.
    if (folder.isEmpty())
        missing = kh.tx("Není zadaná cesta k minulému roku.");
    else if (!kh.session().exists(Paths::join_path(folder, KNIHA::table.file)) ||
             !kh.session().exists(Paths::join_path(folder, HLAKNIF::table.file)))
        missing = kh.tx("Data minulého roku nebyla ve složce nalezena:") + ' ' + folder;
    if (missing.isEmpty())
        return std::optional<LedgerReader>(std::in_place, kh.session(), folder);
    // Comparing with zeros would read as a year without costs and revenues.
    if (!kh.ask(missing + '\n' + kh.tx("Tisknout bez údajů minulého roku ?")))
        return std::nullopt;
    // The type is spelled out to return a filled outer value with an empty inner one; std::nullopt
    // here would read as a refusal.
    return std::optional<LedgerReader>();
}

// Turns a centre and a job into the text by which rows are grouped and sorted. Centres are padded
// to three places so that as text 20 comes before 100. For job groups with pocmist 3, job ABC1234
// gives ABC. In total the key is empty, so all postings fall together.
QString breakdown_key(Breakdown tvar, int pocmist, int centre, const QString& job) {
    switch (tvar) {
    case Breakdown::Centres:
        return pad_left(QString::number(centre), 3);
    case Breakdown::Jobs:
        return job;
    case Breakdown::JobGroups:
        return job.left(pocmist).trimmed();
    default:
        return {};
    }
}

// Finds the name that belongs to a key made by breakdown_key for the same tvar. It keeps a
// reference to the Kh, which must outlive it.
class Names {
public:
    Names(Kh& kh, Breakdown tvar) : kh_(kh), tvar_(tvar) {}
    QString of(const QString& key) const {
        if (tvar_ == Breakdown::Centres) {
            // The padding of the key is undone before the search by number. A centre without a
            // record gets an empty name.
            const auto found = kh_.table(STR::table).find(STR::SCIS, key.trimmed().toInt());
            return found ? (*found)[STR::SNAZ] : QString();
        }
        if (tvar_ == Breakdown::Jobs || tvar_ == Breakdown::JobGroups) {
            // For job groups it is the shortened code itself that is looked up among the jobs.
            const auto found = kh_.table(UZAKAZ::table).find(UZAKAZ::ZCIS, key);
            return found ? (*found)[UZAKAZ::ZNAZ] : QString();
        }
        return {};
    }

private:
    Kh& kh_;
    Breakdown tvar_;
};

}

IncomeExpense IncomeExpense::proposed(Kh& kh) {
    const Row dod = kh.dod();
    const int latest = std::max(dod[DOD::DOBD], dod[DOD::DOBDU]);
    // Proposes the latest period alone against the span from the start of its year. With DOBDU
    // 201407 and latest 201407, the comparison runs from 201407 / 100 * 100 + 1 = 201401 to
    // 201407.
    return {.main = {latest, latest}, .comparison = {dod[DOD::DOBDU] / 100 * 100 + 1, latest}};
}

QString IncomeExpense::podminka(const Firm& firm) const {
    QString text = "OBDOBÍ: " + format(Value(main.from), "9999/99") + "-" + format(Value(main.to), "9999/99");
    // Centres and jobs are named only when they narrow the selection: the firm must keep them, and
    // the list must not be empty or the mask a bare asterisk.
    if (firm.cfstr && !cstr.trimmed().isEmpty())
        text += " & STŘ.: " + cstr.trimmed();
    if (firm.cfzak && czak.trimmed() != "*")
        text += " & ZAK.: " + czak.trimmed();
    return text;
}

std::optional<std::vector<NumberRange>> IncomeExpense::centres(Kh& kh) const {
    // Without a list the answer is one default range, not an empty vector. A list left over in a
    // firm that keeps no centres is ignored.
    if (!kh.firm().cfstr || cstr.trimmed().isEmpty())
        return std::vector<NumberRange>{NumberRange{}};
    std::vector<NumberRange> centres;
    // Empty entries are skipped, so 10,,20 gives two centres. An entry of blanks alone is not
    // empty here and is refused as a wrong number.
    for (const QString& entry : cstr.split(',', Qt::SkipEmptyParts)) {
        bool is_number = false;
        const int centre = entry.trimmed().toInt(&is_number);
        if (!is_number) {
            kh.refuse(kh.tx("Výčet středisek obsahuje chybné číslo:") + ' ' + entry.trimmed());
            // The first wrong entry ends the whole run, because a partial list would give sums for
            // fewer centres than the user asked for.
            return std::nullopt;
        }
        // A single centre becomes a range with equal ends, 10 to 10.
        centres.push_back({centre, centre});
    }
    return centres;
}

namespace {

LedgerSelection base_selection(const Firm& firm, IncomeExpense::Accounts vyber, std::vector<NumberRange> centres,
                               const QString& czak) {
    LedgerSelection selection;
    selection.opening_period.reset();
    // The two choices narrow the range from opposite ends, and for both kinds it runs from the
    // costs class to the revenues class.
    const int first_class = vyber == IncomeExpense::Accounts::Revenues ? revenues_class : costs_class;
    const int last_class = vyber == IncomeExpense::Accounts::Costs ? costs_class : revenues_class;
    // The last account is one below the start of the next class. With classes 5 and 6 and cfktr
    // 100000, both kinds together give 500000 to 699999.
    selection.accounts = {first_class * firm.cfktr, (last_class + 1) * firm.cfktr - 1};
    selection.centres = std::move(centres);
    if (firm.cfzak && czak.trimmed() != "*")
        selection.job_mask = czak.trimmed();
    return selection;
}

/// One posting of the single-postings analysis, with what its document adds.
Row posting_row(Kh& kh, const MemoryRows& rows, const LedgerRow& posting) {
    using namespace HOSP_POHYB;
    const Row& stored = posting.stored;
    const Row dod = kh.dod();
    Row row = rows.blank();
    row.set(OBDOBI, posting.obdobi).set(UCET, posting.ucet).set(HOSP_POHYB::STR, posting.str);
    row.set(ZAK, stored[KNIHA::ZAK]).set(POZN, stored[KNIHA::POZN]).set(MD, posting.md).set(DAL, posting.dal);
    // Returns before the document lookup, since the type and document fields read below belong to
    // rows of the journal.
    if (!posting.in_journal)
        return row.set(DTYP, "ID").set(DINTCIS, stored[KNIHA::DOKLAD]).set(DID, stored[KNIHA::DID]);
    // A posting from the ledger shows the invoice it concerns.
    const bool from_ledger = stored[HLAKNIF::DTYP] == "UC";
    const QString type = stored[from_ledger ? HLAKNIF::STYP : HLAKNIF::DTYP];
    const QString id = stored[from_ledger ? HLAKNIF::SID : HLAKNIF::DID];
    row.set(DTYP, type).set(DID, id);
    // The first letter of the type chooses the table to search. When the document is not found,
    // the row stays as it is, with its type and identifier but no series or number.
    if (type.startsWith('P')) {
        if (const auto document = kh.table(POKLADNA::table).find(POKLADNA::ID, id)) {
            using namespace POKLADNA;
            // Receipts and other cash documents have separate settings for which of the two texts
            // goes into POZN2.
            const bool name_first = is_cash_receipt(*document) ? dod[DOD::DPOZNPOP] : dod[DOD::DPOZNPOV];
            row.set(DDRUH, (*document)[OZNPO]).set(DINTCIS, (*document)[CVUPO]);
            row.set(HOSP_POHYB::DPOR, (*document)[POKLADNA::DPOR]).set(POZN2, (*document)[name_first ? NAZPO : NAZ2PO]);
        }
    } else if (type.startsWith('B')) {
        if (const auto item = kh.table(PLATBY::table).find(PLATBY::ID, id))
            row.set(DDRUH, (*item)[PLATBY::BANPL]).set(DINTCIS, qint64((*item)[PLATBY::CVUPL]));
    } else if (type.startsWith('F')) {
        if (const auto invoice = kh.table(FAKTURY::table).find(FAKTURY::ID, id)) {
            using namespace FAKTURY;
            // Here too the setting depends on the side, told by SMEFA, and picks one of two
            // invoice texts.
            const bool purpose_first = (*invoice)[SMEFA] == "D" ? dod[DOD::DPOZNDF] : dod[DOD::DPOZNOF];
            row.set(DDRUH, (*invoice)[DRUFA]).set(DINTCIS, qint64((*invoice)[SBOFA]));
            row.set(POZN2, (*invoice)[purpose_first ? AD2FA : AD1FA]);
        }
    }
    return row;
}

/// Each posting of the main periods, by its key of the breakdown.
MemoryRows posting_rows(Kh& kh, const IncomeExpense& report, const LedgerSelection& selection, const Names& names) {
    // Stays empty during the scan; it supplies the blank rows and at the end the schema of the
    // result.
    MemoryRows postings(HOSP_POHYB::columns);
    std::vector<Row> found;
    // Reads only the current stores, so the previous year's are not consulted for single postings.
    LedgerReader(kh).scan(selection, [&](const LedgerRow& posting) {
        if (counts(posting))
            found.push_back(posting_row(kh, postings, posting));
    });
    using namespace HOSP_POHYB;
    for (Row& row : found) {
        const QString key = breakdown_key(report.tvar, report.pocmist, row[HOSP_POHYB::STR], row[ZAK].trimmed());
        row.set(KLIC, key).set(KLIC_NAZEV, names.of(key));
    }
    // The key comes first to keep each centre, job or group together; within it the print reads by
    // period and account.
    sort_rows(found, {KLIC, OBDOBI, UCET, DTYP, DDRUH, DINTCIS});
    return MemoryRows(postings.schema(), found);
}

/// The sums of a period of the main range or of the comparison, which is moved onto the main range by the months
/// between their starts.
struct Part {
    // obdobi is the place in the main range under which the part is shown, sobdobi the period in
    // which it was really posted. They differ only for a moved comparison.
    int obdobi;
    int sobdobi;
    int ucet;
    QString klic;
    Sums main;
    Sums compared;
};

std::vector<Part> parts_of(const IncomeExpense& report, const Summed& summed) {
    // With the comparison from 201301 and the main range from 201401 the shift is 12, so 201303 is
    // shown beside 201403.
    const int shift = months_between(report.comparison.from, report.main.from);
    std::vector<Part> parts;
    for (const auto& [key, sums] : summed) {
        const auto& [period, account, centre, job] = key;
        const QString klic = breakdown_key(report.tvar, report.pocmist, centre, job);
        // The two tests are independent because the ranges may overlap, as they do in the proposed
        // dialog; a period in both gives two parts. A period in neither is dropped here, which
        // matters because the scan also covers a gap between the ranges.
        if (report.main.contains(period))
            parts.push_back({period, period, account, klic, sums, {}});
        if (report.comparison.contains(period))
            parts.push_back({addobd(period, 0, shift), period, account, klic, {}, sums});
    }
    return parts;
}

/// One row for each key of the breakdown and group of the analysis.
MemoryRows grouped_rows(const IncomeExpense& report, const Firm& firm, const std::vector<Part>& parts,
                        const Names& names) {
    using namespace HOSP;
    using Analysis = IncomeExpense::Analysis;
    const Analysis rozbor = report.rozbor;
    // The map is ordered by key, then period, then account, and the rows leave it in that order,
    // so no sort follows.
    std::map<std::tuple<QString, int, int>, Row> grouped;
    MemoryRows result(HOSP::columns);
    const bool costs_only = report.vyber == IncomeExpense::Accounts::Costs;
    for (const Part& part : parts) {
        // Synthetic accounts come from cutting off the lower digits: with cfksu 1000, account
        // 518100 gives 518. In total the group is 0, one row for each key.
        const int group = rozbor == Analysis::Periods     ? part.obdobi
                          : rozbor == Analysis::Synthetic ? part.ucet / firm.cfksu
                          : rozbor == Analysis::Analytic  ? part.ucet
                                                          : 0;
        // The period and the account have separate places in the key, and the one not in use stays
        // 0.
        auto [entry, is_new] = grouped.try_emplace(
            {part.klic, rozbor == Analysis::Periods ? group : 0, rozbor == Analysis::Periods ? 0 : group},
            result.blank());
        Row& row = entry->second;
        // The heading fields are set by the first part to arrive. Those written here depend only
        // on the group, so it does not matter which part that is.
        if (is_new) {
            row.set(KLIC, part.klic).set(KLIC_NAZEV, names.of(part.klic));
            if (rozbor == Analysis::Periods)
                row.set(OBDOBI, part.obdobi).set(SOBDOBI, part.obdobi);
            if (rozbor == Analysis::Synthetic || rozbor == Analysis::Analytic)
                row.set(TR, account_class(firm, part.ucet)).set(SYN, part.ucet / firm.cfksu);
            if (rozbor == Analysis::Analytic)
                row.set(UCET, part.ucet);
        }
        // SOBDOBI begins as the row's own period and is replaced once a moved comparison part
        // arrives. Main parts have equal periods and so cannot overwrite it.
        if (rozbor == Analysis::Periods && part.sobdobi != part.obdobi)
            row.set(SOBDOBI, part.sobdobi);
        // pohyb is credit less debit, which makes costs negative. When costs are printed alone the
        // sign is turned, so that costs of 500 show as 500.
        const Decimal sign = costs_only ? Decimal(-1) : Decimal(1);
        row.add(VYNOS, part.main.vynos).add(NAKLAD, part.main.naklad).add(POHYB, part.main.pohyb * sign);
        row.add(SVYNOS, part.compared.vynos).add(SNAKLAD, part.compared.naklad);
        row.add(SPOHYB, part.compared.pohyb * sign);
    }
    for (const auto& [key, row] : grouped)
        result.append(row);
    return result;
}

}

std::optional<MemoryRows> IncomeExpense::rows(Kh& kh) const {
    const Firm& firm = kh.firm();
    const auto chosen_centres = centres(kh);
    // The centres are checked before any reading begins; their refusal has already told the user
    // why.
    if (!chosen_centres)
        return std::nullopt;
    const auto waiting = kh.prompts().progress(kh.tx("Moment prosím ..."));
    LedgerSelection selection = base_selection(firm, vyber, *chosen_centres, czak);
    const Names names(kh, tvar);

    if (rozbor == Analysis::Postings) {
        selection.periods = main;
        return posting_rows(kh, *this, selection, names);
    }

    // One scan spans both ranges, from the earlier start to the later end; parts_of sorts the sums
    // out afterwards.
    selection.periods = {std::min(main.from, comparison.from), std::max(main.to, comparison.to)};
    Summed summed;
    add_sums(LedgerReader(kh), selection, firm, summed);
    const int year_start = kh.dod()[DOD::DOBDU1];
    // Either range can reach back before the current year. The previous stores are opened, and the
    // user possibly asked about them, only in that case.
    if (main.from < year_start || comparison.from < year_start) {
        const auto previous = previous_year(kh);
        if (!previous)
            return std::nullopt;
        // The same selection is used for both years, so the accounts, centres and jobs compared
        // are the same.
        if (*previous)
            add_sums(**previous, selection, firm, summed);
    }
    return grouped_rows(*this, firm, parts_of(*this, summed), names);
}

namespace {

// The firm's total shares the layout of the periods, and its sheet shares their columns too.
const char* layout_of(Breakdown tvar, Analysis rozbor) {
    const bool in_total = tvar == Breakdown::Total;
    switch (rozbor) {
    case Analysis::Total:
        return in_total ? "r1hospow" : "r1hospcw";
    case Analysis::Periods:
        return "r1hospow";
    case Analysis::Synthetic:
        return "r1hospsw";
    case Analysis::Analytic:
        return "r1hospaw";
    default:
        return in_total ? "r1hospvf" : "r1hospvw";
    }
}

}

bool IncomeExpense::tiskni(Kh& kh, const QString& file) const {
    const auto found = rows(kh);
    if (!found)
        return false;
    // Jobs and job groups have the same columns in the sheet; they differ only in the length of
    // the key.
    const bool by_jobs = tvar == Breakdown::Jobs || tvar == Breakdown::JobGroups;
    if (!file.isEmpty()) {
        const AccountNames names(kh);
        const auto synthetic_name = [&](int syn) {
            const AccountName name = names.synthetic(syn);
            return kh.translator().jaz(name.czech, name.german, name.english);
        };
        const auto analytic_name = [&](int account) {
            const AccountName name = names.analytic(account);
            return kh.translator().jaz(name.czech, name.german, name.english);
        };
        // A column is a field as it stands, a field under another heading, or a new field with a
        // function that computes it from the row.
        std::vector<Projected> sheet;
        if (rozbor == Analysis::Postings) {
            using namespace HOSP_POHYB;
            sheet = {OBDOBI,
                     {"TYP", DTYP},
                     {"RADA", DDRUH},
                     {"INTCIS", DINTCIS},
                     {"POR", DPOR},
                     UCET,
                     {fields::text("au_nazev", 30), [&](const Row& row) { return analytic_name(row[UCET]); }},
                     HOSP_POHYB::STR,
                     {fields::text("str_nazev", 20),
                      [&](const Row& row) { return AccountNames(kh).centre(row[HOSP_POHYB::STR]); }},
                     ZAK};
            // KLIC_NAZEV holds a job's name only in these breakdowns; by centres it would put the
            // centre's name under the job heading.
            if (by_jobs)
                sheet.push_back({"zak_nazev", KLIC_NAZEV});
            sheet.insert(sheet.end(), {MD, DAL, POZN});
            // The print reads by account; the sheet goes document by document within each period.
            MemoryRows postings = *found;
            // Sorts a copy, since the rows found are constant.
            postings.sort({KLIC, OBDOBI, DTYP, DDRUH, DINTCIS, DPOR, UCET});
            return copytoxls_asking(kh, project(postings, sheet), file);
        }
        using namespace HOSP;
        if (tvar == Breakdown::Centres)
            sheet = {{"str", KLIC}, {"str_nazev", KLIC_NAZEV}};
        else if (by_jobs)
            sheet = {{"zak", KLIC}, {"zak_nazev", KLIC_NAZEV}};
        if (rozbor == Analysis::Synthetic || rozbor == Analysis::Analytic)
            sheet.insert(sheet.end(), {TR, SYN});
        if (rozbor == Analysis::Synthetic)
            sheet.push_back({fields::text("su_nazev", 30), [&](const Row& row) { return synthetic_name(row[SYN]); }});
        if (rozbor == Analysis::Analytic)
            sheet.insert(sheet.end(), {UCET, {fields::text("au_nazev", 30), [&](const Row& row) {
                                                  return analytic_name(row[UCET]);
                                              }}});
        // By periods, and the firm's total, each range heads its own sums with its period.
        if (rozbor == Analysis::Periods || (rozbor == Analysis::Total && tvar == Breakdown::Total))
            sheet.insert(sheet.end(), {OBDOBI, VYNOS, NAKLAD, POHYB, SOBDOBI, SVYNOS, SNAKLAD, SPOHYB});
        else
            sheet.insert(sheet.end(), {VYNOS, NAKLAD, POHYB, SVYNOS, SNAKLAD, SPOHYB});
        return copytoxls_asking(kh, project(*found, sheet), file);
    }

    const char* result = vyber == Accounts::Revenues ? "VÝNOSY" : vyber == Accounts::Costs ? "NÁKLADY" : "ZISK";
    const char* shape = tvar == Breakdown::Total ? "C" : tvar == Breakdown::Centres ? "S" : "Z";
    // The month counts include both ends: 201401 to 201403 gives 2 + 1 = 3. The two lookups join
    // the account tables to the rows by syn and ucet.
    tiskw(kh, PrintJob(layout_of(tvar, rozbor), *found)
                  .value("qqood", main.from)
                  .value("qqodo", main.to)
                  .value("qqmod", comparison.from)
                  .value("qqmdo", comparison.to)
                  .value("qqprum", prumer)
                  .value("qqmesicu", months_between(main.from, main.to) + 1)
                  .value("qqsmesicu", months_between(comparison.from, comparison.to) + 1)
                  .value("qqzisk", result)
                  .value("qqsest", shape)
                  .value("qqstr", cstr.trimmed())
                  .value("qqzak", czak.trimmed())
                  .value("podminka", podminka(kh.firm()))
                  .lookup("SYUCTY", kh.table(SYUCTY::table), "SUCET", "syn")
                  .lookup("ANUCTY", kh.table(ANUCTY::table), "AUCET", "ucet"));
    // Only an export can report that nothing was written; a print that gets this far counts as
    // done.
    return true;
}

}
