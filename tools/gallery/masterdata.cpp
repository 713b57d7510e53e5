/*
 * Registers gallery scenes for partner, account and other master data windows. Each scene is a
 * callable stored under a name; when played, it opens a window through the driver, or calls a
 * dialog function directly on the Kh. Several scenes go on to click "opis" and close the window
 * again.
 */
#include "dictionary/afm.h"
#include "gallery.h"
#include "masterdata/forms/partner_windows.h"
#include "statements/forms/hl_vykaz.h"
#include "ui/codes/partner_editor.h"

namespace vorn {
namespace {

const GallerySection section([](Gallery& gallery) {
    gallery.add("FMAFM1", [](Kh&, WindowDriver& windows) { windows.open("FMAFM1", 1); });
    gallery.add("oprav_afm1", [](Kh& kh) { edit_partner(kh, kh.table(AFM::table).first().value().number(), false); });
    gallery.add("FMSU1", [](Kh&, WindowDriver& windows) { windows.open("FMSU1", 211); });
    gallery.add("FMAU1", [](Kh&, WindowDriver& windows) { windows.open("FMAU1", 54800); });
    gallery.add("r0rozw", [](Kh&, WindowDriver& windows) { windows.open("FMSU").click("opis").close(); });
    gallery.add("hl_vykaz", [](Kh& kh) { hl_vykaz(kh, VR_R1); });
    // Spelling out std::pair in the first element lets the list's element type be deduced; the
    // bare braces after it then convert to that type.
    for (const auto& [layout, form] : {std::pair("r0dand", "FMDD"), {"r0pdp_cis", "FMPDP_CIS"}})
        gallery.add(layout, [form](Kh&, WindowDriver& windows) { windows.open(form).click("opis").close(); });
    gallery.add("t0afm", [](Kh&, WindowDriver& windows) { windows.open("FMAFM").click("opis").close(); });
    for (const char* shape : {"Vše", "Zkrácená"})
        gallery.add(QString("t0afm-") + shape, [shape](Kh&, WindowDriver& windows) {
            // The dialog's script is set before the click on "opis", because the dialog comes up
            // while that click is still running.
            windows.on_dialog("t0afm", [shape](FormDriver& dialog) {
                dialog.choose("Sestava:", shape).click("tisk").click("konec");
            });
            windows.open("FMAFM").click("opis").close();
        });
});

}
}
