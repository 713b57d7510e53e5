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
#include "frame/first_start.h"
#include "frame/installation_settings.h"
#include "frame/kh.h"
#include "frame/structure_repair.h"
#include "platform/base/files.h"
#include "platform/base/text.h"
#include "yeartransition/transition_run.h"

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
        const bool old_opens = !run.kh.paths().file_exists(run.old_path(*table) + ".DBF") || run.open_old(*table);
        const bool new_opens = !run.kh.paths().file_exists(run.new_path(*table) + ".DBF") || run.open_new(*table);
        run.kh.session().close_all();
        if (!old_opens || !new_opens) {
            run.kh.prompts().message(QString("Soubor ") + table->alias + " - Převod se nazdařil.", {}, Icon::None);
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
    if (kh.jistota(question))
        repair_settings(kh, RepairPass::Structures);
    if (kh.jistota(question))
        repair_firm(kh, run.dir_n, RepairPass::Structures);
    if (kh.jistota("Přejete si provést reindexaci souborů ?#S datovými soubory nesmí nikdo pracovat."))
        repair_firm(kh, run.dir_n, RepairPass::Reindex);
    carry_settings_tables(run, iq_uzivatel, iq_prgn, iq_firmy);
}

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

TransitionChoice default_choice(const Paths& paths) {
    TransitionChoice choice;
    const QString usual = QString("c:\\tarvenix\\vr") + s_rok;
    const QString base = paths.folder_exists(usual + "v9\\data\\") ? usual + "v9\\" : usual + "w\\";
    choice.dir_s_uz = base + "data_nast";
    choice.dir_s = base + "data";
    return choice;
}

void prevod(Kh& kh, const TransitionChoice& choice) {
    Station& station = kh.station();
    TransitionRun run(kh, choice);
    if (choice.dir_s.trimmed().isEmpty() || kh.paths().is_same(run.dir_s, run.dir_n))
        return kh.stop("Složky starého a nového roku musí být různé.");
    if (!all_can_be_opened(run))
        return;

    save_folders(station);
    const bool iq_uzivatel = !has_settings_table(kh, "UZIVATEL");
    const bool iq_prgn = !has_settings_table(kh, "PRG_NAST");
    const bool iq_firmy = !has_settings_table(kh, "FIRMY");
    run.secrets.carry_key();

    if (choice.iq_struktury)
        repair_and_take_settings(run, iq_uzivatel, iq_prgn, iq_firmy);
    if (choice.iq_cis && !carry_code_lists(run))
        return;
    kh.session().close_all();
    run.kodyp.clear();
    if (choice.iq_pokl && !carry_cash(run))
        return;
    if (choice.iq_bank && !carry_bank(run))
        return;
    if (choice.iq_fa && !carry_invoices(run))
        return;
    kh.session().close_all();
    prevest_ucty(run);
}

TransitionRun::TransitionRun(Kh& kh, const TransitionChoice& choice)
    : kh(kh), choice(choice), dir_s(kh.paths().resolve(with_separator(choice.dir_s))),
      dir_s_uz(kh.paths().resolve(with_separator(choice.dir_s_uz))),
      dir_n(kh.paths().resolve(with_separator(kh.folders().ccfcis))),
      ccfnas(kh.paths().resolve(with_separator(kh.folders().ccfnas))), secrets(dir_s_uz, ccfnas) {
    kh.station().use_data_folder(kh.folders().ccfcis);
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

Table* TransitionRun::open_old(const TableDeclaration& table, const QString& alias) {
    OpenMode mode;
    mode.exclusive = true;
    mode.read_only = true;
    return kh.use(alias, old_path(table), mode);
}

Table* TransitionRun::open_new(const TableDeclaration& table, bool exclusive, const QString& alias) {
    OpenMode mode;
    mode.exclusive = exclusive;
    return kh.use(alias, new_path(table), mode);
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
    if (!kh.paths().file_exists(old_path(table) + ".DBF")) {
        kh.inform("Soubor ve starém roce " + kh.paths().shown_file(old_folder) + table.file + " nebyl nalezen !",
                  "Převod");
        return Copied::OldMissing;
    }
    Table* novy = open_new(table);
    if (!novy)
        return Copied::NewUnavailable;
    Table* stary = open_old(table);
    if (!stary)
        return Copied::OldUnreadable;
    std::vector<Row> rows;
    stary->scan([&](const Row& row) { rows.push_back(carried(*novy, row)); });
    if (change)
        change(rows);
    novy->replace_rows(rows);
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
    return QString(pokladna[POKLADNA::CASPOP] != 0 ? "PP" : "PV") +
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
