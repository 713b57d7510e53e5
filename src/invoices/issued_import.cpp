/*
 * Fills the staging tables with invoices of another program and completes them. import_fa lets
 * choose_setting pick a row of NASTIMP, then has either natf_dbf or an outside program write the
 * staged invoices and lines. An invoice and its lines are tied by a link code, KODFA in one table
 * and KODDO in the other. Afterwards set_line_centres, complete and ocisluj work on the staging
 * set as a whole, whichever way it was filled, which is why it must be empty at the start.
 */
#include "invoices/issued_import.h"

#include "dictionary/dandok.h"
#include "dictionary/doklfr.h"
#include "dictionary/drufakt.h"
#include "dictionary/fakturyr.h"
#include "dictionary/nastimp.h"
#include "dictionary/str.h"
#include "frame/chart_of_accounts.h"
#include "frame/error_log.h"
#include "frame/kh.h"
#include "frame/periods.h"
#include "invoices/staging.h"
#include "masterdata/external_program.h"
#include "platform/base/error.h"
#include "posting/aktualni_obdobi.h"
#include "posting/currency.h"
#include "posting/kinds.h"

#include <QFileInfo>

namespace vorn {
namespace {

using namespace FAKTURYR;

// Compared with two different fields: VFESO, where it selects the second pair of kinds, and VFPLA,
// where it marks rows that the reader "F" leaves out.
constexpr int daily_takings = 9;
constexpr int paid_by_order = 6;

/// A source file, open for reading, with the fields that the import needs. Null after the reason was told.
std::shared_ptr<Table> open_source(Kh& kh, const QString& path, const QStringList& needed) {
    if (!kh.paths().file_exists(path)) {
        kh.stop(kh.tx("Nenašel jsem soubor ") + path + ".");
        return nullptr;
    }
    try {
        auto table = kh.session().open_file(path, {.read_only = true});
        for (const QString& field : needed)
            if (!table->has_field(field)) {
                kh.stop(kh.tx("Soubor nemá potřebnou strukturu:") + "\n" + path);
                return nullptr;
            }
        // The count itself is dropped; an Error that the call throws is caught below and told as
        // an unreadable file.
        table->record_count();
        return table;
    } catch (const Error& error) {
        kh.chyba(error_code(error), error.message());
        kh.stop(kh.tx("Soubor nelze přečíst:") + "\n" + path);
        return nullptr;
    }
}

/// The rows of a source file; nothing after the reason was told.
std::optional<std::vector<Row>> rows_of(Kh& kh, const Table& source, const QString& path) {
    // Takes the whole file into memory, so that read errors come up before the caller starts its
    // transaction.
    try {
        return source.rows();
    } catch (const Error& error) {
        kh.chyba(error_code(error), error.message());
        kh.stop(kh.tx("Soubor nelze přečíst:") + "\n" + path);
        return std::nullopt;
    }
}

/// A field of a file that another program wrote; one it lacks is empty.
Value field(const Row& row, const char* name) {
    // Lets staged_invoice and stage_postings ask for fields that open_source does not insist on.
    return row.has_field(name) ? row.value(name) : Value();
}

// Takes a period as year and month in one number, goes to the first day of the next one and steps
// a day back: 202402 leads to 1 March 2024 and so to 29 February 2024. December works too, as
// 202312 leads to 1 January 2024.
Date last_day_of(int period) {
    const int next = addobd(period, 0, 1);
    return Date(next / 100, next % 100, 1) - 1;
}

/// What the chosen setting says. Every value comes from that one row.
struct Setting {
    QString invoices;
    QString postings;
    QString kinds[2]; ///< of ordinary rows, and of rows marked 9
    QString tax_kinds[2];
    // 0 means that the centre is taken from the source rows; another value overrides them.
    int centre = 0;
    // Fewer than two characters select the built-in reader, "TXT" is a case of its own, and
    // anything else names an outside program.
    QString reader;

    explicit Setting(const Row& row)
        : invoices(row[NASTIMP::SOUBVF].trimmed()), postings(row[NASTIMP::SOUBUC].trimmed()),
          kinds{row[NASTIMP::DRF0], row[NASTIMP::DRF9]}, tax_kinds{row[NASTIMP::DRD0], row[NASTIMP::DRD9]},
          centre(row[NASTIMP::STR]), reader(row[NASTIMP::SOUBEX].trimmed()) {}
    // "F" is a single character, so it still runs the built-in reader, only with rows left out.
    bool leaves_out_marked() const { return reader.compare("F", Qt::CaseInsensitive) == 0; }
};

/// The staged row of an invoice of the other program, under the link code of its posting lines.
Row staged_invoice(Kh& kh, const Setting& setting, Table& staged, const Row& from, const QString& code) {
    const auto number = [&](const char* name) { return field(from, name).to_decimal(); };
    const auto kind_name = [&](const QString& kind_code) {
        const auto kind = kh.table(DRUFAKT::table).find(DRUFAKT::DRUFA, kind_code);
        return kind ? (*kind)[DRUFAKT::NAZFA] : QString();
    };
    const auto tax_name = [&](const QString& kind_code) {
        const auto kind = kh.table(DANDOK::table).find(DANDOK::DRUDD, kind_code);
        return kind ? (*kind)[DANDOK::NAZDD] : QString();
    };
    const bool centres = kh.firm().cfstr;
    // Index into kinds and tax_kinds: 1 when VFESO is 9, otherwise 0.
    const int marked = number("VFESO") == daily_takings ? 1 : 0;
    const Date issued = field(from, "VFDAV").to_date();
    const int supply_period = number("VFOBD").to_int();
    const int centre = centres ? (setting.centre != 0 ? setting.centre : number("VFCPR").to_int()) : 0;
    Row row = staged.blank();
    // The supply date is the issue date unless VFOBD names another month, and then it is the last
    // day of that month: issued on 3 March 2024 with VFOBD 202402, it becomes 29 February 2024.
    // VFOBD 0 keeps the issue date. PLCFA is set when VFCAS is above 0, or for type 6 even without
    // it. Kinds that are not found leave their names empty.
    row.set(ID, kh.new_id(IdKind::Staged, staged))
        .set(KODFA, code)
        .set(DRUFA, setting.kinds[marked])
        .set(DDDFA, setting.tax_kinds[marked])
        .set(NAZDFA, kind_name(setting.kinds[marked]))
        .set(DDNFA, tax_name(setting.tax_kinds[marked]))
        .set(SMEFA, invoice_side::issued)
        .set(CISFA, number("VFCIS").to_int64())
        .set(CASFA, number("VFCAS"))
        .set(PRIFA, issued)
        .set(DATFA, field(from, "VFDAS").to_date())
        .set(DUZPFA, obdobi(issued) == supply_period || supply_period == 0 ? issued : last_day_of(supply_period))
        .set(AD1FA, field(from, "VFNA1").to_text())
        .set(AD2FA, field(from, "VFNA2").to_text())
        .set(UCTFA, field(from, "VFUCT").to_text())
        .set(SPEFA, number("VFSPE").to_int64())
        .set(PLCFA, number("VFCAS") > 0 || number("VFTYP") == paid_by_order)
        .set(CFMFA, number("VFCFM").to_int64())
        .set(CASFA0, number("VFCAS0"))
        .set(CASFA1, number("VFCAS1"))
        .set(CASFA2, number("VFCAS2"))
        .set(DANFA1, number("VFSDA1"))
        .set(DANFA2, number("VFSDA2"));
    // A centre that STR does not know is still stored, only without a name.
    if (centres) {
        row.set(STRFA, centre);
        if (const auto found = kh.table(STR::table).find(STR::SCIS, centre))
            row.set(STNFA, (*found)[STR::SNAZ]);
    }
    return row;
}

/// Stages the block of posting rows of a posted invoice under its link code; false when there is none.
bool stage_postings(Kh& kh, const Setting& setting, const Row& from, const std::vector<Row>& posting_rows,
                    const QString& code) {
    if (!field(from, "VFZUC").to_bool())
        return false;
    Table& lines = kh.table(imported_entry_file.lines);
    const qint64 symbol = field(from, "VFCIS").to_decimal().to_int64();
    const Decimal type = field(from, "VFTYP").to_decimal();
    // A posting row belongs by its symbol and type; type 0 in the row fits an invoice of any type.
    const auto belongs = [&](const Row& posting) {
        const Decimal posting_type = field(posting, "UTYP").to_decimal();
        return field(posting, "UCIS").to_int64() == symbol && (posting_type == 0 || posting_type == type);
    };
    bool posted = false;
    // Takes only the first unbroken run of matching rows. With symbols 10, 10, 11, 10, invoice 10
    // gets two lines, so the file must keep the rows of an invoice together.
    for (auto block = std::ranges::find_if(posting_rows, belongs); block != posting_rows.end() && belongs(*block);
         ++block) {
        // The centre is taken here even if the firm keeps none; set_line_centres puts that right
        // afterwards.
        const int line_centre = setting.centre != 0 ? setting.centre : field(*block, "USTR").to_int();
        lines.append(lines.blank()
                         .set(DOKLFR::UCET, field(*block, "UUCT").to_int())
                         .set(DOKLFR::STR, line_centre)
                         .set(DOKLFR::MD, field(*block, "UMDA").to_decimal())
                         .set(DOKLFR::DAL, field(*block, "UDAL").to_decimal())
                         .set(DOKLFR::VARS, symbol)
                         .set(DOKLFR::KODDO, code));
        posted = true;
    }
    return posted;
}

/// The built-in reader of a pair of tables: one row per invoice, and blocks of posting rows by variable symbol.
bool natf_dbf(Kh& kh, const Setting& setting, Staging& staging) {
    const QString invoices_path = kh.paths().resolve(setting.invoices);
    // Only the fields named here are required; others that are missing are read as empty. If the
    // first file fails, the second is not opened, so the user gets one message.
    const auto source = open_source(kh, invoices_path, {"VFCIS", "VFCAS", "VFESO", "VFZUC"});
    const QString postings_path = source ? kh.paths().resolve(setting.postings) : QString();
    const auto postings = source ? open_source(kh, postings_path, {"UCIS", "UTYP", "UUCT", "UMDA", "UDAL"}) : nullptr;
    if (!postings)
        return false;

    // Only the reading of the other program's files is told as an unreadable file; a fault in writing our own staging
    // table is a fault of its own.
    const auto invoice_rows = rows_of(kh, *source, invoices_path);
    const auto posting_rows = invoice_rows ? rows_of(kh, *postings, postings_path) : std::nullopt;
    if (!posting_rows)
        return false;
    Table& staged = staging.invoices();
    // One transaction covers all invoices and lines, so a fault half way does not leave part of
    // the import in staging.
    Transaction transaction(kh.session());
    for (const Row& from : *invoice_rows) {
        if (setting.leaves_out_marked() && field(from, "VFPLA").to_decimal() == daily_takings)
            continue;
        const QString code = kh.unique_name();
        Row row = staged_invoice(kh, setting, staged, from, code);
        // The lines come before their invoice because the result decides ZUCFA and MUC: an invoice
        // marked VFZUC for which no posting row is found is staged as not posted.
        const bool posted = stage_postings(kh, setting, from, *posting_rows, code);
        staged.append(row.set(ZUCFA, posted).set(MUC, posted));
    }
    transaction.commit();
    return true;
}

/// Lines on accounts not kept by centre take the overhead centre; without centres no line has one.
void set_line_centres(Kh& kh) {
    Table& lines = kh.table(imported_entry_file.lines);
    const bool centres = kh.firm().cfstr;
    Transaction transaction(kh.session());
    for (Row& line : lines.rows()) {
        const int centre = centres ? kept_centre(kh, line[DOKLFR::UCET], line[DOKLFR::STR]) : 0;
        // Rows whose centre already fits are not written again.
        if (centre != line[DOKLFR::STR])
            lines.update(line.set(DOKLFR::STR, centre));
    }
    transaction.commit();
}

// Fills only what is still missing, since an outside program may have written some of it. Crown
// invoices get the crown currency, rate 1 and CASFA as their currency amount, while foreign ones
// keep their own values. The built-in reader sets no OBDFA, so its invoices take the current
// period of their kind here.
void complete(Kh& kh, Staging& staging) {
    Table& staged = staging.invoices();
    Transaction transaction(kh.session());
    for (Row& row : staged.rows()) {
        if (!row[CIZMFA])
            row.set(MENAFA, crown_currency).set(CASMFA, row[CASFA]).set(KURSFA, 1);
        if (row[ID].trimmed().isEmpty())
            row.set(ID, kh.new_id(IdKind::Staged, staged));
        if (row[OBDFA] == 0)
            row.set(OBDFA, aktualni_obdobi::faktur(kh, row[DRUFA]));
        staged.update(row);
    }
    transaction.commit();
}

// No setting gives a message, a single one is confirmed by a question, and several are offered by
// name. Settings without a name do not count.
std::optional<Row> choose_setting(Kh& kh, const ImportChoice& choose) {
    const std::vector<Row> settings = kh.table(NASTIMP::table).rows([](const Row& row) {
        return row[NASTIMP::TYPIMP] == 1 && !row[NASTIMP::NAZEV].trimmed().isEmpty();
    });
    if (settings.empty()) {
        kh.inform(kh.tx("Není nastavena žádná cesta pro import "));
        return std::nullopt;
    }
    if (settings.size() == 1) {
        if (kh.ask(kh.tx("Přejete si importovat počítačem vydané faktury ?")))
            return settings.front();
        kh.stop(kh.tx("Import nebyl proveden."));
        return std::nullopt;
    }
    QStringList names;
    for (const Row& setting : settings)
        names << setting[NASTIMP::NAZEV].trimmed();
    // names runs parallel to settings, so the answer indexes both; the callback must return a
    // position within names. A cancelled choice ends without a message.
    const auto chosen = choose(names);
    return chosen ? std::optional(settings[size_t(*chosen)]) : std::nullopt;
}

}

void import_fa(Kh& kh, Staging& staging, const ImportChoice& choose) {
    // The checks come before the choice of a setting, so a refusal here costs the user no answers.
    if (!staging.invoices().is_empty())
        return kh.stop(kh.tx("Soubor faktur obsahuje data.") + "\n" + kh.tx("Nebyly importovány nové."));
    if (!kh.use(NASTIMP::table))
        return kh.stop(kh.tx("Soubor s nastavením importu."));
    if (!kh.use(imported_entry_file.invoices) || !kh.use(imported_entry_file.lines))
        return kh.stop(kh.tx("Nepodařilo se otevřít soubory pro import."));
    const auto chosen = choose_setting(kh, choose);
    if (!chosen)
        return;
    const Setting setting(*chosen);

    if (setting.reader.size() < 2) {
        if (!natf_dbf(kh, setting, staging))
            return;
    } else if (setting.reader.compare("TXT", Qt::CaseInsensitive) == 0) {
        kh.stop(kh.tx("Import TXT není implementován."));
    } else {
        const auto program = kh.paths().find(setting.reader);
        if (!program)
            return kh.inform(kh.tx("Soubor ") + setting.reader + kh.tx(" nenalezen !"));
        // The program runs in the folder that holds this station's staged invoice table.
        const QString data_folder =
            QFileInfo(kh.paths().resolve(kh.station().path_of(imported_entry_file.invoices))).absolutePath();
        run_external_program(kh, *program,
                             {QFileInfo(kh.paths().resolve(setting.invoices)).absoluteFilePath(),
                              QFileInfo(kh.paths().resolve(setting.postings)).absoluteFilePath(),
                              QString::number(setting.centre)},
                             data_folder);
    }
    // Needed after either way of import, because neither natf_dbf nor an outside program settles
    // the centres by account.
    set_line_centres(kh);
    complete(kh, staging);
    staging.ocisluj();
}

}
