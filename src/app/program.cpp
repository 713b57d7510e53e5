#include "app/program.h"

#include "admin/forms/aktweb.h"
#include "admin/forms/fmfirmy.h"
#include "app/wiring.h"
#include "dictionary/firmy.h"
#include "frame/firm_values.h"
#include "frame/first_start.h"
#include "frame/forms/fm_chyba.h"
#include "frame/forms/fm_login.h"
#include "frame/forms/fmakt.h"
#include "frame/forms/maker.h"
#include "frame/forms/small_dialogs.h"
#include "frame/installation_settings.h"
#include "frame/login.h"
#include "frame/preklad.h"
#include "frame/unfinished_transition.h"
#include "ui/guarded.h"

namespace vorn {
namespace {

constexpr QSize unmaximised_size{1280, 720};

}

Program::Program(Station& station) : station_(station), kh_(station) {
    station.plug<ErrorDialog>(std::make_shared<FmChyba>(station));
    plug_dialogs(station);
    QApplication::setWindowIcon(program_icon());
    window_.resize(unmaximised_size);
}

int Program::run(const StartSwitch& start_switch) {
    window_.showMaximized();
    bool has_started = false;
    if (!guarded(
            kh_, [&] { has_started = start(start_switch); }, "start"))
        return EXIT_FAILURE;
    if (!has_started)
        return EXIT_SUCCESS;

    // After a fault in a pass the user can log in again, or give up there.
    for (Ending ending = Ending::ChangeUser; ending == Ending::ChangeUser;)
        guarded(
            kh_, [&] { ending = user_pass(); }, "main");
    end_user_session(kh_);
    return EXIT_SUCCESS;
}

bool Program::start(const StartSwitch& start_switch) {
    station_.translator = Translator(start_switch.txjazyk);
    log_untranslated_texts(station_);
    load_folders(station_);
    if (!start_switch.sets_folders)
        first_start(station_);
    else if (kh_.ask("Nastavit počáteční cestu pro hledání souborů ?", true, "VORN") && fmcesty(kh_))
        save_folders(station_);
    // A new year whose transition failed part way is neither the old folder nor the new year: nobody works in it.
    if (const QString unfinished = unfinished_transition(station_); !unfinished.isEmpty()) {
        kh_.stop(unfinished);
        return false;
    }
    load_settings(station_);

    const StartChecks checks = apply_program_settings(kh_);
    if (!checks.may_start)
        return false;
    if (checks.update_check_due)
        guarded(
            kh_,
            [this] {
                if (fmakt(kh_, aktweb))
                    record_update_check(kh_);
            },
            "fmakt");
    if (checks.settings_repair_due)
        kh_.inform("Proveďte OPRAVU STRUKTUR NASTAVENÍ PROGRAMU\nv nabídce SPRÁVA.");
    return true;
}

Ending Program::user_pass() {
    window_.setWindowTitle(QString(msgcap) + "   verze " + kh_verze);
    station_.user = {};
    station_.osecurity = Security();
    if (!login(kh_))
        return Ending::EndProgram;

    Ending ending = Ending::ChangeFirm;
    while (ending == Ending::ChangeFirm)
        ending = firm_pass();
    return ending;
}

Ending Program::firm_pass() {
    const auto folder = choose_firm();
    if (!folder)
        return Ending::EndProgram;
    station_.use_data_folder(folder->isEmpty() ? station_.folders.ccfcis : *folder);
    // A firm whose year transition failed part way is not opened; another one may be chosen.
    if (const QString unfinished = unfinished_transition(station_); !unfinished.isEmpty()) {
        kh_.stop(unfinished);
        return station_.settings.icfmul ? Ending::ChangeFirm : Ending::EndProgram;
    }
    // A firm that does not load must still get its menu, where the repair and the restore are.
    guarded(
        kh_, [&] { open_firm(station_); }, "hlavni");

    const Ending ending = FirmSession(kh_, window_, work_forms(), menu_commands()).run();
    station_.database().close_all();
    return ending;
}

/// The chosen firm's folder, empty for the usual one; nothing when the user ends the program instead.
std::optional<QString> Program::choose_firm() {
    if (station_.settings.icfmul && !kh_.session().exists(FIRMY::table)) {
        kh_.inform("Nenašel jsem soubor " + station_.path_of(FIRMY::table) + ".\nSpuštěna verze pro jednu firmu.");
        station_.settings.icfmul = false;
    }
    if (!station_.settings.icfmul || !kh_.use(FIRMY::table))
        return QString();
    return fmfirmy(kh_);
}

}
