/*
 * Asks the logged-in user for the present password and twice for the new one, then hands the three
 * entries to ulozeni_hesla and shows its outcome; the entries are not compared here.
 */
#include "frame/forms/fm_zheslo.h"

#include "dictionary/uzivatel.h"
#include "frame/login.h"
#include "ui/forms.h"

namespace vorn {

void zmenheslo(Kh& kh) {
    if (!kh.use(UZIVATEL::table))
        return kh.oznam("Pravděpodobně nejste správně připojeni na síť");

    QString heslo;
    QString heslo1;
    QString heslo2;
    FrmModal dialog(kh, "fm_zheslo", msgcap);
    dialog.add({
        shown(
            "Číslo uživatele:", [&] { return kh.user().uz_cislo; }, "99999"),
        shown("Jméno uživatele:", [&] { return kh.user().uz_jmeno; }).width(UZIVATEL::JM_UZIV.width),
        password("Původní heslo:", &heslo).named("heslo").on_enter([&] { heslo.clear(); }),
        password("Nové heslo:", &heslo1).named("heslo1"),
        password("Zopakovat nové heslo:", &heslo2).named("heslo2"),
        buttons({ok_button("ULOŽIT"), cancel_button()}),
    });
    // Cancelling the dialog leaves without any call to ulozeni_hesla.
    if (dialog.run())
        show_outcome(kh, ulozeni_hesla(kh, heslo, heslo1, heslo2));
}

}
