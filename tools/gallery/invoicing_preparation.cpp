/*
 * Types an invoice into the preparation window as a user would, then pictures it unsaved, saved
 * and recalled, or taken over into FMTIFAKT. All three scenes start from typed_in, which needs at
 * least one customer.
 */
#include "issuing/invoicing_preparation.h"
#include "dictionary/afm.h"
#include "gallery.h"

namespace vorn {
namespace {

/// The sample firm's first customer, chosen in the preparation with two items typed in.
FormDriver typed_in(Kh& kh, WindowDriver& windows) {
    const Row customer = kh.table(AFM::table).first().value();
    FormDriver form = windows.open("FMPRIPRAVA");
    form.enter_to("ocfm").keys(QString::number(customer[AFM::FCIS]) + "\n");
    // Each item is five answers ended by Enter, the third left blank: 6 at 850 and 1 at 1200, both
    // at 21 percent.
    form.click("zbozi").keys("Montáž regálů\n6\n\n850\n21\n").keys("Doprava\n1\n\n1200\n21\n");
    return form;
}

const GallerySection section([](Gallery& gallery) {
    gallery.add("FMPRIPRAVA", [](Kh& kh, WindowDriver& windows) { typed_in(kh, windows); });
    gallery.add("FMPRIPRAVA-ulozeno", [](Kh& kh, WindowDriver& windows) {
        FormDriver form = typed_in(kh, windows);
        // The number is read before the save, so that the same customer can be typed in again
        // afterwards.
        const QString customer = form.text("ocfm");
        form.click("Uložit");
        form.enter_to("ocfm").keys(customer + "\n").press("Ctrl+PgDown");
    });
    gallery.add("vybvstup", [](Kh& kh, WindowDriver& windows) {
        typed_in(kh, windows).click("Uložit").close();
        // The handler must be in place before Auto is clicked. It passes the dialog to
        // on_other_dialog for its picture first, and only then makes the choice.
        windows.on_dialog("vybvstup", [&windows](FormDriver& dialog) {
            windows.on_other_dialog(dialog.form<Form>());
            dialog.click("vybrat");
        });
        windows.open("FMTIFAKT", "", "").click("Auto");
    });
});

}
}
