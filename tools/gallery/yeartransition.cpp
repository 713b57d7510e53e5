/*
 * Hands the gallery two entries: one opens a form with the default choice for the current station,
 * the other edits the NAST_VF table.
 */
#include "dictionary/nast_vf.h"
#include "gallery.h"
#include "ui/lists/table_editor.h"
#include "yeartransition/forms/prevod2012.h"

namespace vorn {
namespace {

const GallerySection section([](Gallery& gallery) {
    gallery.add("prevod2012", [](Kh& kh) {
        TransitionChoice choice = default_choice(kh.station());
        prevod2012(kh, choice);
    });
    gallery.add("browse_nast_vf", [](Kh& kh) { edit_table(kh, kh.table(NAST_VF::table)); });
});

}
}
