#include "gallery.h"
#include "masterdata/forms/partner_windows.h"
#include "ui/codes/partner_editor.h"

namespace vorn {
namespace {

const GallerySection section([](Gallery& gallery) {
    gallery.add("FMAFM1", [](Kh&, WindowDriver& windows) { windows.open("FMAFM1", 1); });
    gallery.add("oprav_afm1", [](Kh& kh) { edit_partner(kh, 1, false); });
    gallery.add("t0afm", [](Kh&, WindowDriver& windows) { windows.open("FMAFM").click("opis").close(); });
    for (const char* shape : {"Vše", "Zkrácená"})
        gallery.add(QString("t0afm-") + shape, [shape](Kh&, WindowDriver& windows) {
            windows.on_dialog("t0afm", [shape](FormDriver& dialog) {
                dialog.choose("Sestava:", shape).click("tisk").click("konec");
            });
            windows.open("FMAFM").click("opis").close();
        });
});

}
}
