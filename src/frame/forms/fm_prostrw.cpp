/*
 * Puts together a read-only dialog about the program's surroundings, with values taken once when
 * it opens.
 */
#include "frame/forms/fm_prostrw.h"

#include "frame/installation_settings.h"
#include "platform/base/picture.h"
#include "ui/forms.h"

#include <QStorageInfo>

namespace vorn {
namespace {

constexpr int box_width = 56;
constexpr int kilobyte = 1024;

// The lambda keeps its own copy of the value, as the caller's temporary text is gone by the time
// it is shown. The tip repeats it for values wider than the box.
Control& fact(const QString& caption, const QString& value) {
    return shown(caption, [value] { return value; }).width(box_width).tip(value);
}

}

void prostrw(Kh& kh) {
    const QStorageInfo disk(kh.paths().start_folder());
    // The division drops the remainder, so 2047 free bytes show as 1 kB. For an invalid disk Qt
    // reports -1, which becomes 0.
    const QString free_space = format_amount(disk.bytesAvailable() / kilobyte, 0) + " kB";

    FrmModal dialog(kh, "fm_prostrw", "Informace o prostředí");
    dialog.add({
        fact(kh.tx("Verze") + " Qt:", qVersion() + (", " + QSysInfo::prettyProductName())),
        fact("Aktuální adresář:", kh.paths().start_folder()),
        fact("Zdrojový soubor:", Paths::join_path(kh.folders().ccfnas, settings_file)),
        fact("Cesta pro hledání souborů:", kh.paths().search_path().join(u';')),
        fact("Jméno a číslo stanice:", kh.station().name()),
        fact("Místo na pracovním disku:", disk.rootPath() + "   " + free_space),
        buttons({cancel_button("K O N E C").tip("Návrat do hlavního menu.")}),
    });
    dialog.run();
}

}
