#include "gallery.h"

namespace vorn {
namespace {

/// The opening state with one issued invoice typed in, the editor ended on the next one.
FormDriver typed_in(WindowDriver& windows) {
    windows.on_dialog("fmpocstav_fa1", [](FormDriver& editor) {
        editor.fill("CISFA", "2013118").fill("AD1FA", "Stavby Dvořák").fill("CASFA", "12100").press("Tab");
        editor.click("OK a další");
    });
    windows.on_dialog("fmpocstav_fa1", [](FormDriver& editor) { editor.click("konec"); });
    return windows.open("FMPOCSTAV_FA").click("nová OF");
}

const GallerySection section([](Gallery& gallery) {
    gallery.add("fmpocstav_fa1",
                [](Kh&, WindowDriver& windows) { windows.open("FMPOCSTAV_FA").click("nová OF").close(); });
    gallery.add("fa_pocatek", [](Kh&, WindowDriver& windows) { typed_in(windows).click("opis").close(); });
});

}
}
