/*
 * Records faults and events of a station, shows them to the user, and derives from a caught
 * exception the number and place that an entry carries. An entry goes to the text file first and
 * to the table CHYBY after it. A FileError from the text file or an Error from the table ends in
 * qWarning, so that logging a fault raises no second one of these kinds. Showing an error adds a
 * line with the user's choice to the text file only.
 */
#include "frame/error_log.h"

#include "frame/kh.h"
#include "platform/base/files.h"
#include "platform/xbase/errors.h"

#include <map>

namespace vorn {
namespace {

// Numbers 1 and 39 have a Czech text in `errtext`; 108 and 1098 have none, so for them it gives
// back the caller's text.
enum ErrorCode { file_error = 1, overflow_error = 39, lock_error = 108, other_error = 1098 };

void append_text(Station& station, const QString& text) {
    try {
        append_to_file(station.paths().resolve(error_log_file), encode(text));
    } catch (const FileError& error) {
        qWarning("%s: %s", error.what(), qPrintable(text));
    }
}

void append_line(Station& station, const QString& text) {
    const DateTime now = station.clock().now();
    // A text of several lines must stay one entry: "a\r\nb" becomes "a b". Dropping the carriage
    // return first keeps the pair from leaving one behind.
    const QString one_line = QString(text).remove(u'\r').replace(u'\n', u' ');
    // The line break stands before the entry, not after it, so that the chain which `detail_of`
    // starts with continues on the entry's own line.
    append_text(station, "\r\n" + now.date().to_text() + "-" + now.time_text() + " " + one_line);
}

/// The chain from the window to the routine, on the entry's own line, and a line for each data session in use.
QString detail_of(const Station& station, const ErrorEntry& entry) {
    QString chain;
    // Only what precedes the first comma counts: "FMPOKL.Tisk::print, řádek: 57, ALIAS: " gives
    // ":FMPOKL:Tisk::print".
    for (const QString& routine : entry.program.section(u',', 0, 0).split(u'.', Qt::SkipEmptyParts))
        chain += ":" + routine;
    const auto* windows = station.plugged<OpenWindows>();
    if (!windows)
        return chain;
    // Keyed by session number, so windows that share a session fall under one heading and the
    // headings come in ascending order.
    std::map<int, std::pair<QStringList, QString>> sessions;
    for (const OpenWindows::Window& window : windows->open_windows()) {
        auto& [aliases, forms] = sessions[window.data_session];
        aliases << window.aliases;
        forms += window.name + (window.is_active ? " - aktivní" : "") + ", ";
    }
    for (auto& [number, session] : sessions) {
        auto& [aliases, forms] = session;
        // Windows of one session may each name the same table; it is listed once.
        aliases.removeDuplicates();
        aliases.sort();
        chain += "\r\nDatasession = " + QString::number(number) + ": ";
        for (const QString& alias : aliases)
            chain += alias + ", ";
        chain += "Formuláře: " + forms;
    }
    return chain;
}

void append_row(Station& station, const ErrorEntry& entry) {
    const auto path = station.paths().find("CHYBY.DBF");
    if (!path)
        return;
    const std::pair<QString, Value> values[] = {
        {"VERZE", kh_verze},  {"DATUM", station.clock().now()}, {"CISLO", entry.code},
        {"TEXT", entry.text}, {"PROGRAM", entry.program},       {"UZIVATEL", station.user.uz_cislo},
    };
    try {
        // The entry gets a data session of its own, and the table is opened outside transactions,
        // so a rollback under way leaves the row in place.
        DataSession session(station.database());
        const auto table = session.open_file(*path, {.outside_transactions = true});
        Row row = table->blank();
        // Columns that the table lacks are skipped. VERZE is filled only where the blank row shows
        // it to be a text column, since `values` may hold it in another type than the column
        // takes.
        for (const auto& [name, value] : values)
            if (row.has_field(name) && (name != "VERZE" || row.value(name).is_text()))
                row.set_value(name, value);
        table->append(row);
    } catch (const Error& error) {
        qWarning("%s", error.what()); // The text log has the entry.
    }
}

}

void log_error(Station& station, const ErrorEntry& entry, bool detail) {
    append_line(station, "Chyba:" + QString::number(entry.code).rightJustified(5) + " - " + entry.text +
                             " PROGRAM: " + entry.program);
    if (detail)
        append_text(station, detail_of(station, entry));
    // Last, so that the text log already has the entry if the table refuses it.
    append_row(station, entry);
}

void show_error(Station& station, const ErrorEntry& entry) {
    auto* dialog = station.plugged<ErrorDialog>();
    if (!dialog)
        station.prompts().error(entry.text, msgcap);
    // Without a dialog the program goes on, so `goes_on` is false only where `dialog` is set; the
    // call of `end_program` below relies on that.
    const bool goes_on = !dialog || dialog->ask_to_continue(entry);
    append_line(station, goes_on ? "POKRAČOVÁNÍ V PROGRAMU" : "PROGRAM UKONČEN");
    if (!goes_on)
        dialog->end_program();
}

void report_unopened(Kh& kh, const QString& path, const std::exception& error) {
    kh.chyba(error_code(error), QString::fromUtf8(error.what()));
    kh.stop("Nepodařilo se otevřít soubor " + path.toUpper() + ".\nZkuste to za chvíli.", "Upozornění");
}

// Only Error and Bug carry a source location. For another exception the answer is `program`
// unchanged, without a line number.
QString fault_place(const std::exception& fault, const QString& program) {
    const std::source_location* where = nullptr;
    if (const auto* error = dynamic_cast<const Error*>(&fault))
        where = &error->where();
    else if (const auto* bug = dynamic_cast<const Bug*>(&fault))
        where = &bug->where();
    if (!where)
        return program;
    // "void vorn::Tisk::print(const Row &)" names the routine Tisk::print.
    QString routine = QString::fromUtf8(where->function_name()).remove("(anonymous namespace)::");
    // The order of the cuts matters. The anonymous namespace is gone already, as its parenthesis
    // would end the name too early; the parameters go before the last space is sought, as they may
    // hold spaces themselves. The example passes through "void vorn::Tisk::print" and
    // "vorn::Tisk::print" to "Tisk::print".
    routine = routine.left(routine.indexOf(u'('));
    routine = routine.mid(routine.lastIndexOf(u' ') + 1);
    if (routine.startsWith("vorn::"))
        routine.remove(0, 6);
    if (!program.isEmpty())
        routine = routine.isEmpty() ? program : program + "." + routine;
    return routine + ", řádek: " + QString::number(where->line()) + ", ALIAS: ";
}

QString errtext(int code, const QString& text) {
    static const std::map<int, const char*> texts{
        {1, "Soubor neexistuje"},
        {3, "Soubor je již otevřen"},
        {4, "Zjištěn konec souboru"},
        {5, "Záznam leží mimo přípustné rozmezí"},
        {6, "Otevřeno příliš mnoho souborů"},
        {7, "Soubor již existuje"},
        {9, "Nesoulad v typu dat"},
        {10, "Syntaktická chyba"},
        {11, "Neplatný argument funkce"},
        {12, "Proměnná nebyla nalezena"},
        {13, "Alias nebylo nalezeno"},
        {15, "Soubor není tabulkou"},
        {16, "Neznámý příkaz"},
        {19, "Indexový soubor neodpovídá tabulce"},
        {39, "Numerické přetečení - příliš velký výsledek"},
        {52, "Není otevřena žádná tabulka"},
        {56, "Není dost místa na disku"},
        {125, "Tiskárna není připravena"},
        {202, "Neplatná cesta nebo název souboru"},
    };
    const auto found = texts.find(code);
    return found == texts.end() ? text : QString::fromUtf8(found->second);
}

// Tests the kinds in turn, and the first match decides; a fault of no listed kind gets 1098.
int error_code(const std::exception& fault) {
    if (dynamic_cast<const FileError*>(&fault))
        return file_error;
    if (dynamic_cast<const OverflowError*>(&fault))
        return overflow_error;
    if (dynamic_cast<const LockError*>(&fault))
        return lock_error;
    return other_error;
}

}
