/*
 * Brings data tables to their declared structure and removes deleted rows for good. The menu
 * commands ask and call run_passes, which runs a settings or firm repair for each accepted pass;
 * that goes through mend_all, which hands the tables to mend one by one. A failed table is
 * collected by its alias and does not stop the others. A structure version is written only after a
 * structure pass without failures. Identities of deleted documents are saved to a list in the data
 * folder before their rows disappear.
 */
#include "frame/structure_repair.h"

#include "dictionary/dod.h"
#include "dictionary/faktury.h"
#include "dictionary/idoklady.h"
#include "dictionary/platby.h"
#include "dictionary/pokladna.h"
#include "dictionary/prg_nast.h"
#include "dictionary/soubory.h"
#include "dictionary/zapocty.h"
#include "frame/error_log.h"
#include "frame/kh.h"
#include "frame/start_up.h"
#include "platform/base/error.h"
#include "platform/base/files.h"

#include <QFileInfo>

namespace vorn {
namespace {

/// The one switch that older data have in place of DPOZNPOP and DPOZNPOV.
constexpr auto DPOZNPO = fields::logical("DPOZNPO");

// The repair rewrites the file, so nobody else may have it open. A failure is reported here, and
// the null result makes mend count the table as failed.
std::shared_ptr<Table> open_exclusively(Kh& kh, const QString& path) {
    try {
        return kh.session().open_file(kh.paths().resolve(path + ".DBF"), {.exclusive = true});
    } catch (const Error& error) {
        report_unopened(kh, path, error);
        return nullptr;
    }
}

/// The documents whose identities other installations know them by: a branch's package tells the head office which of
/// them it deleted.
bool is_document_table(const TableDeclaration& declaration) {
    return std::ranges::any_of(std::initializer_list<const TableDeclaration*>{&POKLADNA::table, &PLATBY::table,
                                                                              &FAKTURY::table, &ZAPOCTY::table,
                                                                              &IDOKLADY::table},
                               [&](const TableDeclaration* table) { return table == &declaration; });
}

// Accepts 1 to 11 characters with codes 33 to 126, so no space or line break can get into the
// list, and toLatin1 loses nothing when it is written.
bool is_listed_identity(const QString& line) {
    return !line.isEmpty() && line.size() <= 11 &&
           std::ranges::all_of(line, [](QChar c) { return c.unicode() > 32 && c.unicode() < 127; });
}

/// The deleted documents of the table are added to the folder's list before the rows go.
void list_packed_out(Kh& kh, Table& table, const TableDeclaration& declaration, const QString& path) {
    if (!is_document_table(declaration) || !table.has_field("ID"))
        return;
    QStringList gone;
    // Deleted::Shown is needed because the scan is after exactly the rows that are marked deleted.
    table.scan(
        [&](const Row& row) {
            if (const QString id = row.value("ID").to_text().trimmed(); row.is_deleted() && is_listed_identity(id))
                gone << id;
        },
        Deleted::Shown);
    if (gone.isEmpty())
        return;
    const QString folder = QFileInfo(kh.paths().resolve(path + ".DBF")).absolutePath();
    // packed_out throws when the existing file is not such a list. That happens before anything is
    // written or packed, so both the foreign file and the deleted rows stay.
    const QSet<QString> listed = packed_out(kh, folder);
    // The old content is kept byte for byte and new identities are added after it, since the rows
    // of the earlier ones are already gone from the tables.
    QByteArray text = kh.paths().file_exists(Paths::join_path(folder, packed_out_file))
                          ? read_file(Paths::join_path(folder, packed_out_file))
                          : QByteArray();
    for (const QString& id : gone)
        if (!listed.contains(id))
            text += id.toLatin1() + "\r\n";
    write_file(Paths::join_path(folder, packed_out_file), text);
}

void pack(Kh& kh, Table& table, const TableDeclaration& declaration, const QString& path) {
    // Equal counts mean that no row is marked deleted, so the file need not be rewritten. With 120
    // records and 117 rows counted, three would be packed out.
    if (table.count() == table.record_count())
        return;
    // The list must be written first: if that fails, the rows are still there for another attempt.
    // If packing fails afterwards, the next run finds the identities listed and does not add them
    // twice.
    list_packed_out(kh, table, declaration, path);
    table.pack();
}

/// The old switch is dropped only once its successors hold its value.
void split_cash_note_switch(Table& dod) {
    // A switch that is off needs no transfer; the restructuring that follows in mend simply drops
    // its field.
    if (!dod.has_field(DPOZNPO) || !dod.first([](const Row& row) { return row[DPOZNPO]; }))
        return;
    // This intermediate structure holds the declared fields and the old switch side by side, so
    // that no moment exists in which the value is in neither.
    if (!dod.has_field(DOD::DPOZNPOP) || !dod.has_field(DOD::DPOZNPOV))
        dod.restructure(Schema::make(DOD::columns)->extended({DPOZNPO}));
    dod.update(dod.first()->set(DOD::DPOZNPOP, true).set(DOD::DPOZNPOV, true));
}

/// Tags live in memory and are built on first use; building the declared ones now shows that they can be.
void build_tags(Kh& kh, Table& table, const TableDeclaration& declaration, const QString& path, Progress& progress) {
    // The result of the search does not matter. Looking for a blank value is just a way to make
    // the table build the tag.
    const Row blank = table.blank();
    for (const AnyField& tag : declaration.tags) {
        // A missing field is told to the user, but the table does not count as failed and its
        // other tags are still built.
        if (!table.has_field(tag)) {
            kh.notice(QString("Soubor ") + declaration.alias + " - neexistující složka indexu " + tag.name);
            continue;
        }
        progress.set_text(QString("Indexuji ") + declaration.alias + " podle " + tag.name + " do souboru " + path);
        table.find(tag, blank.value(tag));
    }
}

bool mend(Kh& kh, const TableDeclaration& declaration, const QString& path, RepairPass pass, Progress& progress) {
    const SchemaPointer declared = Schema::make(declaration.columns);
    try {
        if (!kh.paths().file_exists(path + ".DBF")) {
            // The reindex pass does not create a missing table and still reports success, as there
            // is nothing to clean.
            if (pass == RepairPass::Structures) {
                progress.set_text(" Vytvářím soubor " + path);
                create_table(kh.paths().resolve(path + ".DBF"), declared);
            }
            return true;
        }
        const auto table = open_exclusively(kh, path);
        if (!table)
            return false;
        if (pass == RepairPass::Reindex) {
            pack(kh, *table, declaration, path);
            // In the structure pass a table whose columns already match is left untouched,
            // including its deleted rows.
            build_tags(kh, *table, declaration, path, progress);
        } else if (table->schema()->columns() != declared->columns()) {
            progress.set_text(" Opravuji soubor " + path);
            pack(kh, *table, declaration, path);
            // This has to come before the restructuring below, which leaves only declared fields
            // and would take the old switch with it.
            if (&declaration == &DOD::table)
                split_cash_note_switch(*table);
            // Values that did not fit are counted by field and only warned about, so the table
            // still counts as repaired.
            for (const auto& [field, count] : table->restructure(declared))
                kh.warn(QString("Při opravě struktury souboru %1 se do pole %2 nevešlo hodnot: %3. Zůstaly prázdné.")
                            .arg(path, field)
                            .arg(count));
        }
        return true;
    } catch (const Error& error) {
        kh.chyba(error_code(error), error.message());
        kh.inform("Nemohu opravit strukturu souboru " + path);
        return false;
    }
}

QStringList mend_all(Kh& kh, Place place, RepairPass pass, const Database::Locator& path_of) {
    // Tables that this station holds open would stand in the way of the exclusive opening in mend.
    kh.station().database().close_all();
    const auto declarations = soubory(place);
    const QString doing = pass == RepairPass::Structures ? "Provádím kontrolu struktury tabulky " : "Čistím soubor ";
    const auto progress = kh.prompts().progress(doing, qint64(declarations.size()));
    if (pass == RepairPass::Reindex)
        progress->set_text("Ruším staré indexy");
    // The index files are removed in both passes; only the message above is limited to reindexing.
    for (const QString& index_file : kh.paths().files(kh.folders().ccfcis, "*.IDX"))
        remove_file(index_file);

    QStringList failed;
    int done = 0;
    for (const TableDeclaration* declaration : declarations) {
        progress->set_text(doing + declaration->alias);
        if (!mend(kh, *declaration, path_of(*declaration), pass, *progress))
            failed << declaration->alias;
        progress->advance(++done);
    }
    return failed;
}

void record_settings_version(Kh& kh) {
    Row row = kh.only_row(PRG_NAST::table);
    // Number 0 means that the table has no stored row yet, so the new one starts with defaults,
    // among them a weekly update check.
    if (row.number() == 0)
        row.set(PRG_NAST::K_VERZI, true)
            .set(PRG_NAST::AKTUAL, int(UpdateInterval::Weekly))
            .set(PRG_NAST::EML_PRG, kh.settings().maker_email)
            .set(PRG_NAST::EML_CHYBY, true);
    if (row.set(PRG_NAST::STRU_NAST, verze_nastaveni).is_changed())
        kh.save_only_row(PRG_NAST::table, row);
    kh.session().close_all();
}

void record_firm_version(Kh& kh, const QString& folder) {
    const auto dod = kh.session().open_file(kh.paths().resolve(folder, "DOD.DBF"));
    // An empty DOD has no row to carry the version, and then nothing is recorded.
    if (auto row = dod->first(); row && row->set(DOD::VER_STRU, verze_struktur).is_changed())
        dod->update(*row);
}

/// Asks before each pass, and says how they went unless all were declined.
void run_passes(Kh& kh, RepairScope scope, std::initializer_list<RepairPass> passes, const QString& success) {
    const QString folder = scope == RepairScope::TemplateFirm ? kh.folders().ccfdef : kh.folders().cesta_data;
    if (scope == RepairScope::TemplateFirm && !kh.paths().file_exists(Paths::join_path(folder, "DOD.DBF")))
        return kh.stop("Není nastavena cesta k vzorové firmě.");

    bool has_run = false;
    QStringList failed;
    for (const RepairPass pass : passes) {
        const QString question = pass == RepairPass::Structures ? "Přejete si opravit struktury datových souborů ?"
                                                                : "Přejete si provést reindexaci souborů ?";
        // Declining one pass skips only that pass; the next question is still asked.
        if (!kh.jistota(question + "#S datovými soubory nesmí nikdo pracovat."))
            continue;
        has_run = true;
        failed << (scope == RepairScope::Settings ? repair_settings(kh, pass) : repair_firm(kh, folder, pass));
    }
    // A table that failed in both passes is named once.
    failed.removeDuplicates();
    if (!failed.isEmpty())
        kh.stop("Tyto tabulky se nepodařilo zpracovat:\n" + failed.join(", "));
    else if (has_run)
        kh.inform(success);
}

}

QSet<QString> packed_out(Kh& kh, const QString& folder) {
    const QString path = kh.paths().resolve(Paths::join_path(folder, packed_out_file));
    QSet<QString> found;
    if (!kh.paths().file_exists(path))
        return found;
    for (const QString& line : QString::fromLatin1(read_file(path)).split("\r\n", Qt::SkipEmptyParts)) {
        // One unsuitable line rejects the whole file, so the caller never works with part of a
        // list.
        if (!is_listed_identity(line))
            throw FileError(path, "neobsahuje seznam smazaných dokladů.");
        found.insert(line);
    }
    return found;
}

void opravas(Kh& kh, RepairScope scope) {
    if (kh.prompts().question("Před opravou struktur si nejprve vytvořte zálohu dat!\n\n"
                              "Přejete si pokračovat v opravě struktur (máte vytvořené zálohy)?",
                              " P O Z O R oprava struktur", Answer::No, Icon::Warning))
        run_passes(kh, scope, {RepairPass::Structures, RepairPass::Reindex}, "Oprava struktur byla provedena");
}

void opravai(Kh& kh) {
    run_passes(kh, RepairScope::Firm, {RepairPass::Reindex}, "Reindexace byla provedena");
}

// Paths come from the station's current folders, whereas repair_firm takes its folder as an
// argument and can therefore repair a firm that is not open, such as the template.
QStringList repair_settings(Kh& kh, RepairPass pass) {
    const QStringList failed =
        mend_all(kh, settings_folder, pass, [&](const TableDeclaration& table) { return kh.station().path_of(table); });
    if (pass == RepairPass::Structures && failed.isEmpty())
        record_settings_version(kh);
    return failed;
}

QStringList repair_firm(Kh& kh, const QString& folder, RepairPass pass) {
    const QStringList failed = mend_all(
        kh, firm_folder, pass, [&](const TableDeclaration& table) { return Paths::join_path(folder, table.file); });
    if (pass == RepairPass::Structures && failed.isEmpty())
        record_firm_version(kh, folder);
    return failed;
}

// Unlike the repairs above, this does not close the station's tables first, so the table must not
// be open elsewhere when its structure is checked.
bool oprstru(Kh& kh, const TableDeclaration& declaration, const QString& path) {
    const auto progress = kh.prompts().progress(QString("Provádím kontrolu struktury tabulky ") + declaration.alias);
    return mend(kh, declaration, path, RepairPass::Structures, *progress);
}

}
