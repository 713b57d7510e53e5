/*
 * Registers the gallery scenes of the financial statements window: the five statements, their
 * version with a previous period, rounded amounts and the basis for income tax. The scenes choose
 * a statement by its visible label and click the print button.
 */
#include "dictionary/dod.h"
#include "frame/kh.h"
#include "gallery.h"

namespace vorn {
namespace {

// The scenes pick these labels by position, so a new one belongs at the end. They must match the
// entries of the window's sestava list.
constexpr const char* statements[] = {"VÝSLED. v plném rozsahu", "VÝSLED. ve zkrác.rozsahu", "ROZVAHA v plném rozsahu",
                                      "ROZVAHA ve zkrác.rozsahu", "CASH FLOW"};

// All shapes are printed from one open window, and the choice of years is made again for each.
void print_each(WindowDriver& windows, std::initializer_list<const char*> shapes, const char* roky = "Žádné") {
    FormDriver form = windows.open("FMVYKAZY");
    for (const char* shape : shapes)
        form.choose("sestava", shape).choose("roky", roky).click("tisk");
    form.close();
}

/// The firm's own folder stands in for the previous year's, so that the forms show their previous column.
void with_previous_year(Kh& kh, const std::function<void()>& scene) {
    // The old folder is remembered and put back after the scene. The row is read afresh for that,
    // so other changes the scene made to it survive.
    Row dod = kh.dod();
    const QString before = dod[DOD::DCKNIHAS];
    kh.save_only_row(DOD::table, dod.set(DOD::DCKNIHAS, kh.folders().cesta_data));
    scene();
    Row restored = kh.dod();
    kh.save_only_row(DOD::table, restored.set(DOD::DCKNIHAS, before));
}

const GallerySection section([](Gallery& gallery) {
    gallery.add("FMVYKAZY-statements", [](Kh&, WindowDriver& windows) {
        print_each(windows, {statements[0], statements[1], statements[2], statements[3], statements[4]});
    });
    gallery.add("FMVYKAZY-previous", [](Kh& kh, WindowDriver& windows) {
        with_previous_year(kh, [&] {
            print_each(windows, {statements[0], statements[2], statements[3]}, "Za stejné období");
        });
    });
    gallery.add("FMVYKAZY-ed_vykaz", [](Kh&, WindowDriver& windows) {
        windows.open("FMVYKAZY")
            .choose("sestava", statements[2])
            .choose("castky", "Tis. - zaokr.")
            .click("tisk")
            .close();
    });
    gallery.add("FMVYKAZY-tax", [](Kh&, WindowDriver& windows) {
        // The tax dialog appears during the print click, so its answer is prepared before the
        // window opens.
        windows.on_dialog("fmdppo1", [](FormDriver& dialog) { dialog.fill("lnR50", "2500").click(" ok"); });
        windows.open("FMVYKAZY").choose("sestava", "Podklad pro DP PO").click("tisk").close();
    });
    // Takes the same steps as the scene above but sets no handler, leaving the dialog itself as
    // the subject.
    gallery.add("fmdppo1", [](Kh&, WindowDriver& windows) {
        windows.open("FMVYKAZY").choose("sestava", "Podklad pro DP PO").click("tisk").close();
    });
});

}
}
