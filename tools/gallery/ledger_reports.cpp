#include "gallery.h"

namespace vorn {
namespace {

const GallerySection section([](Gallery& gallery) {
    gallery.add("rbloky1", [](Kh&, WindowDriver& windows) { windows.open("FMBLOKY").click("tisk").close(); });
    gallery.add("invoice-balances", [](Kh&, WindowDriver& windows) {
        FormDriver form = windows.open("FMZUSTFA");
        for (const char* shape : {"Souhrny podle druhů", "Souhrny podle druhů a účtů", "Položkově podle účtů"})
            form.choose("volxx", shape).click("tisk");
        form.close();
    });
    gallery.add("r0bilance", [](Kh&, WindowDriver& windows) { windows.open("FMBILANCE").click("tisk").close(); });
    gallery.add("r0faktzw", [](Kh&, WindowDriver& windows) { windows.open("T0FAKTZ").click("tisk").close(); });
});

}
}
