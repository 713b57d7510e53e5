#include "yeartransition/year_transition.h"

#include "dictionary/ccenik.h"
#include "dictionary/dandok.h"
#include "dictionary/dod.h"
#include "dictionary/dodf.h"
#include "dictionary/faktury.h"
#include "dictionary/firmy.h"
#include "dictionary/hlaknif.h"
#include "dictionary/platby.h"
#include "dictionary/pokladna.h"
#include "dictionary/prg_nast.h"
#include "dictionary/uzivatel.h"
#include "frame/cash_side.h"
#include "frame/error_log.h"
#include "frame/first_start.h"
#include "frame/installation_settings.h"
#include "frame/kh.h"
#include "frame/structure_repair.h"
#include "platform/base/files.h"
#include "platform/base/paths.h"
#include "platform/base/saved_variables.h"
#include "platform/base/text.h"
#include "yeartransition/kept_folder.h"
#include "yeartransition/transition_run.h"

#include <QDir>
#include <QFile>

namespace vorn {
namespace {

QString with_separator(const QString& folder) {
    return folder.trimmed().isEmpty() ? QString() : Paths::join_path(folder.trimmed(), {});
}

/// The tables whose failed open ends the run, as the chosen steps read them.
std::vector<const TableDeclaration*> indispensable_tables(const TransitionChoice& choice) {
    std::vector<const TableDeclaration*> tables;
    if (choice.iq_cis)
        tables.insert(tables.end(), {&DOD::table, &DODF::table, &CCENIK::table, &DANDOK::table});
    if (choice.iq_pokl)
        tables.insert(tables.end(), {&POKLADNA::table, &HLAKNIF::table});
    if (choice.iq_bank)
        tables.push_back(&PLATBY::table);
    if (choice.iq_fa)
        tables.insert(tables.end(), {&FAKTURY::table, &HLAKNIF::table});
    return tables;
}

/// Somebody who still works in either year holds a table that the run cannot do without: it is found here, before
/// anything is written, and the run does not begin.
bool all_can_be_opened(TransitionRun& run) {
    for (const TableDeclaration* table : indispensable_tables(run.choice)) {
        try {
            if (run.old_exists(*table))
                run.open_old(*table);
            if (run.kh.paths().file_exists(run.new_path(*table) + ".DBF"))
                run.open_new(*table);
            run.kh.session().close_all();
        } catch (const TransitionStop& stop) {
            run.kh.session().close_all();
            run.kh.chyba(error_code(stop), stop.message(), "prevod");
            run.kh.prompts().message(stop.message(), {}, Icon::None);
            return false;
        }
    }
    return true;
}

bool has_settings_table(const Kh& kh, const char* file) {
    return kh.paths().file_exists(Paths::join_path(kh.folders().ccfnas, QString(file) + ".DBF"));
}

/// Repairs the new installation as asked, then takes over the settings tables that it lacked before the run.
void repair_and_take_settings(TransitionRun& run, bool iq_uzivatel, bool iq_prgn, bool iq_firmy) {
    Kh& kh = run.kh;
    kh.session().close_all();
    const QString question = "Přejete si opravit struktury datových souborů ?#S datovými soubory nesmí nikdo pracovat.";
    // The repair tells of each table that it could not mend and goes on; the run cannot do without them.
    QStringList failed;
    if (kh.jistota(question))
        failed << repair_settings(kh, RepairPass::Structures);
    if (kh.jistota(question))
        failed << repair_firm(kh, run.dir_n, RepairPass::Structures);
    if (kh.jistota("Přejete si provést reindexaci souborů ?#S datovými soubory nesmí nikdo pracovat."))
        failed << repair_firm(kh, run.dir_n, RepairPass::Reindex);
    if (!failed.isEmpty())
        throw TransitionStop("Soubor " + failed.join(", ") +
                             " - Převod se nazdařil.\nNemohu opravit strukturu souboru.");
    carry_settings_tables(run, iq_uzivatel, iq_prgn, iq_firmy);
}

/// The new installation's folders, each once.
QStringList new_folders(const TransitionRun& run) {
    QStringList folders;
    for (const QString& folder : {run.ccfnas, run.dir_n})
        if (!std::ranges::any_of(folders, [&](const QString& kept) { return run.kh.paths().is_same(kept, folder); }))
            folders << QDir::cleanPath(folder);
    return folders;
}

/// What an earlier run that did not end left of the new year goes, so that this run starts from the new year as it
/// was before that one.
bool settle_unfinished(TransitionRun& run) {
    try {
        for (const QString& folder : new_folders(run))
            KeptFolder::settle(run.kh.station(), folder);
        return true;
    } catch (const Error& error) {
        run.kh.chyba(error_code(error), error.message(), "prevod");
        run.kh.stop("Převod se nazdařil.\nNedokončený předchozí převod nelze vrátit: " + error.message());
        return false;
    }
}

/// The installation beside this one whose folder is named as this one's with the old year in place of the new: the
/// old year of "UCTO2027" lies in "UCTO2026". Nothing when the name holds no year or there is no such folder.
std::optional<QString> old_installation(const Paths& paths, int new_year) {
    const QDir program(paths.start_folder());
    const QString name = program.dirName();
    const QString year = QString::number(new_year);
    const qsizetype at = name.lastIndexOf(year);
    if (at < 0)
        return std::nullopt;
    const QString old_name = QString(name).replace(at, year.size(), QString::number(new_year - 1));
    QDir parent = program;
    if (!parent.cdUp() || !parent.exists(old_name))
        return std::nullopt;
    return parent.absoluteFilePath(old_name);
}

/// The steps as chosen, from the repair to the account conversion.
void run_steps(TransitionRun& run) {
    Kh& kh = run.kh;
    const TransitionChoice& choice = run.choice;
    const bool iq_uzivatel = !has_settings_table(kh, "UZIVATEL");
    const bool iq_prgn = !has_settings_table(kh, "PRG_NAST");
    const bool iq_firmy = !has_settings_table(kh, "FIRMY");
    run.secrets.carry_key();

    if (choice.iq_struktury)
        repair_and_take_settings(run, iq_uzivatel, iq_prgn, iq_firmy);
    if (choice.iq_cis)
        carry_code_lists(run);
    kh.session().close_all();
    run.kodyp.clear();
    if (choice.iq_pokl)
        carry_cash(run);
    if (choice.iq_bank)
        carry_bank(run);
    if (choice.iq_fa)
        carry_invoices(run);
    kh.session().close_all();
    prevest_ucty(run);
}

/// The text of a run that failed: where and why, and what became of the new year.
QString failure_text(const Error& error, const QString& outcome) {
    const QString where =
        dynamic_cast<const TransitionStop*>(&error) ? error.message() : "Převod se nazdařil.\n" + error.message();
    return where + "\n\n" + outcome;
}

}

void stop_at(const TableDeclaration& table, const std::exception& cause) {
    throw TransitionStop(QString("Soubor ") + table.alias + " - Převod se nazdařil.\n" +
                         QString::fromUtf8(cause.what()));
}

void prepare_installation(Station& station) {
    for (const char* folder : {"PRAC", "DATA", "DATA_DEF", "DATA_NAST", "REP", "ZAL", "EXPORTY", "IMPORTY"})
        station.paths().make_folder(folder);
    load_folders(station);
    // The new year's folder may hold nothing but the program: the tables that its first start would have laid (the
    // template firm, the tax calendar, the statements' lines) are laid here, so that the new year opens and prints
    // its statements.
    write_shipped_tables(station.paths(), station.folders);
}

TransitionChoice default_choice(const Station& station) {
    constexpr int december = 12;
    const Date today = station.clock().today();
    const int new_year = today.month() == december ? today.year() + 1 : today.year();
    TransitionChoice choice;
    choice.s_rok = QString::number(new_year - 1);
    choice.uobdobi = (new_year - 1) * 100 + december;
    choice.nobdobi = new_year * 100 + 1;
    if (const auto old = old_installation(station.paths(), new_year)) {
        const Paths old_paths(*old);
        Folders folders;
        if (const auto saved = SavedVariables::load(old_paths.resolve(folders_file))) {
            folders.ccfnas = saved->get("ccfnas", folders.ccfnas).to_text().trimmed();
            folders.ccfcis = saved->get("ccfcis", folders.ccfcis).to_text().trimmed();
        }
        for (const auto& [folder, box] : {std::pair(folders.ccfnas, &choice.dir_s_uz), {folders.ccfcis, &choice.dir_s}})
            if (old_paths.folder_exists(folder))
                *box = station.paths().shown_file(old_paths.resolve(folder));
    }
    return choice;
}

void prevod(Kh& kh, const TransitionChoice& choice) {
    Station& station = kh.station();
    TransitionRun run(kh, choice);
    if (choice.dir_s.trimmed().isEmpty() || kh.paths().is_same(run.dir_s, run.dir_n))
        return kh.stop("Složky starého a nového roku musí být různé.");
    // The new year keeps the old year's folder among its firm values and in its list of years; cut to its field, it
    // would lead nowhere.
    if (const auto too_long = path_too_long(kh.paths().stored_folder(run.dir_s), DOD::DCKNIHAS.width);
        too_long && choice.iq_cis)
        return kh.stop(*too_long + "\nPřevod nebyl zahájen: zpřístupněte starý rok kratší cestou.");
    if (!settle_unfinished(run) || !all_can_be_opened(run))
        return;
    // The new year is built in place, its folders kept as they were: it is either whole at the end or put back, and
    // until then the main program refuses it.
    std::vector<KeptFolder> kept;
    try {
        save_folders(station);
        for (const QString& folder : new_folders(run))
            kept.emplace_back(station, folder);
    } catch (const Error& error) {
        try {
            for (KeptFolder& folder : kept)
                folder.release();
        } catch (const Error&) {
            // Unchanged, it stays marked until the next run takes it back.
        }
        kh.chyba(error_code(error), error.message(), "prevod");
        return kh.stop(failure_text(error, "Nový rok zůstal, jak byl před převodem."));
    }
    try {
        run_steps(run);
    } catch (const Error& error) {
        kh.session().close_all();
        QString outcome = "Nový rok zůstal, jak byl před převodem.";
        try {
            for (KeptFolder& folder : kept)
                folder.take_back();
        } catch (const Error& failure) {
            outcome = "Nový rok se nepodařilo vrátit do stavu před převodem (" + failure.message() +
                      ").\nDokud převod znovu nespustíte a nedokončíte, nový rok nelze otevřít.";
        }
        // Logged only now, for the error log may lie in a folder that was put back.
        kh.chyba(error_code(error), error.message(), "prevod");
        return kh.stop(failure_text(error, outcome));
    }
    try {
        for (KeptFolder& folder : kept)
            folder.release();
    } catch (const Error& error) {
        kh.chyba(error_code(error), error.message(), "prevod");
        return kh.stop(failure_text(error, "Převod nelze dokončit. Dokud jej znovu nespustíte a nedokončíte, nový rok "
                                           "nelze otevřít."));
    }
    kh.inform("Účty byly převedeny.");
}

TransitionRun::TransitionRun(Kh& kh, const TransitionChoice& choice)
    : kh(kh), choice(choice), dir_s(kh.paths().resolve(with_separator(choice.dir_s))),
      dir_s_uz(kh.paths().resolve(with_separator(choice.dir_s_uz))),
      dir_n(kh.paths().resolve(with_separator(kh.folders().ccfcis))),
      ccfnas(kh.paths().resolve(with_separator(kh.folders().ccfnas))), secrets(dir_s_uz, ccfnas) {
    kh.station().use_data_folder(kh.folders().ccfcis);
    // The old year may lie on a share that this station may only read, and others may read it meanwhile.
    for (const auto& [given, folder] : {std::pair(choice.dir_s, dir_s), std::pair(choice.dir_s_uz, dir_s_uz)})
        if (!given.trimmed().isEmpty() && !kh.paths().is_same(folder, dir_n) && !kh.paths().is_same(folder, ccfnas)) {
            kh.station().database().only_read(folder);
            only_read << folder;
        }
}

TransitionRun::~TransitionRun() {
    kh.station().database().close_all();
    for (const QString& folder : only_read)
        kh.station().database().may_write(folder);
}

bool TransitionRun::is_settings_table(const TableDeclaration& table) const {
    return &table == &UZIVATEL::table || &table == &PRG_NAST::table || &table == &FIRMY::table;
}

QString TransitionRun::old_path(const TableDeclaration& table) const {
    return Paths::join_path(is_settings_table(table) ? dir_s_uz : dir_s, table.file);
}

QString TransitionRun::new_path(const TableDeclaration& table) const {
    return Paths::join_path(is_settings_table(table) ? ccfnas : dir_n, table.file);
}

bool TransitionRun::old_exists(const TableDeclaration& table) const {
    return kh.paths().file_exists(old_path(table) + ".DBF");
}

Table& TransitionRun::open_old(const TableDeclaration& table, const QString& alias) {
    OpenMode mode;
    mode.exclusive = true;
    mode.read_only = true;
    try {
        Table& stary = kh.session().open(alias, old_path(table), mode);
        // What another program's cut-short append left would be carried in part.
        stary.require_all_counted();
        return stary;
    } catch (const Error& error) {
        stop_at(table, error);
    }
}

Table& TransitionRun::open_new(const TableDeclaration& table, bool exclusive, const QString& alias) {
    OpenMode mode;
    mode.exclusive = exclusive;
    try {
        return kh.session().open(alias, new_path(table), mode);
    } catch (const Error& error) {
        stop_at(table, error);
    }
}

Row TransitionRun::carried(const Table& target, const Row& source) const {
    Row row = target.blank().copy_from(source);
    for (int column = 0; column < int(row.schema()->columns().size()); ++column) {
        const FieldType type = row.schema()->columns()[column].type;
        if (type != FieldType::Text && type != FieldType::Memo)
            continue;
        const QString stored = row.value(column).to_text();
        if (Secrets::is_protected(stored))
            row.set_value(column, Value(secrets.carry(stored)));
    }
    return row;
}

Copied TransitionRun::xappe(const TableDeclaration& table, const std::function<void(std::vector<Row>&)>& change) {
    kh.session().close_all();
    const QString old_folder = is_settings_table(table) ? dir_s_uz : dir_s;
    if (!old_exists(table)) {
        kh.inform("Soubor ve starém roce " + kh.paths().shown_file(old_folder) + table.file + " nebyl nalezen !",
                  "Převod");
        return Copied::OldMissing;
    }
    Table& novy = open_new(table);
    Table& stary = open_old(table);
    std::vector<Row> rows;
    try {
        stary.scan([&](const Row& row) { rows.push_back(carried(novy, row)); });
        if (change)
            change(rows);
        novy.replace_rows(rows);
    } catch (const TransitionStop&) {
        throw;
    } catch (const Error& error) {
        stop_at(table, error);
    }
    return Copied::Whole;
}

SecretCarrier::SecretCarrier(const QString& old_settings, const QString& new_settings)
    : old_settings_(old_settings), new_settings_(new_settings) {}

void SecretCarrier::carry_key() const {
    const QString old_key = Paths(old_settings_).resolve(Secrets::key_file_name);
    const QString new_key = Paths(new_settings_).resolve(Secrets::key_file_name);
    if (QFile::exists(old_key) && !QFile::exists(new_key) && QFile::copy(old_key, new_key))
        QFile::setPermissions(new_key, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
}

QString SecretCarrier::carry(const QString& stored) const {
    const Secrets old_secrets(old_settings_);
    const QString secret = old_secrets.reveal(stored);
    if (secret.isEmpty())
        return stored;
    const Secrets new_secrets(new_settings_);
    return new_secrets.reveal(stored) == secret ? stored : new_secrets.protect(secret);
}

QString cash_key(const Row& pokladna) {
    return QString(is_cash_receipt(pokladna) ? "PP" : "PV") +
           QString::number(pokladna[POKLADNA::OBDPO]).rightJustified(6) +
           pokladna[POKLADNA::OZNPO].leftJustified(2, ' ', true) +
           QString::number(pokladna[POKLADNA::CVUPO]).rightJustified(6, '0');
}

QString invoice_key(const Row& faktura) {
    return QString(faktura[FAKTURY::SMEFA] == "D" ? "FD" : "FO") +
           QString::number(faktura[FAKTURY::OBDFA]).rightJustified(6) +
           faktura[FAKTURY::DRUFA].leftJustified(2, ' ', true) +
           QString::number(faktura[FAKTURY::SBOFA]).rightJustified(6, '0');
}

std::optional<QString> journal_key(const Row& hlaknif) {
    // Only the older layout of the journal names its document by period, kind and number.
    if (!hlaknif.has_field("DOBDOBI") || !hlaknif.has_field("DDRUH") || !hlaknif.has_field("DINTCIS"))
        return std::nullopt;
    return hlaknif[HLAKNIF::DTYP].leftJustified(2, ' ', true) +
           QString::number(hlaknif.value("DOBDOBI").to_int()).rightJustified(6) +
           hlaknif.value("DDRUH").to_text().leftJustified(2, ' ', true) +
           QString::number(hlaknif.value("DINTCIS").to_int64()).rightJustified(6, '0');
}

}
