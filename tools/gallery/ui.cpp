#include "dictionary/meny.h"
#include "gallery.h"
#include "ui/dialogs/import_dialogs.h"
#include "ui/dialogs/text_dialogs.h"
#include "ui/dialogs/vyber.h"
#include "ui/dialogs/vyberdok.h"

namespace vorn {
namespace {

const GallerySection section([](Gallery& gallery) {
    gallery.add("fmpozn", [](Kh& kh) { fmpozn(kh, "Poznámka k odběrateli", "Faktury posílat na centrálu."); });
    gallery.add("fmvyber_imp", [](Kh& kh) { fmvyber_imp(kh, {"Mzdy", "Sklad"}); });
    gallery.add("fmvyber_obdobi", [](Kh& kh) { fmvyber_obdobi(kh, kh.firm().urok1); });
    gallery.add("fmkurs", [](Kh& kh) { fmkurs(kh, kh.datum(), "EUR", 27.425_d); });
    gallery.add("fm_files", [](Kh& kh) { fm_files(kh, kh.folders().cesta_data, {"D*.DBF"}); });
    gallery.add("vyberdok", [](Kh& kh) { vyberdok(kh); });
    gallery.add("fm_vyber", [](Kh& kh) { vyber(kh, kh.table(MENY::table)); });
    gallery.add("fmedit_tx", [](Kh& kh) { fmedit_tx(kh, "Zadejte patičku faktury", "Děkujeme za Vaši objednávku."); });
    gallery.add("edit_zap", [](Kh& kh) {
        edit_zap(kh, {"Dohoda o započtení", "Strany se dohodly takto:", "V Táboře"});
    });
});

}
}
