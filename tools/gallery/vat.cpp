#include "dictionary/danej.h"
#include "gallery.h"

namespace vorn {
namespace {

/// Prints one listing of the VAT reports form on the sample firm's January.
void print_listing(WindowDriver& windows, const QString& shape, const QString& kind = {}, bool by_country = false) {
    FormDriver form = windows.open("T0DANE");
    form.choose("tvar", shape);
    if (!kind.isEmpty())
        form.fill("druh_dd", kind).tick("chk_zeme", by_country);
    form.click("tisk").close();
}

const GallerySection section([](Gallery& gallery) {
    gallery.add("t0dane11", [](Kh&, WindowDriver& windows) { windows.open("T0DANE").click("tisk").close(); });
    for (const auto& [layout, shape] :
         {std::pair("r4dane18", "Přiznání - vzor 18"), {"r4dane17", "Přiznání - vzor 17"}})
        gallery.add(layout, [shape](Kh&, WindowDriver& windows) {
            windows.on_dialog("t0dane11", [](FormDriver& dialog) { dialog.click("tisk").click("konec"); });
            FormDriver form = windows.open("T0DANE");
            form.choose("tvar", shape).click("tisk").close();
        });
    gallery.add("r0danew", [](Kh&, WindowDriver& windows) { print_listing(windows, "Doklady"); });
    gallery.add("r0daned", [](Kh&, WindowDriver& windows) { print_listing(windows, "Doklady", "B6"); });
    gallery.add("r0danez", [](Kh&, WindowDriver& windows) { print_listing(windows, "Doklady", "B6", true); });
    gallery.add("r1danew", [](Kh&, WindowDriver& windows) { print_listing(windows, "Souhrny"); });
    gallery.add("r0d_mimo", [](Kh& kh, WindowDriver& windows) {
        // A purchase taxed in another state of the Union, which the return leaves out.
        Table& other = kh.table(DANEJ::table);
        const Row added = other.append(other.blank()
                                           .set(DANEJ::OBDOBI1, 201401)
                                           .set(DANEJ::OBDOBI2, 201401)
                                           .set(DANEJ::DRUDD, "AN")
                                           .set(DANEJ::SMEDD, "N")
                                           .set(DANEJ::CISDD, 777)
                                           .set(DANEJ::CASDD2, 1000)
                                           .set(DANEJ::DANDD2, 210));
        print_listing(windows, "Doklady mimo přiznání");
        other.remove(added);
    });
});

}
}
