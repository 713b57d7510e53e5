/*
 * Registers the scenes that print the ledger's reports, most of them by opening a window, clicking
 * its print button and closing it. The unpaid invoices window is the long one: a single open form
 * is led through its shapes, sort orders and currency ticks, and each setting stays in force until
 * a later step changes it. The order of those steps therefore decides what each print contains.
 */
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
    gallery.add("FMNEPL", [](Kh&, WindowDriver& windows) {
        FormDriver form = windows.open("FMNEPL", "O");
        // Chooses the shape once and prints once for each sort order, so a call with three orders
        // makes three prints. The last shape and order remain chosen afterwards.
        const auto print = [&](const char* shape, std::initializer_list<const char*> sorts) {
            form.choose("tvar", shape);
            for (const char* sort : sorts)
                form.choose("tridit", sort).click("tisk");
        };
        // Crowns and euros together, then each apart.
        print("Přehled", {"Čísel partnerů", "Názvy partnerů", "Data splatnosti"});
        // Prints once more across the page, in the shape and order left by the call above, here by
        // due date. The tick is taken off again so that the next prints are upright.
        form.tick("na_sirku").click("tisk").tick("na_sirku", false);
        // Leaves only v_kc ticked; further down the two ticks change places, and then both are on
        // again.
        form.tick("v_cm", false);
        print("Přehled", {"Data splatnosti", "Čísel partnerů", "Názvy partnerů", "IČO partnerů"});
        form.tick("na_sirku").click("tisk").tick("na_sirku", false);
        form.tick("v_cm").tick("v_kc", false);
        print("Přehled", {"Čísel faktur", "Čísel partnerů"});
        form.tick("v_kc");
        print("Přehled s adresami", {"Čísel partnerů", "Názvy partnerů", "IČO partnerů"});
        print("Po střediscích", {"Data splatnosti", "Čísel partnerů"});
        print("Seznam (součty)", {"Data splatnosti", "Čísel partnerů", "IČO partnerů"});
        print("Rekapitulace podle splatností", {"Čísel partnerů"});
        print("Rekapitulace 2 (1-5 dnů)", {"Názvy partnerů"});
        // Equal bounds narrow the next print to the single partner 23.
        form.tick("partner").fill("partner_od", "23").fill("partner_do", "23");
        print("Podklad pro DD - §44", {"Čísel faktur"});
        // The form is not closed, so it is pictured after the scene. This puts back the plain
        // overview without the partner range for that picture.
        form.tick("partner", false).choose("tvar", "Přehled");
    });
    gallery.add("FMNEPL-D", [](Kh&, WindowDriver& windows) { windows.open("FMNEPL", "D").click("tisk").close(); });
    gallery.add("r0faktzw", [](Kh&, WindowDriver& windows) { windows.open("T0FAKTZ").click("tisk").close(); });
});

}
}
