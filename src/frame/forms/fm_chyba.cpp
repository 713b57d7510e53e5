/*
 * Shows a logged error to the user and carries out the decision to end the program. Both methods
 * make a Kh of their own from the station, so they don't depend on the one in which the error
 * arose.
 */
#include "frame/forms/fm_chyba.h"

#include "frame/forms/maker.h"
#include "frame/stations_registry.h"
#include "platform/base/error.h"
#include "ui/forms.h"

namespace vorn {

bool FmChyba::ask_to_continue(const ErrorEntry& entry) {
    Kh kh(station_);
    const QString kod = "Číslo chyby: " + QString::number(entry.code);
    const QString popis = "Popis chyby: " + entry.text.trimmed();
    const QString program = "Program: " + entry.program.trimmed();
    const QStringList report{
        QString("Program: ") + program_code, QString("Verze programu: ") + kh_verze, kod, popis, program, {}};
    // The same facts as in the dialog, with the program's code and version, become the text of the
    // message. The link is always made, but is visible only if the settings allow it.
    QWidget* email = support_link(kh, "Odeslat chybové hlášení programátorovi: ",
                                  QString("Ohlášení chyby v programu ") + program_code, report.join("\r\n"));

    FrmModal dialog(kh, "fm_chyba", msgcap);
    dialog.add({
        heading("Ve vykonávání programu nastal chybový stav !"),
        label(kod).named("kod"),
        label(popis).named("popis").wrapped(),
        label(program).named("program"),
        warning("Informujte správce programu !"),
        custom({}, email)
            .named("lab_email")
            .tip("Připraví e-mail s chybovým hlášením")
            .visible_if(kh.settings().nast_eml_chyby),
        buttons({cancel_button(" POKRAČOVAT").icon(icons::next),
                 button("UKONČIT PROGRAM", [&] { dialog.accept(); }).icon("application-exit")}),
    });
    // Ending is the accepting button and going on the cancelling one, so the result is reversed:
    // closing the dialog without a choice also means going on.
    return !dialog.run();
}

// The station is taken off the register first, since quick_exit runs no destructors that could do
// it later. A failure there is only logged and doesn't hold up the exit.
void FmChyba::end_program() {
    try {
        Kh kh(station_);
        unregister_station(kh);
    } catch (const Error& error) {
        log_error(station_, {error_code(error), error.message(), STANICE::table.alias});
    }
    std::quick_exit(EXIT_FAILURE);
}

}
