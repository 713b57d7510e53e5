#include "gallery.h"
#include "ui/dialogs/text_dialogs.h"

namespace vorn {
namespace {

const GallerySection section([](Gallery& gallery) {
    gallery.add("fmpozn", [](Kh& kh) { fmpozn(kh, "Poznámka k odběrateli", "Faktury posílat na centrálu."); });
    gallery.add("fmedit_tx", [](Kh& kh) { fmedit_tx(kh, "Zadejte patičku faktury", "Děkujeme za Vaši objednávku."); });
    gallery.add("edit_zap", [](Kh& kh) {
        edit_zap(kh, {"Dohoda o započtení", "Strany se dohodly takto:", "V Táboře"});
    });
});

}
}
