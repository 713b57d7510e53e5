#include "camera.h"
#include "dictionary/dod.h"
#include "frame/firm_values.h"
#include "gallery.h"
#include "support/scripted_prompts.h"

namespace vorn {
namespace {

/// Plays a scene as if the sample firm were an organisation of another kind, whose own year stands in for the previous
/// one, and makes it a business again after.
void as_organisation(Kh& kh, OrganisationType type, const std::function<void()>& scene) {
    const Row before = kh.dod();
    kh.save_only_row(DOD::table, kh.dod()
                                     .set(DOD::TYP_ORG, int(type))
                                     .set(DOD::DCKNIHAS, kh.folders().cesta_data)
                                     .set(DOD::DOBDS1, kh.firm().urok1)
                                     .set(DOD::DOBDS2, kh.firm().urok2));
    open_firm(kh.station());
    struct Restore {
        Kh& kh;
        Row before;
        ~Restore() {
            kh.save_only_row(DOD::table, before);
            open_firm(kh.station());
        }
    } restore{kh, before};
    scene();
}

/// The window as it opens, and each of its prints: the two statements in full, the short one, with the previous
/// year's column, and the adjustments of a statement in whole thousands.
void statements_of(Gallery& gallery, const QString& name, OrganisationType type) {
    gallery.add(name, [type](Kh& kh, WindowDriver& windows) {
        as_organisation(kh, type, [&] {
            FormDriver form = windows.open("FMVYKAZY");
            form.click("tisk");
            form.choose("roky", "Ke konci roku").click("tisk");
            form.choose("tvar", "Rozvaha").click("tisk");
            form.choose("rozsah", "Ve zkráceném").choose("roky", "Žádné").click("tisk");
            form.choose("castky", "Tis. - zaokr.").click("tisk");
            form.close();
            windows.open("FMVYKAZY");
        });
    });
}

/// The next file dialog of the entry saves into the gallery's folder.
void file_into_gallery(Kh& kh, const QString& name) {
    dynamic_cast<ScriptedPrompts&>(kh.station().own_prompts())
        .will_pick(dynamic_cast<Camera&>(*kh.plugged<Printing>()).file_path(name));
}

/// A graph drawn and saved as a picture, printed alone and kept in slots of each row, whose pages print too.
void graphs(Kh& kh, WindowDriver& windows) {
    FormDriver form = windows.open("FMGRAFY");
    form.choose("ukazatel", "Hospod.výsledek").tick("porovnat").click("vytvor");
    file_into_gallery(kh, "FMGRAFY.bmp");
    form.click("ulozit").click("vytisknout");
    form.click("2_1").choose("typ_grafu", "Spojnicový").click("vytvor").click("2_2").click("tisk2");
    form.choose("typ_grafu", "Plocha 2D").choose("obraty", "Kumulace").click("vytvor");
    form.click("3_1").click("3_3").click("tisk3").click("4_1").click("4_2").click("4_4").click("tisk4");
}

const GallerySection statements([](Gallery& gallery) {
    statements_of(gallery, "FMVYKAZY1", OrganisationType::NonProfit);
    statements_of(gallery, "FMVYKAZY2", OrganisationType::StateFunded);
    gallery.add("FMGRAFY", graphs);
    gallery.add("FMVYK_QVT1-rows", [](Kh& kh, WindowDriver& windows) {
        FormDriver form = windows.open("FMVYK_QVT1");
        dynamic_cast<ScriptedPrompts&>(kh.station().own_prompts()).will_type("Rozbor nákladů podle středisek");
        form.click("novy").click("nastavit");
    });
});

}
}
