/*
 * Keeps the work with one firm inside an event loop of its own. The menu commands and the work
 * forms' owner both end it through `konec`, which passes the reason as the loop's exit code, and
 * `run` turns that code back into an Ending.
 */
#include "frame/forms/firm_session.h"

#include "frame/kh.h"
#include "ui/windows/main_window.h"
#include "ui/windows/tlb_hlavni.h"

#include <QMenuBar>
#include <QScopeGuard>

namespace vorn {

FirmSession::FirmSession(Kh& kh, MainWindow& window, FormRegister forms, MenuCommands commands)
    : kh_(kh), window_(window), hlavni_(kh, window),
      frm_app_(kh, window, std::move(forms), [this] { konec(Ending::ChangeFirm); }) {
    // Set before the menu is built from them. They capture this session, so the menu must not
    // outlive it.
    commands.change_firm = [this](Kh&) { konec(Ending::ChangeFirm); };
    commands.change_user = [this](Kh&) { konec(Ending::ChangeUser); };
    commands.end_program = [this](Kh&) { konec(Ending::EndProgram); };
    menuvorn(kh, *window.menuBar(), commands);
}

FirmSession::~FirmSession() {
    // The window outlives the session, so its menus are removed here. Only direct children are
    // listed, as each menu deletes its own submenus.
    qDeleteAll(window_.menuBar()->findChildren<QMenu*>(Qt::FindDirectChildrenOnly));
}

Ending FirmSession::run() {
    // The loop also ends, with none of our codes, when the desktop session does.
    const int code = loop_.exec();
    // Endings start at 1, so code 2 is ChangeUser while 0 means that the loop was ended from
    // elsewhere.
    return code > 0 ? Ending(code) : Ending::EndProgram;
}

bool FirmSession::konec(Ending ending) {
    if (frm_app_.posledni() > 0 && !kh_.ask("Nejsou zavřena všechna okna aplikace.\n\nPokračovat ?", true))
        return false;
    // The toolbar is off while the forms close, and the guard turns it on again even when one
    // refuses.
    frm_app_.tool().setEnabled(false);
    const auto restore = qScopeGuard([&] { frm_app_.tool().setEnabled(true); });
    if (!frm_app_.release_all())
        return false;
    loop_.exit(int(ending));
    return true;
}

}
