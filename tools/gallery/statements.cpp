#include "dictionary/dod.h"
#include "frame/firm_values.h"
#include "gallery.h"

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

/// The window as it opens, and each of its prints: the two statements in full, the short one, and with the
/// previous year's column.
void statements_of(Gallery& gallery, const QString& name, OrganisationType type) {
    gallery.add(name, [type](Kh& kh, WindowDriver& windows) {
        as_organisation(kh, type, [&] {
            FormDriver form = windows.open("FMVYKAZY");
            form.click("tisk");
            form.choose("roky", "Ke konci roku").click("tisk");
            form.choose("tvar", "Rozvaha").click("tisk");
            form.choose("rozsah", "Ve zkráceném").choose("roky", "Žádné").click("tisk");
            form.close();
            windows.open("FMVYKAZY");
        });
    });
}

const GallerySection statements([](Gallery& gallery) {
    statements_of(gallery, "FMVYKAZY1", OrganisationType::NonProfit);
    statements_of(gallery, "FMVYKAZY2", OrganisationType::StateFunded);
});

}
}
