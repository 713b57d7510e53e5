#include "dictionary/meny.h"
#include "dictionary/pokl.h"
#include "gallery.h"
#include "support/forms/grid_driver.h"

namespace vorn {
namespace {

/// The sample firm keeps its cash in crowns; these windows are shown with a desk in euros as well.
void add_euro_desk(Kh& kh) {
    Table& desks = kh.table(POKL::table);
    if (desks.find(POKL::DRUPO, "PE"))
        return;
    Row desk = *desks.first();
    desk.set(POKL::DRUPO, "PE").set(POKL::NAZPO, "Valutová pokladna EUR").set(POKL::CIZMPO, true);
    desks.append(desk.set(POKL::MENAPO, "EUR").set(POKL::ZUSTPO, 27'800).set(POKL::ZUSTMPO, 1'000));
}

const GallerySection section([](Gallery& gallery) {
    gallery.add("FMKURSP", [](Kh& kh, WindowDriver& windows) {
        add_euro_desk(kh);
        windows.open("FMKURSP");
    });
    gallery.add("FMZUSTPOKL", [](Kh& kh, WindowDriver& windows) {
        add_euro_desk(kh);
        windows.open("FMZUSTPOKL");
    });
    gallery.add("r0zustpo", [](Kh& kh, WindowDriver& windows) {
        add_euro_desk(kh);
        windows.open("FMZUSTPOKL").click("opis").close();
    });
    gallery.add("fmvycetka", [](Kh&, WindowDriver& windows) { windows.open("FMZUSTPOKL").click("vycetka").close(); });
    gallery.add("r0vycet", [](Kh&, WindowDriver& windows) {
        windows.on_dialog("fmvycetka",
                          [](FormDriver& sheet) { sheet.keys("\n2\n\n\n4\n").click("opis").press("Esc"); });
        windows.open("FMZUSTPOKL").click("vycetka").close();
    });
    gallery.add("FMNPOKL", [](Kh&, WindowDriver& windows) { windows.open("FMNPOKL").press("Return"); });
    gallery.add("r0cpokl", [](Kh&, WindowDriver& windows) { windows.open("FMNPOKL").click("opis").close(); });
    gallery.add("r0pkursp", [](Kh& kh, WindowDriver& windows) {
        add_euro_desk(kh);
        FormDriver form = windows.open("FMKURSP");
        GridDriver(form, "units").click(0, "PREPOC");
        form.click("opis").close();
    });
});

}
}
