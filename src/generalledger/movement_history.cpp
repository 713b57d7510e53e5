/*
 * Gathers the movements of several accounting years into one table in memory and prints it or
 * writes it to a workbook. `proposed` sets up the list of years and the bounds; `rows` then lets
 * one YearReader go through the years, each in its own folder, and append what it finds to a
 * shared set of rows. Within a year the general-ledger lines are read before the journal, and both
 * pass the same test of period, account, centre and job. Sorting and the account names come after
 * the last year, so that movements of one account stand together across years.
 */
#include "generalledger/movement_history.h"

#include "dictionary/anucty.h"
#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "dictionary/hlaknif.h"
#include "dictionary/idoklady.h"
#include "dictionary/kniha.h"
#include "dictionary/mrcesty.h"
#include "dictionary/platby.h"
#include "dictionary/pokladna.h"
#include "frame/copytoxls.h"
#include "frame/kh.h"
#include "frame/tiskw.h"
#include "platform/base/error.h"
#include "platform/base/paths.h"
#include "platform/xbase/projection.h"
#include "platform/xbase/table.h"

namespace vorn {
namespace {

using namespace TISK_HIST;

/// The first year whose data the history reads.
constexpr int first_year = 1991;
/// Documents numbered from here on close the year and are never movements.
constexpr qint64 closing_documents = 99998;

/// The highest account of the firm's length of analytic accounts.
int highest_of(int analytic_digits) {
    // The result has three nines more than there are analytic digits: 1 gives 9999 and 5 gives
    // 99999999. Two digits, and any number without a case of its own, give 99999.
    switch (analytic_digits) {
    case 1:
        return 9999;
    case 3:
        return 999999;
    case 4:
        return 9999999;
    case 5:
        return 99999999;
    default:
        return 99999;
    }
}

/// The tables of one year, opened in its folder for as long as it is read.
struct YearTables {
    std::shared_ptr<Table> dod;
    std::shared_ptr<Table> journal;
    std::shared_ptr<Table> lines;
    // These three are opened only for a year whose journal has no DDRUH field; otherwise they stay
    // null and must not be used.
    std::shared_ptr<Table> cash;
    std::shared_ptr<Table> bank;
    std::shared_ptr<Table> invoices;
};

class YearReader {
public:
    YearReader(Kh& kh, const MovementHistory& history, MemoryRows& found) : kh_(kh), history_(history), found_(found) {}

    void read(const HistoryYear& year) {
        const auto waiting =
            kh_.prompts().progress(kh_.tx("Prohledávám rok ") + QString::number(year.year) + " Složka: " + year.folder);
        const QString dod_file = Paths::join_path(year.folder, DOD::table.file);
        // A year without its DOD is reported and skipped, and `rows` goes on with the next one.
        if (!kh_.session().exists(dod_file)) {
            kh_.stop("Soubor DOD.DBF ve složce " + year.folder + " nebyl nalezen.");
            return;
        }
        YearTables tables;
        // All tables are opened before the first row is appended, so a year with a table that
        // cannot be opened adds nothing instead of half its movements.
        try {
            tables = open(year.folder);
        } catch (const Error& fault) {
            kh_.stop(fault.message());
            return;
        }
        // An empty DOD gives a blank row, because `front` must not be called on an empty list.
        const Row dod = tables.dod->rows().empty() ? tables.dod->blank() : tables.dod->rows().front();
        int first = dod.value(DOD::DOBDU1).to_int();
        int last = dod.value(DOD::DOBDU2).to_int();
        // Integer division cuts off the month: 200101 becomes 200100, the period of the opening
        // balance.
        const int opening = first / 100 * 100;
        if (history_.obdobi1 > last || history_.obdobi2 < first)
            return;
        // The opening balance is read only in the year where the range begins with it. For 200100
        // to 200212 the rows of 200100 are taken, but those of 200200 are not when that year
        // starts at 200201; they would repeat what the movements of 2001 already add up to. The
        // comparison uses the bound as asked for, not the one narrowed to the year below.
        const bool with_opening = history_.obdobi1 == opening;
        first = std::max(first, history_.obdobi1);
        last = std::min(last, history_.obdobi2);
        const auto in_range = [&](int period) {
            return (first <= period && period <= last) || (with_opening && period == opening);
        };
        const QString year_text = QString::number(year.year);
        tables.lines->scan([&](const Row& line) {
            if (!takes(line, in_range) || line.value(KNIHA::DOKLAD).to_int64() >= closing_documents)
                return;
            Row row = common(line, year_text + "K");
            // A ledger line is not looked up in the document tables: its own DOKLAD serves as the
            // number and the kind stays blank.
            found_.append(row.set(DTYP, "ID").set(DDRUH, "  ").set(DINTCIS, line.value(KNIHA::DOKLAD).to_int64()));
        });
        // The layout is told by the fields that the table has, once per year. With DDRUH the row
        // itself carries the kind and number of its document; without it `document_of` must find
        // them through DID.
        const bool oldest_layouts = tables.journal->has_field("DDRUH");
        const bool with_identity = tables.journal->has_field("DID");
        tables.journal->scan([&](const Row& line) {
            if (!takes(line, in_range) || line.value(HLAKNIF::EXPORT).to_bool())
                return;
            Row row = common(line, year_text + "F");
            // A write-off of the ledger names the invoice that it settles.
            const bool write_off = line.value("DTYP").to_text() == "UC";
            // The letter is put before the field names, so a write-off is read from STYP, SID,
            // SDRUH and SINTCIS, and other rows from DTYP, DID, DDRUH and DINTCIS.
            const char* side = write_off ? "S" : "D";
            row.set(DTYP, line.value(QString(side) + "TYP").to_text());
            if (with_identity)
                row.set(DID, line.value(write_off ? "SID" : "DID").to_text());
            if (oldest_layouts) {
                row.set(DDRUH, line.value(QString(side) + "DRUH").to_text());
                row.set(DINTCIS, line.value(QString(side) + "INTCIS").to_int64());
            } else {
                // Type and DID must already be set in the row, since the lookup starts from them.
                document_of(tables, row);
            }
            found_.append(row);
        });
    }

private:
    YearTables open(const QString& folder) const {
        const auto table = [&](const TableDeclaration& declaration) {
            return kh_.session().open_file(Paths::join_path(folder, declaration.file), {.read_only = true});
        };
        YearTables tables{table(DOD::table), table(HLAKNIF::table), table(KNIHA::table), {}, {}, {}};
        table(IDOKLADY::table);
        if (!tables.journal->has_field("DDRUH")) {
            tables.cash = table(POKLADNA::table);
            tables.bank = table(PLATBY::table);
            tables.invoices = table(FAKTURY::table);
        }
        return tables;
    }

    bool takes(const Row& line, const std::function<bool(int)>& in_range) const {
        if (!in_range(line.value(KNIHA::OBDOBI).to_int()))
            return false;
        const int account = line.value(KNIHA::UCET).to_int();
        // With the bounds as proposed the account is not compared at all. An older year may have
        // longer numbers: with 99999 as the firm's highest, account 311001 still gets through
        // here, though a plain comparison would drop it.
        const bool every_account = history_.ucet1 == 0 && history_.ucet2 == history_.ucet3;
        if (!every_account && (account < history_.ucet1 || account > history_.ucet2))
            return false;
        if (!centres_of(history_.str).contains(line.value(KNIHA::STR).to_int()))
            return false;
        // An emptied mask is not the same as "*": it lets through only rows without a job. Both
        // sides are trimmed so that padding does not count.
        const QString mask = history_.zak.trimmed();
        return mask == "*" || matches_job_mask(line.value(KNIHA::ZAK).to_text().trimmed(), mask);
    }

    // Journal rows come through here too and are read by the KNIHA fields, so both tables must
    // have fields of these names.
    Row common(const Row& line, const QString& year) const {
        Row row = found_.blank();
        row.set(ROK, year).set(PRECN, int(line.number())).set(OBDOBI, line.value(KNIHA::OBDOBI).to_int());
        row.set(UCET, line.value(KNIHA::UCET).to_int()).set(TISK_HIST::STR, line.value(KNIHA::STR).to_int());
        row.set(MD, line.value(KNIHA::MD).to_decimal()).set(DAL, line.value(KNIHA::DAL).to_decimal());
        return row.set(POZN, line.value(KNIHA::POZN).to_text());
    }

    /// The kind and number of the document, from that year's own tables.
    static void document_of(const YearTables& tables, Row& row) {
        // The first letter of the type picks the table. When the type has another letter or the
        // document is not found, the kind and number stay blank and the movement is still listed.
        const QString type = row[DTYP];
        const QString id = row[DID];
        if (type.startsWith('P')) {
            if (const auto found = tables.cash->find(POKLADNA::ID, id))
                row.set(DDRUH, found->value(POKLADNA::OZNPO).to_text())
                    .set(DINTCIS, found->value(POKLADNA::CVUPO).to_int64());
        } else if (type.startsWith('B')) {
            if (const auto found = tables.bank->find(PLATBY::ID, id))
                row.set(DDRUH, found->value(PLATBY::BANPL).to_text())
                    .set(DINTCIS, found->value(PLATBY::CVUPL).to_int64());
        } else if (type.startsWith('F')) {
            if (const auto found = tables.invoices->find(FAKTURY::ID, id))
                row.set(DDRUH, found->value(FAKTURY::DRUFA).to_text())
                    .set(DINTCIS, found->value(FAKTURY::SBOFA).to_int64());
        }
    }

    Kh& kh_;
    const MovementHistory& history_;
    MemoryRows& found_;
};

}

MovementHistory MovementHistory::proposed(Kh& kh) {
    MovementHistory history;
    for (const Row& listed : kh.table(MRCESTY::table).rows({}, {MRCESTY::MROK})) {
        // Every listed year from the first one that the program keeps; also those after 2020.
        if (listed[MRCESTY::MROK] < first_year)
            continue;
        QString folder = listed[MRCESTY::MCESTA].trimmed();
        if (!folder.endsWith('\\') && !folder.endsWith('/'))
            folder += '\\';
        history.roky.push_back({listed[MRCESTY::MROK], folder});
    }
    const Row dod = kh.dod();
    // Taken before the current year is appended, so that an empty list gives 200101. Otherwise a
    // first year of 1999 gives 199900, which brings in its opening balance.
    history.obdobi1 = history.roky.empty() ? 200101 : history.roky.front().year * 100;
    // The current year goes last, with the program's own data folder; 202401 gives the year 2024.
    history.roky.push_back({dod[DOD::DOBDU1] / 100, kh.folders().cesta_data});
    history.obdobi2 = std::max(dod[DOD::DOBD], dod[DOD::DOBDU]);
    // Equal bounds here, together with `ucet1` left at 0, are what `takes` recognises as every
    // account.
    history.ucet3 = history.ucet2 = highest_of(kh.firm().cfpau);
    return history;
}

MemoryRows MovementHistory::rows(Kh& kh) const {
    const auto waiting = kh.prompts().progress(kh.tx("Moment prosím ..."));
    MemoryRows collected(TISK_HIST::columns);
    YearReader reader(kh, *this, collected);
    for (const HistoryYear& year : roky)
        reader.read(year);
    // PRECN comes last so that lines of the same document keep their order in the table.
    std::vector<Row> sorted = collected.rows({}, {UCET, OBDOBI, DTYP, DDRUH, DINTCIS, PRECN});
    // Names come from the current accounts, also for old years; a movement whose account is no
    // longer there keeps an empty name.
    const Table& accounts = kh.table(ANUCTY::table);
    for (Row& row : sorted)
        if (const auto account = accounts.find(ANUCTY::AUCET, row[UCET]))
            row.set(NAZ_UCTU, (*account)[ANUCTY::ANAZEV]);
    return MemoryRows(collected.schema(), sorted);
}

bool MovementHistory::tiskni(Kh& kh, const QString& file) const {
    const MemoryRows found = rows(kh);
    // The workbook gets a choice of columns, without ROK, PRECN and DID, while the printed report
    // gets the whole rows.
    if (!file.isEmpty())
        return copytoxls(kh,
                         project(found, {OBDOBI, UCET, NAZ_UCTU, TISK_HIST::STR, MD, DAL, POZN, DTYP, DDRUH, DINTCIS}),
                         file, XlsStyle::Plain);
    tiskw(kh, PrintJob("r_histz1", found)
                  .value("qqobd1", obdobi1)
                  .value("qqobd2", obdobi2)
                  .value("qqucet1", ucet1)
                  .value("qqucet2", ucet2)
                  .value("qqucet3", ucet3)
                  .value("qqstr", str)
                  .value("qqzak", zak.trimmed()));
    return true;
}

}
