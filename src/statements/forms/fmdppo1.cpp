/*
 * Edits two amounts in place through pointers into the caller's structure, so cancelling restores
 * nothing and only the returned answer tells the two ways out apart.
 */
#include "statements/forms/fmdppo1.h"

#include "ui/forms.h"

namespace vorn {

bool fmdppo1(Kh& kh, DepreciationDifferences& differences) {
    FrmModal dialog(kh, "fmdppo1", "Doplnění údajů pro tisk podkladů pro DP PO");
    dialog.add({
        amount("50. Rozdíl: účetní odpisy-daňové odpisy >0:", &differences.r50, "99 999 999 999 999").named("lnR50"),
        amount("150. Rozdíl: daňové odpisy-účetní odpisy >0", &differences.r150, "99 999 999 999 999").named("lnR150"),
        buttons({ok_button(" ok"), cancel_button(" zpět")}),
    });
    return dialog.run();
}

}
