/*
 * Lets the user rename an account, a centre or a job. The boxes write into the Row that the
 * function was given, and the row goes to store_code only after the dialog is confirmed, so a
 * cancel stores nothing.
 */
#include "ui/codes/name_dialogs.h"

#include "dictionary/afm.h"
#include "dictionary/anucty.h"
#include "dictionary/str.h"
#include "dictionary/syucty.h"
#include "dictionary/uzakaz.h"
#include "platform/base/picture.h"
#include "ui/lists.h"

namespace vorn {
namespace {

bool ask_name(Kh& kh, const char* form_name, Controls controls) {
    FrmModal dialog(kh, form_name, "Oprava názvu položky");
    controls.push_back(buttons({ok_button("ok"), cancel_button("konec")}));
    dialog.add(controls);
    return dialog.run();
}

}

void name_account(Kh& kh, Row account) {
    Table& syucty = kh.table(SYUCTY::table);
    // The check boxes need a Row to bind to even when the account has no synthetic account. A
    // blank row stands in; its record number 0 marks it, which disables the boxes and prevents the
    // update below.
    Row synthetic = synthetic_account_of(kh, account[ANUCTY::AUCET]).value_or(syucty.blank());
    const bool has_synthetic = synthetic.number() != 0;
    const QString caption = kh.tx("Název účtu") + " " + format(account[ANUCTY::AUCET], account_picture(kh)) + ":";
    if (!ask_name(
            kh, "fm_nazev",
            {text(caption, {account, ANUCTY::ANAZEV}),
             check_box("Účtovat na střediska (podle synt.účtu)", {synthetic, SYUCTY::SSTRED}).enabled_if(has_synthetic),
             check_box("Účtovat na zakázky (podle synt.účtu)", {synthetic, SYUCTY::SZAKAZ}).enabled_if(has_synthetic)}))
        return;
    // The update is handed over as a callback, so store_code decides when it runs. It changes the
    // synthetic account, and with it the setting for its other analytic accounts.
    store_code(kh, kh.table(ANUCTY::table), account, [&] {
        if (has_synthetic)
            syucty.update(synthetic);
    });
}

void name_centre(Kh& kh, Row centre) {
    const QString caption = kh.tx("Název střediska") + " " + QString::number(centre[STR::SCIS]) + ":";
    if (ask_name(kh, "fm_nazev", {text(caption, {centre, STR::SNAZ})}))
        store_code(kh, kh.table(STR::table), centre);
}

void name_job(Kh& kh, Row job) {
    const QString caption = kh.tx("Název zakázky") + " " + job[UZAKAZ::ZCIS].trimmed() + ":";
    if (ask_name(kh, "fm_nazev_zak",
                 {text(caption, {job, UZAKAZ::ZNAZ}),
                  picks_company_number(number("IČO:", {job, UZAKAZ::ICO}, company_number_picture))}))
        store_code(kh, kh.table(UZAKAZ::table), job);
}

PlainBox& picks_company_number(PlainBox& box) {
    return box.on_pick([&box] {
        // A cancelled lookup leaves the number in the box as it was.
        if (const auto picked = hledafm(box.kh()))
            box.set_value((*picked)[AFM::FICO]);
    });
}

}
